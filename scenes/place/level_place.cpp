/*
 * Builds the place scene from its scene file, gives back what it holds when it goes, and switches
 * its layers and the chapter's bar and hint button as it is entered and left. The constructor
 * reads the file first, because the scene name found there is the group under which every layer is
 * created and looked up again. The bar is then built from the first objects of the list. Each slot
 * points into that list, so the list must keep its size once the slots exist. Play itself only
 * empties slots, and the level code is read from the slots that remain.
 */
#include "scenes/place/level_place.h"

#include <cstring>
#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "game/profile.h"
#include "scenes/chapter_host.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_paths.h"

namespace {

constexpr int32_t kBackgroundDepth = 100;
constexpr int32_t kBackAnimDepth = 101;
constexpr int32_t kObjectDepth = 200;
constexpr int32_t kHidingDepth = 300;
constexpr int32_t kSlotDepth = 600;
// An icon changes depth by changing layer: PickUp moves its sprite from the slot layer at 600 to
// the picked layer at 1200, and the end of the flight back moves it down again.
constexpr int32_t kPickedDepth = 1200;
constexpr int32_t kClueFontDepth = 1200;
constexpr int32_t kHintDepth = 2100;
constexpr int32_t kClueFontWidth = 300;
constexpr int32_t kClueFontHeight = 150;
constexpr const char* kHintPicture = "Hint.png";

}  // namespace

// The order matters: ReadSceneFile sets the name that the font layer and the rain test use, and
// the intro text that ShowIntroWindow looks at. When the file cannot be read, construction still
// goes on, with no objects, no slots and no intro window.
LevelPlace::LevelPlace(const char* chapterNameOrNull, const char* path)
{
    ReadSceneFile(chapterNameOrNull, path);
    if (Renderer* renderer = GetEngineServices().renderer) {
        // A result of 0 is taken as success, and only then is there a layer to give a depth.
        if (renderer->AddFontLayer(name, kClueFontLayer, kClueFont, kClueFontWidth,
                                   kClueFontHeight) == 0) {
            renderer->SetLayerDepth(name, kClueFontLayer, kClueFontDepth);
        }
    }
    LoadSounds();
    ShowIntroWindow();
}

LevelPlace::~LevelPlace()
{
    // The code must be taken before anything is torn down, since it is worked out from the slots
    // and the object list.
    char code[kLevelCodeSize] = {};
    GetLevelCode(code);
    if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
        profile->SetLastLevelCode(code);
    }
    // OnLeave lets an intro or end window stay open, so one of these may still be on the canvas
    // here.
    RemoveWindowElements();
    // A scene that ends its chapter is still current when the chapter goes: the bar it put
    // away and the hint it showed would stay so in the next chapter.
    if (ChapterHost* manager = GetGameSeam().GetChapter();
        manager && manager->GetCurrentLevel() == this) {
        RestoreBarAndHint(manager);
    }
    ReleaseSound(GetEngineServices().soundManager, &rainSound);
    rainSound = -1;
    if (Layer* layer = FindGroupLayer(name, kObjectLayer)) {
        for (const LevelObject& object : objects) {
            // An object still at -1 was never added to the picture and has no sprite to remove.
            if (object.spriteId != -1) {
                layer->RemoveSprite(object.spriteId);
            }
        }
    }
    // These animations are drawn on layers of the chapter's group, which the loop below does not
    // remove.
    ClearAnimations();
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kBackgroundLayer, kBackAnimLayer, kObjectLayer, kHidingLayer,
                                  kSlotLayer, kPickedLayer, kClueFontLayer, kHintLayer}) {
            renderer->RemoveLayer(name, layer);
        }
    }
    successSounds.Release();
    wrongSounds.Release();
    ReleaseSound(GetEngineServices().soundManager, &pickUpSound);
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
}

// Fills the scene from the file in a fixed order: name, texts, layers, objects, slots. A null path
// or a failed read leaves every member at its initial value.
void LevelPlace::ReadSceneFile(const char* chapterNameOrNull, const char* path)
{
    SceneFile file;
    // The leading :: picks the free function; without it the name would mean this method.
    if (!path || !::ReadSceneFile(path, SceneFileLayout::ByTypeWord, &file)) {
        return;
    }
    // The name has to be set before the folder is worked out and before any layer is created,
    // because both use it.
    SetName(file.levelName);
    CopyString(introText, file.introText);
    CopyString(outroText, file.outroText);
    const std::string folder = ScenePictureFolder(chapterNameOrNull, name);
    // Each picture is optional: an empty path means that its layer is not created. The same holds
    // for the pictures below.
    if (const std::string picture = ScenePicturePath(folder, file.backgroundPicture);
        !picture.empty()) {
        CreateBackgroundLayer(picture.c_str());
    }
    if (const std::string picture = ScenePicturePath(folder, file.objectsPicture);
        !picture.empty()) {
        CreateObjectLayers(picture.c_str());
    }
    if (const std::string picture = ScenePicturePath(folder, file.hidingPicture);
        !picture.empty()) {
        CreateHidingLayer(picture.c_str());
    }
    if (const std::string picture = ScenePicturePath(folder, file.extraPicture);
        !picture.empty()) {
        CreateSlotLayer(picture.c_str());
    }
    // CreateBackAnimation reads both members, so they are stored before it is called.
    backAnimSpeed = file.backAnimSpeed;
    backAnimY = file.backAnimY;
    if (const std::string picture = ScenePicturePath(folder, file.backAnimPicture);
        !picture.empty()) {
        CreateBackAnimation(picture.c_str());
    }
    if (const std::string picture = ScenePicturePath(folder, kHintPicture); !picture.empty()) {
        CreateHintLayer(picture.c_str());
    }
    objects = std::move(file.objects);
    if (objects.size() > kMaxObjects) {
        objects.resize(kMaxObjects);
    }
    // Sprite ids in the file mean nothing; -1 marks an object not drawn in the picture.
    for (LevelObject& object : objects) {
        object.spriteId = -1;
    }
    // This comes last because the slots need the slot layer and the final object list: a later
    // resize could leave their home pointers dangling.
    MakeSlots();
}

// Gives the first objects in file order a slot each, twelve at most. With 15 objects, 12 get a
// slot and the last three are never offered to the player; with 5 objects, slotCount is 5 and the
// other pointers stay null.
void LevelPlace::MakeSlots()
{
    slotCount = static_cast<int32_t>(objects.size() < kMaxSlots ? objects.size() : kMaxSlots);
    Layer* layer = FindGroupLayer(name, kSlotLayer);
    for (int32_t i = 0; i < slotCount; ++i) {
        auto slot = std::make_unique<ItemSlot>();
        slot->index = i;
        // The home record keeps the place in the picture where the object belongs, and IsRightDrop
        // compares against it.
        slot->home = &objects[static_cast<size_t>(i)];
        // A copy, so that moving and resizing the icon leaves the target place untouched. Slot 2,
        // for example, rests at x = 50 + 2 x 75 = 200.
        slot->icon = objects[static_cast<size_t>(i)];
        slot->icon.x = SlotX(i);
        slot->icon.y = kSlotTop;
        slot->icon.width = kSlotSize;
        slot->icon.height = kSlotSize;
        AddObjectSprite(layer, slot->icon);
        slots[static_cast<size_t>(i)] = std::move(slot);
    }
}

// Needs the scene name. Without a sound manager it returns at once and the sound ids keep their
// initial values.
void LevelPlace::LoadSounds()
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!sounds) {
        return;
    }
    wrongSounds.Load(sounds, kWrongDropSound, SoundGroup::Effects);
    successSounds.Load(sounds, kSuccessSounds[0], kSuccessSounds[1], kSuccessSounds[2],
                       SoundGroup::Effects);
    pickUpSound = sounds->LoadSound(kPickUpSound, SoundGroup::Effects);
    Renderer* renderer = GetEngineServices().renderer;
    // The rain loop belongs to one scene and is started only with the hardware renderer; otherwise
    // rainSound stays -1.
    if (std::strcmp(name, kRainScene) == 0 && renderer && renderer->IsHardware()) {
        rainSound = sounds->LoadSound(kRainSound, SoundGroup::Music);
        sounds->PlaySoundLooped(rainSound);
    }
}

void LevelPlace::CreateBackgroundLayer(const char* picturePath)
{
    RecreateLayer(GetEngineServices().renderer, name, kBackgroundLayer, picturePath,
                  kBackgroundDepth, LayerFill::Screen1024x768, &backgroundSprite);
}

// One picture serves two layers: the placed objects and the one in hand. An icon has a single set
// of texture coordinates, used with this picture while it is held and with the slot picture while
// it rests in the bar.
void LevelPlace::CreateObjectLayers(const char* picturePath)
{
    Renderer* renderer = GetEngineServices().renderer;
    RecreateLayer(renderer, name, kObjectLayer, picturePath, kObjectDepth);
    RecreateLayer(renderer, name, kPickedLayer, picturePath, kPickedDepth);
}

void LevelPlace::CreateHidingLayer(const char* picturePath)
{
    RecreateLayer(GetEngineServices().renderer, name, kHidingLayer, picturePath, kHidingDepth,
                  LayerFill::Screen1024x768, &hidingSprite);
}

void LevelPlace::CreateSlotLayer(const char* picturePath)
{
    RecreateLayer(GetEngineServices().renderer, name, kSlotLayer, picturePath, kSlotDepth);
}

void LevelPlace::CreateHintLayer(const char* picturePath)
{
    RecreateLayer(GetEngineServices().renderer, name, kHintLayer, picturePath, kHintDepth);
}

void LevelPlace::CreateBackAnimation(const char* picturePath)
{
    backAnim.Create(GetEngineServices().renderer, name, picturePath, backAnimY, backAnimSpeed,
                    kBackAnimDepth);
}

// Writes 13 characters, so the buffer must hold at least that many; a null buffer is left alone.
// With 5 objects, of which those in slots 1 and 3 are placed, the code is 010101111111: the last
// seven stand for slots the scene does not have.
void LevelPlace::GetLevelCode(char* code)
{
    if (!code) {
        return;
    }
    const int32_t count = GetObjectCount();
    for (int32_t i = 0; i < static_cast<int32_t>(kMaxSlots); ++i) {
        const bool empty = i >= count || !slots[static_cast<size_t>(i)];
        code[i] = empty ? '1' : '0';
    }
    code[kMaxSlots] = '\0';
}

void LevelPlace::SetLayersVisible(bool visible)
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* layer : {kBackgroundLayer, kObjectLayer, kPickedLayer, kSlotLayer,
                              kHintLayer, kHidingLayer, kClueFontLayer, kBackAnimLayer}) {
        renderer->SetLayerVisible(name, layer, visible);
    }
}

// Takes the inventory out of use and offers the hint button while this scene is current.
// RestoreBarAndHint is the counterpart and must undo whatever is added here.
void LevelPlace::OnEnter()
{
    SetLayersVisible(true);
    GetGameSeam().SetCursorState("NORMAL");
    if (ChapterHost* manager = GetGameSeam().GetChapter()) {
        if (Inventory* inventory = manager->GetInventory()) {
            inventory->SetEnabled(false);
        }
        if (GameHud* hud = manager->GetHud()) {
            hud->SetHintButtonVisible(true);
        }
    }
}

void LevelPlace::OnLeave()
{
    SetLayersVisible(false);
    // A pause menu or skip offer opened by a display button pressed just before the way out
    // would stay over the next level. The intro and end windows wait for their Close.
    if (windowKind == WindowKind::Pause || windowKind == WindowKind::SkipOffer) {
        CloseWindow();
    }
    if (ChapterHost* manager = GetGameSeam().GetChapter()) {
        RestoreBarAndHint(manager);
    }
}

// Sets fixed values instead of remembered ones, so a second call, from the destructor after
// OnLeave, changes nothing more. The manager must not be null; its bar and display may be.
void LevelPlace::RestoreBarAndHint(ChapterHost* manager)
{
    if (Inventory* inventory = manager->GetInventory()) {
        inventory->SetEnabled(true);
    }
    if (GameHud* hud = manager->GetHud()) {
        hud->SetHintButtonVisible(false);
    }
}

const LevelObject* LevelPlace::GetObject(int32_t index) const
{
    return index >= 0 && index < GetObjectCount() ? &objects[static_cast<size_t>(index)]
                                                  : nullptr;
}

const ItemSlot* LevelPlace::GetSlot(int32_t index) const
{
    return index >= 0 && index < slotCount ? slots[static_cast<size_t>(index)].get() : nullptr;
}

namespace {

// The object comes from new and is handed out as a raw pointer, so the receiver takes ownership.
Level* MakeLevelPlace(const char* chapterNameOrNull, const char* path)
{
    return new LevelPlace(chapterNameOrNull, path);
}

}  // namespace

void RegisterLevelPlace(SceneFactory& factory)
{
    factory.Register("LevelPlace", MakeLevelPlace);
}
