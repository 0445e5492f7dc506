/*
 * A left press is matched to a button box, stored in the first free slot and judged at once
 * against the target sequence; the fifth one starts either the lever animation or the jam
 * animation. Update carries the rest: a finished lever run starts the door animation, a finished
 * door run shows the solved dialog, and a jam counts up to a reset of the board. Presses are
 * refused while resetting is set. The still lever and handle are hidden by alpha while their
 * animations play in the same place, and shown again afterwards.
 */
#include "puzzles/flashing_lights.h"

#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/chapter_host.h"
#include "scenes/ms_step.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_layers.h"

namespace {

constexpr const char* kGroup = "FlashingLights";
constexpr const char* kBackground = "TB_Background";
constexpr const char* kLeverHandle = "lever_handle";
constexpr const char* kElements = "Elements";
constexpr const char* kJamLayer = "LeverStuckAnim";
constexpr const char* kLeverLayer = "LeverTopAnim";
constexpr const char* kDoorLayer = "DoorAnim";
constexpr const char* kPressLayer = "PressAnim";
constexpr const char* kFolder = "./data/gfx/Puzzles/Flashing_Lights/";
constexpr int32_t kAnimationDepth = 1499;

// The constructor, destructor, OnEnter and OnLeave all walk these two lists, so a layer left out
// of them would be neither removed, shown nor hidden here.
constexpr std::array<const char*, 3> kPictureLayers{kElements, kLeverHandle, kBackground};
constexpr std::array<const char*, 4> kAnimationLayers{kJamLayer, kLeverLayer, kDoorLayer,
                                                      kPressLayer};

// The still sprites and their animations share these corners, and kBigSize equals kBigFrame, so
// swapping one for the other does not shift the picture.
constexpr float kLeverX = 30.0f;
constexpr float kLeverY = 170.0f;
constexpr float kHandleX = 768.0f;
constexpr float kHandleY = 400.0f;
constexpr float kBigSize = 256.0f;
constexpr int kBigFrame = 256;
constexpr int kPressFrame = 128;
constexpr int kLeverTicksPerFrame = 6;
constexpr float kResetMs = 1000.0f;

// Both ends of each range belong to the box: ButtonAt compares with >= and <=.
struct ButtonBox {
    int32_t x0;
    int32_t x1;
    int32_t y0;
    int32_t y1;
};

// Button 4 and 5 reach down into the next row; the row below is tested later and wins there.
constexpr std::array<ButtonBox, FlashingLights::kButtons> kBoxes{{
    {301, 378, 81, 166},
    {436, 513, 81, 166},
    {571, 648, 81, 166},
    {301, 378, 191, 278},
    {436, 513, 191, 303},
    {571, 648, 191, 303},
    {301, 378, 301, 390},
    {436, 513, 301, 390},
    {571, 648, 301, 390},
    {301, 378, 411, 502},
    {436, 513, 411, 502},
    {571, 648, 411, 502},
}};

// Callers pass c_str() of the returned temporary, which is valid only until the end of the calling
// statement.
std::string Picture(const char* file)
{
    return std::string(kFolder) + file;
}

// Takes the pointer by reference so that it is null afterwards and a second call deletes nothing;
// a null pointer is accepted, since delete ignores it.
void Discard(SpriteAnimation*& animation)
{
    delete animation;
    animation = nullptr;
}

}  // namespace

// Sprites are added only to layers that were really created, so without them the sprite members
// keep -1 and the game logic still runs.
FlashingLights::FlashingLights()
{
    SetName(kGroup);
    completed = false;
    for (int32_t i = 0; i < kSlots; ++i) {
        target[i] = puzzle_solutions::kLightSequence[i];
    }
    // The arrays start out zeroed, and SetAlpha accepts 0 as a sprite, so -1 has to mark the ones
    // not made yet.
    buttonSprites.fill(-1);
    litSprites.fill(-1);
    greenLamps.fill(-1);
    redLamps.fill(-1);
    Renderer* renderer = GetEngineServices().renderer;
    // Layers of the same group and names are cleared away before the new ones are added below.
    if (renderer) {
        for (const char* layer : kPictureLayers) {
            renderer->RemoveLayer(kGroup, layer);
        }
        for (const char* layer : kAnimationLayers) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
    SetSolvedMessage("The last combination was correct! The door has opened.");
    elements = AddPuzzleLayer(kElements, Picture("elements.png").c_str(), 1498);
    leverHandle = AddPuzzleLayer(kLeverHandle, Picture("lever_handle.png").c_str(), 1497);
    if (leverHandle) {
        leverSprite = leverHandle->AddSprite(kLeverX, kLeverY, kLeverX + kBigSize,
                                             kLeverY + kBigSize, kLever.left, kLever.top, kLever.right,
                                             kLever.bottom, 0.0f);
        handleSprite = leverHandle->AddSprite(kHandleX, kHandleY, kHandleX + kBigSize,
                                              kHandleY + kBigSize, kHandle.left, kHandle.top,
                                              kHandle.right, kHandle.bottom, 0.0f);
    }
    AddPuzzleLayer(kBackground, Picture("bg.png").c_str(), 1496, LayerFill::Screen1024x768);
    if (elements) {
        std::array<std::array<float, 2>, kButtons> corners{};
        for (int32_t i = 0; i < kButtons; ++i) {
            // Three buttons to a row: button 7 is column 1, row 2, so its corner is 300 + 135 =
            // 435 by 80 + 220 = 300.
            corners[i] = {300.0f + 135.0f * static_cast<float>(i % 3),
                          80.0f + 110.0f * static_cast<float>(i / 3)};
        }
        for (int32_t i = 0; i < kButtons; ++i) {
            const float x = corners[i][0];
            const float y = corners[i][1];
            buttonSprites[i] =
                elements->AddSprite(x, y, x + 79.0f, y + 87.0f, kUnlitRing.left, kUnlitRing.top,
                                    kUnlitRing.right, kUnlitRing.bottom, 0.0f);
        }
        for (int32_t i = 0; i < kButtons; ++i) {
            const float x = corners[i][0];
            const float y = corners[i][1];
            // The lit ring lies exactly over the unlit one and starts transparent, so a press only
            // has to raise its alpha and a reset to lower it.
            litSprites[i] =
                elements->AddSprite(x, y, x + 79.0f, y + 87.0f, kLitRing.left, kLitRing.top,
                                    kLitRing.right, kLitRing.bottom, 0.0f);
            elements->SetSpriteAlpha(litSprites[i], 0.0f);
        }
        // Each lamp stands one pixel lower than the one before.
        for (int32_t s = 0; s < kSlots; ++s) {
            // Lamps are 53 wide and 53 apart, so they touch: slot 4 starts at x 549, y 556. The
            // red lamps use the same places, and judging a slot raises the alpha of the fitting
            // one.
            const float x = 337.0f + 53.0f * static_cast<float>(s);
            const float y = 552.0f + static_cast<float>(s);
            greenLamps[s] =
                elements->AddSprite(x, y, x + 53.0f, y + 53.0f, kGreenLamp.left, kGreenLamp.top,
                                    kGreenLamp.right, kGreenLamp.bottom, 0.0f);
            elements->SetSpriteAlpha(greenLamps[s], 0.0f);
        }
        for (int32_t s = 0; s < kSlots; ++s) {
            const float x = 337.0f + 53.0f * static_cast<float>(s);
            const float y = 552.0f + static_cast<float>(s);
            redLamps[s] =
                elements->AddSprite(x, y, x + 53.0f, y + 53.0f, kRedLamp.left, kRedLamp.top,
                                    kRedLamp.right, kRedLamp.bottom, 0.0f);
            elements->SetSpriteAlpha(redLamps[s], 0.0f);
        }
    }
    jamLayer = AddPuzzleLayer(kJamLayer, "./data/gfx/Anim/Lever_anim_stuck.png", kAnimationDepth);
    leverLayer = AddPuzzleLayer(kLeverLayer, "./data/gfx/Anim/Lever_anim_top.png", kAnimationDepth);
    doorLayer = AddPuzzleLayer(kDoorLayer, "./data/gfx/Anim/handle_turn.png", kAnimationDepth);
    pressLayer = AddPuzzleLayer(kPressLayer, "./data/gfx/Anim/Button_press.png", kAnimationDepth);
    pressSounds.Load(GetEngineServices().soundManager, "./data/sfx/Cellar/ButtonPress.ogg", SoundGroup::Effects);
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        const int32_t id = sounds->LoadSound("./data/sfx/Cellar/EngineDoorOpening.ogg",
                                             SoundGroup::Effects);
        // 0 stands for no sound, which Update tests before playing; a failed load with a negative
        // id is folded into it.
        doorSound = id > 0 ? id : 0;
    }
}

FlashingLights::~FlashingLights()
{
    // Animations first: their sprites live on the layers removed below.
    Discard(jamAnimation);
    Discard(leverAnimation);
    Discard(doorAnimation);
    for (int32_t i = 0; i < pressAnimationCount; ++i) {
        Discard(pressAnimations[i]);
    }
    pressAnimationCount = 0;
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kPictureLayers) {
            renderer->RemoveLayer(kGroup, layer);
        }
        for (const char* layer : kAnimationLayers) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
    pressSounds.Release();
    ReleaseSound(GetEngineServices().soundManager, &doorSound);
}

Level* FlashingLights::Make(const char* /*chapter*/, const char* /*path*/)
{
    return new FlashingLights;
}

void RegisterFlashingLights(SceneFactory& factory)
{
    factory.Register("FlashingLights", FlashingLights::Make);
}

// Runs through all boxes without stopping at the first hit. The point (450, 302) lies in box 4 (y
// 191 to 303) and in box 7 (y 301 to 390), and the result is 7.
int32_t FlashingLights::ButtonAt(int32_t x, int32_t y)
{
    int32_t found = -1;
    for (int32_t i = 0; i < kButtons; ++i) {
        const ButtonBox& box = kBoxes[i];
        if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) {
            found = i;
        }
    }
    return found;
}

// Does nothing without the layer or for sprite -1, so callers need no checks of their own.
void FlashingLights::SetAlpha(int32_t sprite, float alpha)
{
    if (elements && sprite >= 0) {
        elements->SetSpriteAlpha(sprite, alpha);
    }
}

void FlashingLights::SetLeverAlpha(float alpha)
{
    if (leverHandle && leverSprite >= 0) {
        leverHandle->SetSpriteAlpha(leverSprite, alpha);
    }
}

void FlashingLights::SetHandleAlpha(float alpha)
{
    if (leverHandle && handleSprite >= 0) {
        leverHandle->SetSpriteAlpha(handleSprite, alpha);
    }
}

void FlashingLights::OnEnter()
{
    Puzzle::OnEnter();
    // The animation layers come and go with the rest: one caught mid-run would otherwise
    // stay frozen over the next scene.
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kPictureLayers) {
            renderer->SetLayerVisible(kGroup, layer, true);
        }
        for (const char* layer : kAnimationLayers) {
            renderer->SetLayerVisible(kGroup, layer, true);
        }
    }
    // The lighter is looked up on each entry and nowhere else in this class, so one found since
    // the last visit counts from here on.
    gate.Test(PuzzleGate::ItemTaken("Lighter"));
}

void FlashingLights::OnLeave()
{
    Puzzle::OnLeave();
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kPictureLayers) {
            renderer->SetLayerVisible(kGroup, layer, false);
        }
        for (const char* layer : kAnimationLayers) {
            renderer->SetLayerVisible(kGroup, layer, false);
        }
    }
    gate.RemoveBanner();
}

// While the gate is closed the request is dropped before it reaches the base class.
void FlashingLights::RequestHint()
{
    if (gate.IsOpen()) {
        Puzzle::RequestHint();
    }
}

void FlashingLights::OnLeftButton(Mouse* mouse, int pressed)
{
    // The base class gets every press and release, including those the checks below turn away.
    Puzzle::OnLeftButton(mouse, pressed);
    // Neither the dialogs nor a win stop the buttons.
    if (!pressed || !mouse || !gate.IsOpen() || resetting) {
        return;
    }
    const int32_t button = ButtonAt(mouse->GetX(), mouse->GetY());
    // A used button is ignored until UpdateReset clears its mark, so one button cannot fill two
    // slots in an attempt.
    if (button < 0 || used[button] != 0) {
        return;
    }
    PressButton(button);
}

// Expects an unused button from 0 to 11 and no reset under way. A wrong press only lights a red
// lamp; the attempt goes on until the fifth slot is full, and CheckLever decides then.
void FlashingLights::PressButton(int32_t button)
{
    used[button] = 1;
    AppendPressAnimation(button);
    SetAlpha(litSprites[button], 1.0f);
    pressSounds.AdvanceThenPlay();
    // Slots fill from the front, so the first free index equals filledCount before the press. The
    // third press goes into slots[2], raises filledCount to 3 and is judged as index 2.
    for (int32_t s = 0; s < kSlots; ++s) {
        if (slots[s] == -1) {
            slots[s] = button;
            ++filledCount;
            break;
        }
    }
    // With every slot full the last one is judged again.
    const int32_t judged = filledCount - 1;
    if (slots[judged] == target[judged]) {
        SetAlpha(greenLamps[judged], 1.0f);
        ++rightCount;
    } else {
        SetAlpha(redLamps[judged], 1.0f);
    }
    CheckLever();
}

// Finished animations are deleted only when the list is full; until then they stay in it and
// Update passes over them.
void FlashingLights::AppendPressAnimation(int32_t button)
{
    if (pressAnimationCount == kMaxPressAnimations) {
        int32_t kept = 0;
        for (int32_t i = 0; i < pressAnimationCount; ++i) {
            if (pressAnimations[i]->IsFinished()) {
                Discard(pressAnimations[i]);
            } else {
                // Running animations close up towards the front in their old order: finished,
                // running, finished, running leaves the two running ones at 0 and 1.
                pressAnimations[kept++] = pressAnimations[i];
            }
        }
        // Entries from kept on may still hold pointers that were moved forward; they are cleared
        // so that no animation is owned twice.
        for (int32_t i = kept; i < pressAnimationCount; ++i) {
            pressAnimations[i] = nullptr;
        }
        pressAnimationCount = kept;
    }
    // Still full of running ones: this press goes without its flash.
    if (pressAnimationCount == kMaxPressAnimations) {
        return;
    }
    // The 128 pixel frame starts 25 left of and 22 above the button's corner, which roughly
    // centres it on the 79 by 87 ring. Button 7 gives 410 by 278.
    const float x = 275.0f + 135.0f * static_cast<float>(button % 3);
    const float y = 58.0f + 110.0f * static_cast<float>(button / 3);
    pressAnimations[pressAnimationCount++] =
        new SpriteAnimation(x, y, false, 1, kPressFrame, 1, pressLayer);
}

// Called after each press and does nothing before the fifth. A full row of right presses also has
// filledCount at 5, so the win must be tested first; four right and one wrong fall through to the
// jam.
void FlashingLights::CheckLever()
{
    if (rightCount == kSlots) {
        // The animation of an earlier run stays allocated after it ends, so it is deleted before
        // its pointer is overwritten.
        Discard(leverAnimation);
        leverAnimation = new SpriteAnimation(kLeverX, kLeverY, false, kLeverTicksPerFrame,
                                             kBigFrame, 1, leverLayer);
        SetLeverAlpha(0.0f);
        // Only notes the win; the dialog waits in Update until the door animation has finished.
        won = true;
    } else if (filledCount == kSlots) {
        Discard(jamAnimation);
        jamAnimation = new SpriteAnimation(kLeverX, kLeverY, false, kLeverTicksPerFrame,
                                           kBigFrame, 1, jamLayer);
        SetLeverAlpha(0.0f);
        resetting = true;
    }
}

// The door block stands before the lever block, so a door animation created in this call gets its
// first step in the next one.
int FlashingLights::Update(float dt)
{
    Puzzle::Update(dt);
    if (doorAnimation) {
        if (doorAnimation->IsFinished()) {
            // The finished door animation is kept, so this branch runs every frame from then on;
            // clearing won makes the dialog appear once.
            if (won) {
                won = false;
                ShowSolved();
            }
            SetHandleAlpha(1.0f);
        } else {
            doorAnimation->Update(dt);
        }
    }
    // A finished jam from an earlier attempt still shows the lever here each frame. The lever
    // block has to come later so that it can hide it again during a winning run.
    if (jamAnimation) {
        if (SpriteAnimation::IsRunning(jamAnimation)) {
            jamAnimation->Update(dt);
            SetLeverAlpha(0.0f);
        } else {
            SetLeverAlpha(1.0f);
        }
    }
    if (leverAnimation) {
        if (SpriteAnimation::IsRunning(leverAnimation)) {
            SetLeverAlpha(0.0f);
            leverAnimation->Update(dt);
        } else {
            // This branch also repeats every frame once the lever has stopped; the test for an
            // existing door animation keeps the door and its sound from starting again.
            if (!doorAnimation) {
                doorAnimation = new SpriteAnimation(kHandleX, kHandleY, false, kLeverTicksPerFrame,
                                                    kBigFrame, 0, doorLayer);
                SetHandleAlpha(0.0f);
                if (doorSound != 0) {
                    if (SoundManager* sounds = GetEngineServices().soundManager) {
                        sounds->PlaySound(doorSound);
                    }
                }
            }
            SetLeverAlpha(1.0f);
        }
    }
    for (int32_t i = 0; i < pressAnimationCount; ++i) {
        if (SpriteAnimation::IsRunning(pressAnimations[i])) {
            pressAnimations[i]->Update(dt);
        }
    }
    if (resetting) {
        UpdateReset(dt);
    }
    return 1;
}

// Adds up the frame steps until they reach kResetMs: steps of 16 ms get there on the 63rd, at
// 1008. The buttons stay blocked until then.
void FlashingLights::UpdateReset(float dt)
{
    resetTimer += static_cast<float>(MsStep(dt));
    if (resetTimer < kResetMs) {
        return;
    }
    // Slots, both counts and the used marks must be cleared together, because PressButton derives
    // the judged index from filledCount and finds its slot by looking for -1.
    for (int32_t s = 0; s < kSlots; ++s) {
        SetAlpha(greenLamps[s], 0.0f);
        SetAlpha(redLamps[s], 0.0f);
        slots[s] = -1;
    }
    rightCount = 0;
    filledCount = 0;
    for (int32_t i = 0; i < kButtons; ++i) {
        SetAlpha(litSprites[i], 0.0f);
        used[i] = 0;
    }
    resetTimer = 0.0f;
    resetting = false;
}
