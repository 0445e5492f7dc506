// The match scene's frame and pointer: the carried object, picks, drops and their feedback,
// the put-back and the content of the two scenes that have their own.
#include <cmath>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/match/level_match.h"
#include "scenes/texel_hit.h"

namespace {

// How far up and left of the pointer a feedback animation is placed, in pixels: a click at (400,
// 300) puts it at (350, 250).
constexpr int kFeedbackOffset = 50;
// Alpha gained per unit of dt, so at dt 1 a help page needs about 50 updates to go from 0 to 1.
constexpr float kHelpFadeIn = 0.02f;
constexpr float kCurtainFadeOut = 0.01f;
constexpr float kMessageSeconds = 1.5f;
constexpr const char* kCurtainObject = "curtain";

// The cat lies here in the maid's room; a click on it that hits nothing wakes it.
constexpr int kCatLeft = 126;
constexpr int kCatRight = 224;
constexpr int kCatTop = 388;
constexpr int kCatBottom = 486;

struct Flame {
    float x;
    float y;
};
// One looping animation is started at each of these points when "light" is accepted in the cabin
// scene.
constexpr Flame kFlames[] = {{648.0f, 170.0f}, {695.0f, 98.0f}, {742.0f, 166.0f}};

// Falls back to the engine's mouse when the caller has none, as Update does, and gives (0, 0) when
// there is no mouse at all.
void PointerOf(Mouse* mouse, int* px, int* py)
{
    if (!mouse) {
        mouse = GetEngineServices().mouse;
    }
    *px = mouse ? mouse->GetX() : 0;
    *py = mouse ? mouse->GetY() : 0;
}

void PlaySound(int32_t sound)
{
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        sounds->PlaySound(sound);
    }
}

}  // namespace

// Advances the strip, the animations and both fades, then moves the carried object and updates the
// canvas. The held rectangle set here is the one DropHeldObject later compares with the targets.
int LevelMatch::Update(float dt)
{
    strip.Update(GetEngineServices().renderer, name, dt);
    animations.Update(dt);
    Layer* help = FindGroupLayer(name, kHelpLayer);
    if (tutorialActive && help && helpSprite >= 0) {
        // Wrong clicks and wrong drops in the tutorial only set helpAlpha back to 0; this step
        // then fades the page in again.
        if (helpAlpha < 1.0f) {
            helpAlpha += kHelpFadeIn * dt;
            if (helpAlpha > 1.0f) {
                helpAlpha = 1.0f;
            }
        }
        help->SetSpriteAlpha(helpSprite, helpAlpha);
    }
    // The fade waits for the "curtain" drop hook to set curtainFading. Once alpha falls below 0
    // the whole layer goes and both flags are cleared, so the curtain sprite is not touched again.
    if (curtainOn && curtainFading) {
        curtainAlpha -= kCurtainFadeOut * dt;
        if (curtainAlpha < 0.0f) {
            if (Renderer* renderer = GetEngineServices().renderer) {
                renderer->RemoveLayer(name, kCurtainLayer);
            }
            curtainAlpha = 0.0f;
            curtainOn = false;
            curtainFading = false;
        } else if (Layer* curtain = FindGroupLayer(name, kCurtainLayer)) {
            curtain->SetSpriteAlpha(curtainSprite, curtainAlpha);
        }
    }
    // Polls the pointer each update instead of relying on move events, and centres the carried
    // square on it: with the pointer at (400, 300) the corner is at (272, 172). This overwrites
    // the object's own rectangle, which is why PickObject saves it first.
    if (heldIndex >= 0) {
        int px = 0;
        int py = 0;
        PointerOf(nullptr, &px, &py);
        LevelObject& held = objects[static_cast<size_t>(heldIndex)];
        held.x = static_cast<float>(px) - kHeldSize / 2.0f;
        held.y = static_cast<float>(py) - kHeldSize / 2.0f;
        held.width = kHeldSize;
        held.height = kHeldSize;
        if (Layer* picked = FindGroupLayer(name, kPickedLayer)) {
            picked->SetSprite(held.spriteId, held.x, held.y, held.x + held.width,
                              held.y + held.height, held.u0, held.v0, held.u1, held.v1,
                              held.rotation);
        }
    }
    if (canvas) {
        canvas->Update(dt);
    }
    return 1;
}

void LevelMatch::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (canvas) {
        canvas->OnMouseMove(mouse, dx, dy);
    }
}

// Acts on the press and ignores the release. The canvas gets the click first, so a button press
// neither picks nor drops anything, and an open window blocks the scene behind it. After that
// heldIndex decides: a click drops what is held, or else tries to pick.
void LevelMatch::OnLeftButton(Mouse* mouse, int pressed)
{
    if (!pressed) {
        return;
    }
    if (canvas && canvas->OnLeftButton(mouse, pressed)) {
        return;
    }
    if (dialog.IsOpen()) {
        return;
    }
    int px = 0;
    int py = 0;
    PointerOf(mouse, &px, &py);
    if (heldIndex >= 0) {
        DropHeldObject(px, py);
    } else {
        PickObject(px, py);
    }
}

// Cancels a carry without counting a wrong drop; with nothing held, PutBackHeldObject returns at
// once.
void LevelMatch::OnRightButton(Mouse* /*mouse*/, int pressed)
{
    if (pressed && !dialog.IsOpen()) {
        PutBackHeldObject();
    }
}

void LevelMatch::OnKey(int scanCode, int pressed)
{
    if (canvas) {
        canvas->OnKey(scanCode, pressed);
    }
    Keyboard* keyboard = GetEngineServices().keyboard;
    if (pressed && keyboard && scanCode >= 0 &&
        keyboard->GetKeyChar(static_cast<unsigned>(scanCode)) == '1') {
        SetCompleted();
    }
}

// Takes the first active object in list order that is hit, so where two overlap the one with the
// lower index wins. Without the raw layer nothing can be hit and the click counts as a miss.
void LevelMatch::PickObject(int px, int py)
{
    Layer* raw = FindGroupLayer(name, kRawLayer);
    int32_t hit = -1;
    for (size_t i = 0; i < objects.size() && hit < 0 && raw; ++i) {
        if (objects[i].active != 0 && HitsObject(raw, objects[i], px, py, kSmallScreenPicture)) {
            hit = static_cast<int32_t>(i);
        }
    }
    if (hit < 0) {
        // The box includes its edges, which makes it 99 by 99 pixels. A click here gives no
        // wrong-click feedback, even if there is no animation to rewind.
        if (IsScene(kMaidRoomScene) && px >= kCatLeft && px <= kCatRight && py >= kCatTop &&
            py <= kCatBottom) {
            if (hookAnimation) {
                hookAnimation->Rewind();
            }
            return;
        }
        WrongClickFeedback(px, py);
        if (tutorialActive) {
            helpAlpha = 0.0f;
        }
        return;
    }
    LevelObject& object = objects[static_cast<size_t>(hit)];
    if (tutorialActive) {
        // During the tutorial only the curtain can be picked up; another object gives the
        // wrong-click feedback and restarts the fade of the help page.
        if (std::strcmp(object.internalName, kCurtainObject) != 0) {
            helpAlpha = 0.0f;
            WrongClickFeedback(px, py);
            return;
        }
        if (Layer* help = FindGroupLayer(name, kHelpLayer)) {
            help->RemoveSprite(helpSprite);
        }
        // Cleared before the second page is added, because AddHelpPage leaves helpSprite alone
        // when the layer is missing and Update would then use a removed sprite.
        helpSprite = -1;
        AddHelpPage(150.0f, 450.0f, 0.5f, 0.5f, 1.0f, 1.0f);
    }
    heldIndex = hit;
    // The raw layer's sprite must go before ShowObject, since from then on spriteId has to name
    // the sprite on the picked layer, which Update moves.
    raw->RemoveSprite(object.spriteId);
    // Saved before the next Update replaces position and size with the carried square;
    // PutBackHeldObject restores all four values.
    heldHomeX = object.x;
    heldHomeY = object.y;
    heldHomeWidth = object.width;
    heldHomeHeight = object.height;
    ShowObject(kPickedLayer, object);
    PlaySound(pickSound);
}

// Shows a quarter of the help picture in the right half of the screen, 400 pixels wide between y0
// and y1. It starts fully transparent and Update fades it in.
void LevelMatch::AddHelpPage(float y0, float y1, float u0, float v0, float u1, float v1)
{
    Layer* help = FindGroupLayer(name, kHelpLayer);
    if (!help) {
        return;
    }
    helpSprite = help->AddSprite(400.0f, y0, 800.0f, y1, u0, v0, u1, v1, 0.0f);
    help->SetSpriteAlpha(helpSprite, 0.0f);
    helpAlpha = 0.0f;
}

void LevelMatch::WrongClickFeedback(int px, int py)
{
    AddAnimation(static_cast<float>(px - kFeedbackOffset), static_cast<float>(py - kFeedbackOffset),
                 false, 1, kWrongClickLayer);
    wrongSounds.PlayThenAdvance();
}

// Tries the held object on the targets. The pointer position only places the feedback; the match
// itself uses the rectangle from the last Update.
void LevelMatch::DropHeldObject(int px, int py)
{
    if (heldIndex < 0) {
        return;
    }
    const LevelObject& held = objects[static_cast<size_t>(heldIndex)];
    int32_t match = -1;
    for (size_t i = 0; i < targets.size() && match < 0; ++i) {
        const LevelObject& target = targets[i];
        // The target's displayName must equal the object's internalName, and both distances must
        // be under 50. With the held corner at (272, 172), a target at (300, 200) is 28 away each
        // way and matches, while one at x 322 is exactly 50 away and does not.
        if (target.active == 1 && std::strcmp(target.displayName, held.internalName) == 0 &&
            std::fabs(target.x - held.x) < kMatchDistance &&
            std::fabs(target.y - held.y) < kMatchDistance) {
            match = static_cast<int32_t>(i);
        }
    }
    if (match < 0) {
        CountWrongDrop(px, py);
        return;
    }
    // A fitting drop ends the tutorial for good, before the hooks run. The sprite id is cleared
    // along with the layer so that no later step refers to the page.
    if (tutorialActive) {
        tutorialActive = false;
        if (Layer* help = FindGroupLayer(name, kHelpLayer)) {
            help->RemoveSprite(helpSprite);
        }
        helpSprite = -1;
        if (Renderer* renderer = GetEngineServices().renderer) {
            renderer->RemoveLayer(name, kHelpLayer);
        }
    }
    // The hooks run before anything is marked as matched, so a refusal leaves object and target
    // active and the object can be tried again later.
    if (const char* refusal = RunDropHooks(held)) {
        ShowPopup(refusal);
        PutBackHeldObject();
        CountWrongDrop(px, py);
        return;
    }
    MatchHeldObject(static_cast<size_t>(match), px, py);
}

void LevelMatch::MatchHeldObject(size_t targetIndex, int px, int py)
{
    LevelObject& held = objects[static_cast<size_t>(heldIndex)];
    LevelObject& target = targets[targetIndex];
    if (Layer* picked = FindGroupLayer(name, kPickedLayer)) {
        picked->RemoveSprite(held.spriteId);
    }
    held.spriteId = -1;
    if (FindGroupLayer(name, kClueFontLayer)) {
        // The clue is updated while the object is still active, and heldIndex must still be valid
        // here.
        UpdateClue(static_cast<size_t>(heldIndex));
    }
    held.active = 0;
    target.active = 0;
    // The target's own picture and rectangle are shown, not the held object's, so the result sits
    // exactly in place however roughly it was dropped.
    ShowObject(kPlacedLayer, target);
    AddAnimation(static_cast<float>(px - kFeedbackOffset), static_cast<float>(py - kFeedbackOffset),
                 false, 1, kMatchAnimationLayer);
    successSounds.PlayThenAdvance();
    ++matchedCount;
    wrongDropCount = 0;
    heldIndex = -1;
    // Compares with the number of objects, not targets, so the scene ends when the last object is
    // placed.
    if (matchedCount == static_cast<int32_t>(objects.size())) {
        ShowEndWindow();
    }
}

void LevelMatch::CountWrongDrop(int px, int py)
{
    WrongClickFeedback(px, py);
    // Wrong drops in the tutorial are not counted, so the curtain stays in hand however often it
    // misses.
    if (tutorialActive) {
        helpAlpha = 0.0f;
        return;
    }
    ++wrongDropCount;
    // The first two misses leave the object in hand; the third puts it back, which also resets the
    // count to 0.
    if (wrongDropCount >= kWrongDropsBeforePutBack) {
        PutBackHeldObject();
    }
}

void LevelMatch::PutBackHeldObject()
{
    if (heldIndex < 0) {
        return;
    }
    LevelObject& held = objects[static_cast<size_t>(heldIndex)];
    held.x = heldHomeX;
    held.y = heldHomeY;
    // Back at the size the scene gave it, not the carried square.
    held.width = heldHomeWidth;
    held.height = heldHomeHeight;
    // The picked sprite is removed while spriteId still names it; ShowObject then shows the object
    // on the raw layer, where PickObject can find it again.
    if (Layer* picked = FindGroupLayer(name, kPickedLayer)) {
        picked->RemoveSprite(held.spriteId);
    }
    ShowObject(kRawLayer, held);
    wrongDropCount = 0;
    heldIndex = -1;
}

bool LevelMatch::IsObjectActive(const char* internalName) const
{
    for (const LevelObject& object : objects) {
        if (object.active != 0 && std::strcmp(object.internalName, internalName) == 0) {
            return true;
        }
    }
    return false;
}

// Runs after a target has been found but before the match is recorded. The "jbox" and "light"
// checks come before their effects, so a refused drop starts no animation or sound.
const char* LevelMatch::RunDropHooks(const LevelObject& held)
{
    auto is = [&held](const char* internalName) {
        return std::strcmp(held.internalName, internalName) == 0;
    };
    auto message = [this](const char* text) {
        if (canvas) {
            canvas->ReplaceTimedBanner(text, kMessageSeconds);
        }
    };
    if (IsScene(kMaidRoomScene)) {
        if (is("wall")) {
            message("The maid must have put this here");
        } else if (is("pot")) {
            message("These flowers need water, they are already drooping");
        } else if (is("cat")) {
            if (hookAnimation) {
                hookAnimation->Rewind();
            }
            message("There you go little kitty");
        } else if (is(kCurtainObject)) {
            curtainFading = true;
        } else if (is("jbox")) {
            // An object stays active until it is matched, so this refuses the box until the key
            // has been placed.
            if (IsObjectActive("key")) {
                return "You have to open the jewelry box first! Use the key to open it.";
            }
        } else if (is("tea")) {
            AddAnimation(462.0f, 323.0f, true, 4, kAnimationLayer1);
        }
    } else if (IsScene(kCabinScene)) {
        if (is("light")) {
            if (IsObjectActive("stand")) {
                return "You must place the candles in the stand before lighting them!";
            }
            for (const Flame& flame : kFlames) {
                AddAnimation(flame.x, flame.y, true, 2, kAnimationLayer1, 20);
            }
            message("Now that lightens things up, I hope the wind doesn't blow them off");
        } else if (is("music")) {
            AddAnimation(110.0f, 316.0f, true, 4, kAnimationLayer2);
            if (SoundManager* sounds = GetEngineServices().soundManager) {
                sounds->PlaySoundLooped(gramophoneSound);
                sounds->SetSoundVolume(musicSound, 80);
            }
            message("I love this song, good that we brought it with us from Iquitos");
        } else if (is("cat")) {
            message("Meow..Purrr...");
        }
    }
    return nullptr;
}
