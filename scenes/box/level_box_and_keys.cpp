/*
 * Builds the box scene from its file, lets the player pick a lock box, and runs what happens
 * before and after the key puzzle. Loading keeps the boxes whose profile flag is 1; a hit on one
 * hides its sprite and launches a flying copy, and once that copy has faded out the close-up opens
 * under the box's name. When the puzzle sets boxOpened, the tick code fades in the opened box,
 * clears the profile flag and shows the end window. boxFlying, boxOpen and boxOpened carry this
 * state between ticks. Layers are found by scene name, so the name must be set before they are
 * made.
 */
#include "scenes/box/level_box_and_keys.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "scenes/game_seam.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_paths.h"
#include "scenes/texel_hit.h"

namespace {

// Depths run from the background up to the end window. The close-up takes 1300 to 1350 with the
// opened box last, which keeps it below the canvas at 1500 and the click animations at 1900.
constexpr int32_t kBackgroundDepth = 100;
constexpr int32_t kHidingDepth = 300;
constexpr int32_t kAnimationDepth = 900;
constexpr int32_t kClosedBoxDepth = 1300;
constexpr int32_t kImagesDepth = 1310;
constexpr int32_t kKeysStraightDepth = 1320;
constexpr int32_t kKeysInsertedDepth = 1330;
constexpr int32_t kKeysPickedDepth = 1340;
constexpr int32_t kOpenedBoxDepth = 1350;
constexpr int32_t kClickAnimationDepth = 1900;
constexpr int32_t kWelldoneDepth = 2500;

constexpr const char* kSuccessSounds[] = {"./data/sfx/Common/ItemSuccess1.ogg",
                                          "./data/sfx/Common/ItemSuccess2.ogg",
                                          "./data/sfx/Common/ItemSuccess3.ogg"};
constexpr const char* kWrongSound = "./data/sfx/Common/WrongClick.ogg";
constexpr const char* kPickSound = "./data/sfx/Common/buttonClick.ogg";
constexpr const char* kMusic = "./data/sfx/Ambient/SlowPiano.ogg";
constexpr const char* kDropSound = "./data/sfx/Garden/Drop.ogg";

struct SceneLayer {
    const char* name;
    const char* picture;
    int32_t depth;
};

// The close-up's layers and the end window's, made at construction.
constexpr SceneLayer kBoxLayers[] = {
    {LevelBoxAndKeys::kWelldoneLayer1, "./data/gfx/Anim/Well.png", kWelldoneDepth},
    {LevelBoxAndKeys::kWelldoneLayer2, "./data/gfx/Anim/Done.png", kWelldoneDepth},
    {LevelBoxAndKeys::kClosedBoxLayer, "./data/gfx/Special/BoxesAndKeysClosedBox.png",
     kClosedBoxDepth},
    {LevelBoxAndKeys::kImagesLayer, "./data/gfx/Special/BoxesAndKeysImages.png", kImagesDepth},
    {LevelBoxAndKeys::kKeysStraightLayer, "./data/gfx/Special/KeysStraight.png",
     kKeysStraightDepth},
    {LevelBoxAndKeys::kKeysInsertedLayer, "./data/gfx/Special/KeysInserted.png",
     kKeysInsertedDepth},
    {LevelBoxAndKeys::kKeysPickedLayer, "./data/gfx/Special/KeysPicked.png", kKeysPickedDepth},
    {LevelBoxAndKeys::kOpenedBoxLayer, "./data/gfx/Special/BoxesAndKeysOpenedBox.png",
     kOpenedBoxDepth},
};

// Every layer the scene makes but the hint layer, which reading the file makes again.
constexpr const char* kOwnLayers[] = {
    LevelBoxAndKeys::kBackgroundLayer,   LevelBoxAndKeys::kObjectLayer,
    LevelBoxAndKeys::kHidingLayer,       LevelBoxAndKeys::kObjectUpperLayer,
    LevelBoxAndKeys::kAnimationLayer1,   LevelBoxAndKeys::kAnimationLayer2,
    LevelBoxAndKeys::kClosedBoxLayer,    LevelBoxAndKeys::kImagesLayer,
    LevelBoxAndKeys::kKeysStraightLayer, LevelBoxAndKeys::kKeysInsertedLayer,
    LevelBoxAndKeys::kKeysPickedLayer,   LevelBoxAndKeys::kOpenedBoxLayer,
    LevelBoxAndKeys::kFoundLayer,        LevelBoxAndKeys::kWrongLayer,
    LevelBoxAndKeys::kWelldoneLayer1,    LevelBoxAndKeys::kWelldoneLayer2,
};

}  // namespace

// The scene name comes out of the file, so the small game area, the canvas and the new layers, all
// grouped by that name, wait until ReadSceneFile has run. When the file cannot be read,
// construction still goes on, only without boxes.
LevelBoxAndKeys::LevelBoxAndKeys(const char* path)
{
    RemoveLayers();
    ReadSceneFile(path);
    // A carried key may be dragged past the picture's edges.
    KeepGroupInSmallGameArea(name, true);
    Renderer* renderer = GetEngineServices().renderer;
    CreateLayer(kFoundLayer, "./data/gfx/Anim/ObjectFoundAnimation.png", kClickAnimationDepth);
    // Clicks that hit use this stored pointer instead of a lookup, so it has to be fetched again
    // whenever the layer is made anew.
    foundLayer = FindGroupLayer(name, kFoundLayer);
    CreateLayer(kWrongLayer, "./data/gfx/Anim/WrongClick.png", kClickAnimationDepth);

    canvas = std::make_unique<UICanvas>(name, kCanvasName, kCanvasPicture, kCanvasFont,
                                        kCanvasDepth, 300, 150);
    menuButton = AddWindowButton(canvas.get(), kCanvasMenuButton, OnMenuButton);
    hintButton = AddWindowButton(canvas.get(), kCanvasHintButton, OnHintButton);

    SoundManager* sounds = GetEngineServices().soundManager;
    const int32_t effects = static_cast<int32_t>(SoundGroup::Effects);
    wrongSounds.Load(sounds, kWrongSound, effects);
    successSounds.Load(sounds, kSuccessSounds[0], kSuccessSounds[1], kSuccessSounds[2], effects);
    if (sounds) {
        pickSound = sounds->LoadSound(kPickSound, effects);
    }
    // Without a hardware renderer no music is loaded and musicSound stays -1.
    if (renderer && renderer->IsHardware() && sounds) {
        musicSound = sounds->LoadSound(kMusic, static_cast<int32_t>(SoundGroup::Music));
        sounds->PlaySoundLooped(musicSound);
    }
    if (renderer && renderer->IsHardware() && std::strcmp(name, kAnimatedScene) == 0) {
        AddAmbientAnimations();
    }
    // The close-up's layers stay empty until ShowBox finds them by name and fills them with
    // sprites.
    for (const SceneLayer& layer : kBoxLayers) {
        CreateLayer(layer.name, layer.picture, layer.depth);
    }
    ShowIntro();
}

// Things go before what they rest on: the dialog while its canvas exists, the box sprites and
// animations while their layers do.
LevelBoxAndKeys::~LevelBoxAndKeys()
{
    CloseSceneWindow(canvas.get(), dialog);
    canvas.reset();
    ReleaseSound(GetEngineServices().soundManager, &musicSound);
    if (Layer* layer = FindGroupLayer(name, kObjectLayer)) {
        for (const LevelObject& box : boxes) {
            layer->RemoveSprite(box.spriteId);
        }
    }
    animations.Clear();
    FreeKeys();
    flying.clear();
    RemoveLayers();
    // Left behind, it would outlive the scene in the renderer's registry.
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(name, kHintLayer);
    }
    wrongSounds.Release();
    successSounds.Release();
    ReleaseSound(GetEngineServices().soundManager, &pickSound);
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    KeepGroupInSmallGameArea(name, false);
}

int LevelBoxAndKeys::GetBoxIndex(const char* boxName)
{
    if (!boxName) {
        return -1;
    }
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        if (std::strcmp(boxName, kBoxes[i].name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Fills the scene from the file, or returns -1 before touching any member. The name is set first
// because it selects the picture folder and groups every layer made below. A picture whose path
// comes out empty simply gets no layer.
int LevelBoxAndKeys::ReadSceneFile(const char* path)
{
    SceneFile file;
    // The leading :: reaches the free function; without it the name would mean this method.
    if (!path || !::ReadSceneFile(path, SceneFileLayout::BoxAndKeys, &file)) {
        return -1;
    }
    SetName(file.levelName);
    CopyString(introText, file.introText);
    CopyString(outroText, file.outroText);
    Renderer* renderer = GetEngineServices().renderer;
    const std::string folder = BoxAndKeysPictureFolder(name);
    const std::string background = ScenePicturePath(folder, file.backgroundPicture);
    if (renderer && !background.empty()) {
        RecreateLayer(renderer, name, kBackgroundLayer, background.c_str(), kBackgroundDepth,
                      LayerFill::Screen800x600, &backgroundSprite);
    }
    const std::string objects = ScenePicturePath(folder, file.objectsPicture);
    if (renderer && !objects.empty()) {
        CreateObjectLayers(renderer, name, objects.c_str());
    }
    const std::string hiding = ScenePicturePath(folder, file.hidingPicture);
    if (renderer && !hiding.empty()) {
        RecreateLayer(renderer, name, kHidingLayer, hiding.c_str(), kHidingDepth,
                      LayerFill::Screen800x600, &hidingSprite);
    }
    const std::string hint = ScenePicturePath(folder, "Hint.png");
    if (renderer && !hint.empty()) {
        CreateHintLayer(renderer, name, hint.c_str());
    }
    // Comes last because the box sprites go into the object layer made above.
    TakeBoxes(file.objects);
    return 1;
}

// Copies into boxes only those records that are in the box table and whose profile flag is 1.
// Without a current profile there are no flags to judge by, so the scene stays without boxes.
void LevelBoxAndKeys::TakeBoxes(std::vector<LevelObject>& records)
{
    Profile* profile = GetGameSeam().GetCurrentProfile();
    if (!profile) {
        return;
    }
    const uint8_t* closed = profile->GetLockBoxFlags();
    for (LevelObject& record : records) {
        const int index = GetBoxIndex(record.internalName);
        // The test for -1 must come first, as the index is used to read the flags right after it.
        if (index == -1 || closed[index] != 1 || boxes.size() == kMaxBoxes) {
            continue;
        }
        // The size is read before the push, so sizes 0 to 11 activate the first twelve boxes kept;
        // skipped records do not use up a place.
        if (boxes.size() < kActivatedBoxes) {
            record.active = 1;
        }
        boxes.push_back(record);
    }
    Layer* layer = FindGroupLayer(name, kObjectLayer);
    // Sprites are added for the stored copies, not the file's records, since picking, hiding and
    // removal all go by the spriteId in boxes.
    for (LevelObject& box : boxes) {
        AddObjectSprite(layer, box);
    }
}

// Uses the renderer without a null check, so it may be called only when there is one, as the
// constructor makes sure.
void LevelBoxAndKeys::AddAmbientAnimations()
{
    Renderer* renderer = GetEngineServices().renderer;
    CreateLayer(kAnimationLayer1, "./data/gfx/Anim/WaterDrop.png", kAnimationDepth);
    CreateLayer(kAnimationLayer2, "./data/gfx/Anim/Butterfly.png", kAnimationDepth);
    if (Layer* layer = renderer->FindLayer(name, kAnimationLayer1)) {
        auto drop = std::make_unique<SpriteAnimation>(kDropX, kDropY, true, 2, kFrameSize, 150,
                                                      layer);
        // The sound must be set before the move into the list, which leaves drop empty.
        drop->SetSound(kDropSound);
        animations.Add(std::move(drop), false);
    }
    if (Layer* layer = renderer->FindLayer(name, kAnimationLayer2)) {
        animations.Add(
            std::make_unique<SpriteAnimation>(kButterflyX, kButterflyY, true, 2, kFrameSize, 10,
                                              layer),
            false);
    }
}

void LevelBoxAndKeys::CreateLayer(const char* layerName, const char* picture, int32_t depth)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        RecreateLayer(renderer, name, layerName, picture, depth);
    }
}

void LevelBoxAndKeys::RemoveLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    // The layer it points to is removed just below, so a kept pointer would dangle.
    foundLayer = nullptr;
    for (const char* layer : kOwnLayers) {
        renderer->RemoveLayer(name, layer);
    }
}

// Centres a 100-pixel frame on the click by going back 50 each way: a click at (400, 300) puts the
// corner at (350, 250). Nothing is added when the layer is missing.
void LevelBoxAndKeys::AddClickAnimation(const char* layerName, int px, int py)
{
    Layer* layer = std::strcmp(layerName, kFoundLayer) == 0 ? foundLayer
                                                            : FindGroupLayer(name, layerName);
    if (!layer) {
        return;
    }
    animations.Add(std::make_unique<SpriteAnimation>(static_cast<float>(px - 50),
                                                      static_cast<float>(py - 50), false, 1,
                                                      kFrameSize, 0, layer),
                    true);
}

const LevelObject* LevelBoxAndKeys::GetBox(int32_t index) const
{
    return index >= 0 && index < GetBoxCount() ? &boxes[static_cast<size_t>(index)] : nullptr;
}

// Flying boxes come before the keys, so a close-up opened in this tick gets its first key update
// in the same tick.
int LevelBoxAndKeys::Update(float dt)
{
    animations.Update(dt);
    UpdateOpening(dt);
    UpdateFlying(dt);
    canvas->Update(dt);
    if (boxOpen) {
        UpdateKeys(dt);
    }
    return 1;
}

// Runs only after the fourth key has gone in. openedAlpha is a timer as well as an opacity: at dt
// 1 it gains 0.01 a tick, so the picture is opaque after about 100 ticks and then stays for about
// 200 more until 3.0.
void LevelBoxAndKeys::UpdateOpening(float dt)
{
    if (!boxOpened) {
        return;
    }
    if (openedAlpha < kOpenedAlphaEnd) {
        openedAlpha += 0.01f * dt;
    } else {
        Profile* profile = GetGameSeam().GetCurrentProfile();
        // currentBox still holds the name here because CloseBox leaves it alone.
        const int index = GetBoxIndex(currentBox);
        if (profile && index != -1) {
            // The value comes first, then the index. A flag of 0 makes TakeBoxes leave this box
            // out the next time the scene is read.
            profile->SetLockBoxFlag(0, static_cast<uint32_t>(index));
        }
        ShowEndWindow();
    }
    if (Layer* layer = FindGroupLayer(name, kOpenedBoxLayer)) {
        // The timer goes on to 3.0, so it is capped at full opacity for drawing.
        layer->SetSpriteAlpha(openedSprite, std::min(openedAlpha, 1.0f));
    }
}

// Moves each copy through two stages, growing and then fading, and opens the box when its alpha
// drops below zero. A copy at exactly zero lives one more tick.
void LevelBoxAndKeys::UpdateFlying(float dt)
{
    Layer* upper = FindGroupLayer(name, kObjectUpperLayer);
    for (size_t i = 0; i < flying.size();) {
        FlyingObject& copy = flying[i];
        if (copy.growing) {
            // Closes 4 percent of the remaining way per unit of dt, so the copy slows as it nears
            // (300, 200). At x 100 and dt 1 the first step is 8.
            copy.x += (300.0f - copy.x) * 0.04f * dt;
            copy.y += (200.0f - copy.y) * 0.04f * dt;
            copy.scale += 0.01f * dt;
            if (copy.scale > 1.6f) {
                copy.growing = false;
            }
        }
        // Tested anew rather than as an else, so the fade starts in the very tick the growth ends.
        if (!copy.growing) {
            copy.alpha -= 0.05f * dt;
        }
        DrawFlyingObject(upper, copy);
        if (copy.alpha >= 0.0f) {
            ++i;
            continue;
        }
        if (upper) {
            upper->RemoveSprite(copy.spriteId);
        }
        // The name is copied out because the erase below makes the reference copy invalid. The
        // index stays put afterwards, since the next element has moved into this place.
        char boxName[FlyingObject::kNameSize] = {};
        CopyString(boxName, copy.internalName);
        flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
        OpenBox(boxName);
    }
}

// The first active box in list order that is hit wins, and the search ends there; a click that
// hits none counts as wrong.
void LevelBoxAndKeys::PickBox(int px, int py)
{
    Layer* layer = FindGroupLayer(name, kObjectLayer);
    for (const LevelObject& box : boxes) {
        if (box.active == 0 || !HitsObject(layer, box, px, py, kSmallScreenPicture)) {
            continue;
        }
        AddClickAnimation(kFoundLayer, px, py);
        // Stays set until ShowBox or CloseBox clears it.
        boxFlying = true;
        LaunchBox(box);
        successSounds.PlayThenAdvance();
        return;
    }
    AddClickAnimation(kWrongLayer, px, py);
    wrongSounds.PlayThenAdvance();
}

void LevelBoxAndKeys::LaunchBox(const LevelObject& chosen)
{
    Renderer* renderer = GetEngineServices().renderer;
    Layer* layer = FindGroupLayer(name, kObjectLayer);
    const int32_t sprite = chosen.spriteId;
    for (const LevelObject& box : boxes) {
        if (box.spriteId != sprite) {
            continue;
        }
        LaunchFlyingObject(renderer, name, flying, box);
        if (layer) {
            // Hidden rather than removed, so that CloseBox can bring the same sprite back by
            // setting its alpha to 1.
            layer->SetSpriteAlpha(box.spriteId, 0.0f);
        }
    }
}

namespace {

// The chapter name is not used. The level is created with new and handed to the caller as a raw
// pointer.
Level* MakeLevelBoxAndKeys(const char* /*chapterNameOrNull*/, const char* path)
{
    return new LevelBoxAndKeys(path);
}

}  // namespace

void RegisterLevelBoxAndKeys(SceneFactory& factory)
{
    factory.Register("LevelBoxAndKeys", MakeLevelBoxAndKeys);
}
