/*
 * Builds and takes down a scene whose objects are to be matched with targets, and keeps its
 * written list of clues. The constructor reads the scene file first, because the level name in it
 * is the group under which every layer is made, found and removed. The file's pictures, objects
 * and clues follow, then the canvas, sounds and animations. Clues join objects of one display name
 * into a single counted line, which is rewritten as they are matched. Music and animations need a
 * hardware renderer, and some belong to just two scenes, told apart by name. The destructor gives
 * everything back under the same name.
 */
#include "scenes/match/level_match.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/counted_name.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_paths.h"

namespace {

constexpr int kFrameSize = 100;
// Lower depths lie further back. Objects waiting in the scene are behind the hiding picture, while
// placed and picked ones are in front of it and of the curtain.
constexpr int32_t kBackgroundDepth = 100;
constexpr int32_t kBackAnimDepth = 101;
// The cabin's strip scrolls behind its background.
constexpr int32_t kBehindBackgroundDepth = 1;
constexpr int32_t kRawDepth = 200;
constexpr int32_t kHidingDepth = 300;
// Just behind the curtain, so the curtain covers the cat as well.
constexpr int32_t kCatDepth = 390;
constexpr int32_t kCurtainDepth = 400;
constexpr int32_t kPlacedDepth = 600;
constexpr int32_t kMatchAnimationDepth = 1000;
constexpr int32_t kPickedDepth = 1200;
constexpr int32_t kClueFontDepth = 1200;
constexpr int32_t kFeedbackDepth = 1300;
constexpr int32_t kHelpDepth = 2000;
// Above the help picture and the canvas, both at 2000, so an open hint covers them.
constexpr int32_t kHintDepth = 2050;
constexpr int32_t kWelldoneDepth = 2500;
constexpr int32_t kCanvasDepth = 2000;
// Shared by the clue layer and the canvas, as both draw from the clue font picture; a new picture
// size must be changed here for both.
constexpr int32_t kFontSheetWidth = 300;
constexpr int32_t kFontSheetHeight = 150;

constexpr const char* kClueFontPicture = "./data/gfx/Common/Fonts/ClueFont.png";
constexpr const char* kUiPicture = "./data/gfx/Common/UI/LevelUI.png";
constexpr const char* kMatchAnimationPicture = "./data/gfx/Anim/ObjectMatchAnimation.png";
constexpr const char* kWrongClickPicture = "./data/gfx/Anim/WrongClick.png";
constexpr const char* kWellPicture = "./data/gfx/Anim/Well.png";
constexpr const char* kDonePicture = "./data/gfx/Anim/Done.png";
constexpr const char* kCurtainPicture = "./data/gfx/Special/MinhaRoomCurtain.png";
constexpr const char* kHelpPicture = "./data/gfx/special/LevelPlaceHelp.png";

constexpr const char* kWrongSound = "./data/sfx/Common/WrongClick.ogg";
constexpr std::array<const char*, 3> kSuccessSounds{"./data/sfx/Common/ItemSuccess1.ogg",
                                                    "./data/sfx/Common/ItemSuccess2.ogg",
                                                    "./data/sfx/Common/ItemSuccess3.ogg"};
constexpr const char* kPickSound = "./data/sfx/Common/ButtonClick.ogg";
constexpr const char* kPianoMusic = "./data/sfx/Music/Piano.ogg";
constexpr const char* kGramophoneSound = "./data/sfx/Music/Gramophone.ogg";
constexpr const char* kRiverAmbience = "./data/sfx/Ambient/River.ogg";

// Every layer the scene makes but the hint layer, which reading the file re-creates, and the
// canvas's, which the canvas removes.
constexpr std::array<const char*, 16> kOwnLayers{
    LevelMatch::kBackgroundLayer,    LevelMatch::kBackAnimLayer,   LevelMatch::kRawLayer,
    LevelMatch::kHidingLayer,        LevelMatch::kCurtainLayer,    LevelMatch::kAnimationLayer2,
    LevelMatch::kPlacedLayer,        LevelMatch::kMatchAnimationLayer,
    LevelMatch::kPickedLayer,        LevelMatch::kClueFontLayer,   LevelMatch::kWrongClickLayer,
    LevelMatch::kAnimationLayer1,    LevelMatch::kAnimationLayer3, LevelMatch::kHelpLayer,
    LevelMatch::kWelldoneLayer1,     LevelMatch::kWelldoneLayer2};

// Describes an animation that draws nothing and serves only to time a sound.
struct SoundOnlyAnimation {
    int delayRange;
    const char* sound;
};

// The maid's room: sounds that come at random from outside the picture.
constexpr std::array<SoundOnlyAnimation, 3> kRoomSounds{{
    {1400, "./data/sfx/Random/Robin.ogg"},
    {1700, "./data/sfx/Random/DoorOpenClose.ogg"},
    {1700, "./data/sfx/Random/GrandfatherClock.ogg"},
}};

// Turns a missing sound manager and every failed load into 0, so callers hold either a positive id
// or 0.
int32_t LoadSound(const char* path, int32_t group)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    const int32_t id = sounds ? sounds->LoadSound(path, group) : 0;
    return id > 0 ? id : 0;
}

// The factory's entry point for this class; the new scene passes to the caller.
Level* MakeLevelMatch(const char* chapterNameOrNull, const char* path)
{
    return new LevelMatch(chapterNameOrNull, path);
}

}  // namespace

// A file that cannot be read still gives a built scene, with canvas and sounds but no objects or
// clues.
LevelMatch::LevelMatch(const char* chapterNameOrNull, const char* path)
{
    // The group is the level's name, which only the file tells; an earlier scene of the same
    // name may have left its layers behind.
    SceneFile file;
    // The leading :: is needed: the member function of the same name would hide the free one. The
    // member also applies the file, which must wait until the old layers are gone.
    const bool opened = path && ::ReadSceneFile(path, SceneFileLayout::ByTypeWord, &file);
    if (opened) {
        // Has to come before anything below, since the layer calls all take the name as their
        // group.
        SetName(file.levelName);
    }
    // The carried object may be dragged past the picture's edges.
    KeepGroupInSmallGameArea(name, true);
    RemoveLayers();
    Renderer* renderer = GetEngineServices().renderer;
    // The clue layer must stand before the file is applied: BuildClueList, the last step of
    // ApplySceneFile, writes nothing when it finds no such layer. The depth is set only if adding
    // succeeded, which is told by 0.
    if (renderer &&
        renderer->AddFontLayer(name, kClueFontLayer, kClueFontPicture, kFontSheetWidth,
                               kFontSheetHeight) == 0) {
        renderer->SetLayerDepth(name, kClueFontLayer, kClueFontDepth);
    }
    if (opened) {
        ApplySceneFile(chapterNameOrNull, std::move(file));
    }
    MakeLayer(kMatchAnimationLayer, kMatchAnimationPicture, kMatchAnimationDepth);
    MakeLayer(kWrongClickLayer, kWrongClickPicture, kFeedbackDepth);
    if (IsScene(kMaidRoomScene)) {
        tutorialActive = true;
        MakeLayer(kHelpLayer, kHelpPicture, kHelpDepth);
        // The curtain counts as drawn only if its layer could be made, so nothing later fades a
        // sprite that does not exist.
        if (MakeLayer(kCurtainLayer, kCurtainPicture, kCurtainDepth, &curtainSprite)) {
            curtainAlpha = 1.0f;
            curtainOn = true;
        }
    }
    canvas = std::make_unique<UICanvas>(name, kCanvasName, kUiPicture, kClueFontPicture,
                                        kCanvasDepth, kFontSheetWidth, kFontSheetHeight);
    menuButton = AddWindowButton(canvas.get(), kCanvasMenuButton, OnMenuButton);
    hintButton = AddWindowButton(canvas.get(), kCanvasHintButton, OnHintButton);
    LoadSounds();
    // The same condition guards the music in LoadSounds: without a hardware renderer the scene is
    // still and has only its effect sounds.
    if (renderer && renderer->IsHardware()) {
        AddContentAnimations();
    }
    // Both layers are made ahead of time and asked for no filling sprite, so they show nothing
    // yet.
    MakeLayer(kWelldoneLayer1, kWellPicture, kWelldoneDepth);
    MakeLayer(kWelldoneLayer2, kDonePicture, kWelldoneDepth);
    ShowIntro();
}

LevelMatch::~LevelMatch()
{
    // The dialog's elements belong to the canvas and must be removed while it still exists.
    if (canvas) {
        canvas->RemoveElement(dialog.window);
        canvas->RemoveElement(dialog.button);
    }
    canvas.reset();
    ReleaseSound(GetEngineServices().soundManager, &musicSound);
    if (Layer* raw = FindGroupLayer(name, kRawLayer)) {
        for (const LevelObject& object : objects) {
            raw->RemoveSprite(object.spriteId);
        }
    }
    if (Layer* placed = FindGroupLayer(name, kPlacedLayer)) {
        for (const LevelObject& target : targets) {
            placed->RemoveSprite(target.spriteId);
        }
    }
    // Points to an animation owned by the list, so it is dropped before the list is cleared. The
    // animations in turn hold pointers to layers and must go before RemoveLayers.
    hookAnimation = nullptr;
    animations.Clear();
    strip.Remove(GetEngineServices().renderer, name);
    RemoveLayers();
    // The hint layer goes too: a scene ended by its key with the hint open would otherwise
    // leave the hint picture on the screen.
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(name, kHintLayer);
    }
    ReleaseSound(GetEngineServices().soundManager, &gramophoneSound);
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    wrongSounds.Release();
    successSounds.Release();
    ReleaseSound(GetEngineServices().soundManager, &pickSound);
    // Undoes the constructor's call and must be made with the same group name.
    KeepGroupInSmallGameArea(name, false);
}

// Returns 1 once the file is applied and -1 if there is no path or it cannot be read. The file is
// read into a local record first, so a failure leaves the scene as it was.
int LevelMatch::ReadSceneFile(const char* chapterNameOrNull, const char* path)
{
    SceneFile file;
    if (!path || !::ReadSceneFile(path, SceneFileLayout::ByTypeWord, &file)) {
        return -1;
    }
    ApplySceneFile(chapterNameOrNull, std::move(file));
    return 1;
}

// Takes the record by value because the object and target lists are moved out of it. The clue
// layer must already exist under the file's level name, or the clue list stays empty.
void LevelMatch::ApplySceneFile(const char* chapterNameOrNull, SceneFile file)
{
    // Repeats the constructor's step for the sake of ReadSceneFile, which comes here without
    // having set the name.
    SetName(file.levelName);
    CopyString(introText, file.introText);
    CopyString(outroText, file.outroText);
    const std::string folder = ScenePictureFolder(chapterNameOrNull, name);
    // An empty result means the scene has no such picture, and its layer is then not made.
    auto picture = [&folder](const char* fileName) {
        return ScenePicturePath(folder, fileName);
    };
    const std::string background = picture(file.backgroundPicture);
    if (!background.empty()) {
        MakeLayer(kBackgroundLayer, background.c_str(), kBackgroundDepth, &backgroundSprite);
    }
    const std::string objectsPicture = picture(file.objectsPicture);
    if (!objectsPicture.empty()) {
        // The same picture serves two layers, at depths 200 and 1200, so an object keeps its place
        // in the picture whether it lies in the scene or is carried above it.
        MakeLayer(kRawLayer, objectsPicture.c_str(), kRawDepth);
        MakeLayer(kPickedLayer, objectsPicture.c_str(), kPickedDepth);
    }
    const std::string hiding = picture(file.hidingPicture);
    if (!hiding.empty()) {
        MakeLayer(kHidingLayer, hiding.c_str(), kHidingDepth, &hidingSprite);
    }
    const std::string placed = picture(file.extraPicture);
    if (!placed.empty()) {
        MakeLayer(kPlacedLayer, placed.c_str(), kPlacedDepth);
    }
    const std::string band = picture(file.backAnimPicture);
    if (!band.empty()) {
        const int32_t depth = IsScene(kCabinScene) ? kBehindBackgroundDepth : kBackAnimDepth;
        strip.Create(GetEngineServices().renderer, name, band.c_str(), file.backAnimY,
                     file.backAnimSpeed, depth);
    }
    // The scene file does not name the hint picture; it is expected as Hint.png in the scene's own
    // folder.
    if (!folder.empty()) {
        MakeLayer(kHintLayer, (folder + "Hint.png").c_str(), kHintDepth);
    }

    objects = std::move(file.objects);
    targets = std::move(file.targets);
    for (std::vector<LevelObject>* list : {&objects, &targets}) {
        // The lists are cut to the limit before any record is activated, so a record past it never
        // gets a sprite or a clue.
        if (list->size() > kMaxObjects) {
            list->resize(kMaxObjects);
        }
        for (LevelObject& record : *list) {
            // These fields belong to the running scene and start afresh whatever the reading left
            // in them.
            record.clueTextId = 0;
            record.clueSlot = 0;
            record.spriteId = -1;
        }
        ActivateLeadingObjects(*list);
    }
    // Only the objects are given sprites here, not the targets. It follows the resetting loop,
    // which would otherwise wipe the sprite ids.
    for (LevelObject& object : objects) {
        ShowObject(kRawLayer, object);
    }
    // Comes last because it counts active objects and stores text ids in them, both of which
    // depend on the loop above.
    BuildClueList();
}

// Works on the current name. The constructor uses it to clear what an earlier scene of that name
// left, the destructor to clear this scene's own layers.
void LevelMatch::RemoveLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* layer : kOwnLayers) {
        renderer->RemoveLayer(name, layer);
    }
}

// Writes one line for each display name and stores its text id and slot in the objects, where
// UpdateClue finds them again.
void LevelMatch::BuildClueList()
{
    Renderer* renderer = GetEngineServices().renderer;
    FontLayer* font = renderer ? renderer->FindFontLayer(name, kClueFontLayer) : nullptr;
    if (!font) {
        return;
    }
    int32_t slot = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const LevelObject& object = objects[i];
        if (object.active == 0) {
            continue;
        }
        bool listedLater = false;
        // A repeated name is written at its last place in the list. With lamp, key, lamp, all
        // active, the first lamp is passed over, key takes slot 0 and the second lamp slot 1 with
        // a count of 2.
        for (size_t j = i + 1; j < objects.size() && !listedLater; ++j) {
            listedLater = std::strcmp(objects[j].displayName, object.displayName) == 0;
        }
        if (listedLater) {
            continue;
        }
        int count = 0;
        for (const LevelObject& other : objects) {
            count += other.active == 1 && std::strcmp(other.displayName, object.displayName) == 0;
        }
        // Slots fill a row from left to right; slot kClueColumns is the first of the second row.
        const float x = kClueX + static_cast<float>(slot % kClueColumns) * kClueColumn;
        const float y = kClueY + static_cast<float>(slot / kClueColumns) * kClueRow;
        if (count > 1) {
            char text[kCountedNameSize] = {};
            FormatCountedName(object.displayName, text, sizeof text, count, "");
            const int32_t id = font->AddText(x, y, text);
            // All objects of the name share the text and slot, so whichever is matched first can
            // find the line.
            for (LevelObject& other : objects) {
                if (std::strcmp(other.displayName, object.displayName) == 0) {
                    other.clueTextId = id;
                    other.clueSlot = slot;
                }
            }
        } else {
            objects[i].clueTextId = font->AddText(x, y, object.displayName);
            objects[i].clueSlot = slot;
        }
        // Advances only when a line was written, so passed-over objects leave no gap.
        ++slot;
    }
}

// Must be called while the matched object is still active: it is included in the count, and one is
// taken off for it. Three lamps give a count of 3 and a new line for 2; a single key gives 1, and
// its line just disappears.
void LevelMatch::UpdateClue(size_t objectIndex)
{
    Renderer* renderer = GetEngineServices().renderer;
    FontLayer* font = renderer ? renderer->FindFontLayer(name, kClueFontLayer) : nullptr;
    if (!font || objectIndex >= objects.size()) {
        return;
    }
    const LevelObject& matched = objects[objectIndex];
    int count = 0;
    for (const LevelObject& other : objects) {
        count += other.active == 1 && std::strcmp(other.displayName, matched.displayName) == 0;
    }
    // The old line goes in either case, as a text is replaced rather than edited.
    font->RemoveText(matched.clueTextId);
    if (count - 1 < 1) {
        return;
    }
    char text[kCountedNameSize] = {};
    FormatCountedName(matched.displayName, text, sizeof text, count - 1, "");
    // The new line keeps the old slot, so the other clues do not move.
    const int32_t slot = matched.clueSlot;
    const float x = kClueX + static_cast<float>(slot % kClueColumns) * kClueColumn;
    const float y = kClueY + static_cast<float>(slot / kClueColumns) * kClueRow;
    const int32_t id = font->AddText(x, y, text);
    const std::string displayName = matched.displayName;
    // The remaining objects need the new id, since the next match removes the line by the id
    // stored in the matched object. Their slot is unchanged.
    for (LevelObject& other : objects) {
        if (other.active == 1 && displayName == other.displayName) {
            other.clueTextId = id;
        }
    }
}

// Passing a spriteId asks for a sprite filling the 800x600 scene and receives its id; a null one
// asks for an empty layer. An existing layer of that name is made anew, so pointers to it must not
// be kept across this call.
Layer* LevelMatch::MakeLayer(const char* layerName, const char* picturePath, int32_t depth,
                             int32_t* spriteId)
{
    return RecreateLayer(GetEngineServices().renderer, name, layerName, picturePath, depth,
                         spriteId ? LayerFill::Screen800x600 : LayerFill::None, spriteId);
}

void LevelMatch::LoadSounds()
{
    SoundManager* sounds = GetEngineServices().soundManager;
    wrongSounds.Load(sounds, kWrongSound, SoundGroup::Effects);
    successSounds.Load(sounds, kSuccessSounds[0], kSuccessSounds[1], kSuccessSounds[2],
                       SoundGroup::Effects);
    pickSound = LoadSound(kPickSound, SoundGroup::Effects);
    // Stays -1 in scenes without music of their own and without a hardware renderer.
    musicSound = -1;
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer || !renderer->IsHardware() || !sounds) {
        return;
    }
    if (IsScene(kMaidRoomScene)) {
        musicSound = LoadSound(kPianoMusic, SoundGroup::Music);
        sounds->PlaySoundLooped(musicSound);
    } else if (IsScene(kCabinScene)) {
        // Only loaded here, unlike the river, which starts at once and loops.
        gramophoneSound = LoadSound(kGramophoneSound, SoundGroup::Effects);
        musicSound = LoadSound(kRiverAmbience, SoundGroup::Music);
        sounds->PlaySoundLooped(musicSound);
    }
}

void LevelMatch::AddContentAnimations()
{
    if (IsScene(kMaidRoomScene)) {
        MakeLayer(kAnimationLayer1, "./data/gfx/Anim/TeaSmoke.png", kFeedbackDepth);
        if (MakeLayer(kAnimationLayer2, "./data/gfx/Anim/Cat.png", kCatDepth)) {
            // The delay range of 1500 goes with the cat's sound. The animation is kept in
            // hookAnimation for later use but remains owned by the list.
            hookAnimation = AddAnimation(125.0f, 387.0f, true, 2, kAnimationLayer2, 1500);
            if (hookAnimation) {
                hookAnimation->SetSound("./data/sfx/Random/Cat.ogg");
            }
        }
        for (const SoundOnlyAnimation& room : kRoomSounds) {
            // Added to the list directly, because AddAnimation refuses to work without a layer and
            // these have none.
            SpriteAnimation* animation = animations.Add(
                std::make_unique<SpriteAnimation>(0.0f, 0.0f, true, 2, kFrameSize,
                                                  room.delayRange, nullptr),
                false);
            if (animation) {
                animation->SetSound(room.sound);
            }
        }
    } else if (IsScene(kCabinScene)) {
        MakeLayer(kAnimationLayer1, "./data/gfx/Anim/Flame2.png", kFeedbackDepth);
        MakeLayer(kAnimationLayer2, "./data/gfx/Anim/Disc.png", kFeedbackDepth);
        if (MakeLayer(kAnimationLayer3, "./data/gfx/Anim/SnowBall.png", kFeedbackDepth)) {
            hookAnimation = AddAnimation(163.0f, 332.0f, true, 5, kAnimationLayer3);
        }
    }
}

// Returns null if the layer was not made, for instance because its picture failed to load, so
// callers must check before using the result. The animation belongs to the list.
SpriteAnimation* LevelMatch::AddAnimation(float x, float y, bool loop, int ticksPerFrame,
                                          const char* layerName, int delayRange)
{
    Layer* layer = FindGroupLayer(name, layerName);
    if (!layer) {
        return nullptr;
    }
    return animations.Add(std::make_unique<SpriteAnimation>(x, y, loop, ticksPerFrame,
                                                             kFrameSize, delayRange, layer),
                           !loop);
}

SpriteAnimation* LevelMatch::GetAnimation(int32_t index) const
{
    // The sign is checked before the cast, which would turn -1 into a huge index.
    return index >= 0 ? animations.At(static_cast<size_t>(index)) : nullptr;
}

bool LevelMatch::IsScene(const char* sceneName) const
{
    return std::strcmp(name, sceneName) == 0;
}

// The layer is looked up at each call rather than kept, as MakeLayer may have replaced it.
void LevelMatch::ShowObject(const char* layerName, LevelObject& object)
{
    AddObjectSprite(FindGroupLayer(name, layerName), object);
}

// The name given here is the key under which the factory finds this class, so it must match the
// one used for the scene type.
void RegisterLevelMatch(SceneFactory& factory)
{
    factory.Register("LevelMatch", MakeLevelMatch);
}
