/*
 * Runs a hidden-object scene: it reads the scene file into layers and objects, lists what is still
 * to be found, and carries the finds to and from a stored code. The objects vector is the shared
 * state; an object's active flag feeds the clue list, the code and AllFound. Reading the file
 * comes first, since it sets the name by which layers and the stored code are looked up. The code
 * is applied last, so that it can remove found objects and close the intro. OnEnter takes over the
 * chapter's bar, band and hint button; leaving or deleting the current scene gives them back.
 */
#include "scenes/collect/level_collect.h"

#include <algorithm>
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
#include "game/profile.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/counted_name.h"
#include "scenes/current_level.h"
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
constexpr int32_t kHidingDepth = 300;
constexpr int32_t kClueFontDepth = 1200;
constexpr int32_t kClueSheetWidth = 300;
constexpr int32_t kClueSheetHeight = 150;
// The one scene whose strip scrolls behind its background.
constexpr const char* kBehindBackgroundScene = "Symbols02";
constexpr int32_t kBehindBackgroundDepth = 1;

constexpr std::array<const char*, 14> kRemainingScenes{
    "Level01",  "Level05",  "Level06",    "Level07",       "Church01",  "Church02",  "Church03",
    "Shaman02", "Mansion02", "Newspaper", "TorresMaps", "ForgedPicture", "Symbols01", "Symbols02"};

// Clue slots: four columns, rows 18 pixels apart; a counted clue of a "remaining" scene
// stands centred instead.
constexpr float kClueLeft = 200.0f;
constexpr float kClueColumn = 165.0f;
constexpr float kClueTop = 680.0f;
constexpr float kClueRow = 18.0f;
constexpr float kRemainingWidth = 730.0f;
constexpr float kRemainingY = 700.0f;
// Where the provisional list of the reading step puts it; it never stays on screen unless the
// stored code is damaged.
constexpr float kProvisionalRemainingY = 530.0f;

// The scene's records in the order it plays them: these pairs change places when both exist.
constexpr std::array<std::pair<size_t, size_t>, 4> kExchanges{{{0, 4}, {3, 8}, {2, 5}, {6, 9}}};

// The scenes that play a music box now and then.
constexpr std::array<const char*, 2> kMusicBoxScenes{"AnnaRoom1", "AnnaRoom2"};

bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

}  // namespace

LevelCollect::LevelCollect(const char* chapterNameOrNull, const char* path)
{
    // Must come first: it sets name, and the font layer, the music box test and the stored code
    // below all go by it.
    ReadSceneFile(chapterNameOrNull, path);
    SoundManager* sounds = GetEngineServices().soundManager;
    if (sounds) {
        penaltySound = sounds->LoadSound(kPenaltySound, SoundGroup::Effects);
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(name, kClueFontLayer);
        if (renderer->AddFontLayer(name, kClueFontLayer, kClueFontPicture, kClueSheetWidth,
                                   kClueSheetHeight) == 0) {
            renderer->SetLayerDepth(name, kClueFontLayer, kClueFontDepth);
        }
    }
    wrongSounds.Load(sounds, kWrongClickSound, SoundGroup::Effects);
    successSounds.Load(sounds, "./data/sfx/Common/ItemSuccess1.ogg",
                       "./data/sfx/Common/ItemSuccess2.ogg", "./data/sfx/Common/ItemSuccess3.ogg",
                       SoundGroup::Effects);
    for (const char* scene : kMusicBoxScenes) {
        if (Same(name, scene)) {
            // No picture: it only plays the music box when it comes round after its wait.
            auto box = std::make_unique<SpriteAnimation>(280.0f, 278.0f, true, 5, 128, 2000,
                                                         nullptr);
            box->SetSound(kMusicBoxSound);
            animations.Add(std::move(box), false);
        }
    }
    // The intro opens before the code is applied, because ApplyLevelCode closes it again when the
    // code holds a find.
    ShowIntroWindow();
    // Twelve zeros mean that nothing is found yet; they stand when there is no current profile.
    char code[Level::kLevelCodeSize] = "000000000000";
    if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
        profile->GetLevelCode(name, code);
    }
    ApplyLevelCode(code);
}

LevelCollect::~LevelCollect()
{
    ChapterHost* manager = GetGameSeam().GetChapter();
    // A scene that ends its chapter is deleted while still current, without being left: the
    // bottom panel, the pushed-away bar and the hint button would stay into the menu and the
    // next chapter.
    if (manager && manager->GetCurrentLevel() == this) {
        // Only the current scene may do this. One already left has given these back in OnLeave,
        // and doing it again would take the hint button and band from whichever scene is now
        // shown.
        LeaveChapterAsFound(manager);
        if (penaltyOn) {
            EndPenalty();
        }
    }
    UICanvas* canvas = manager ? manager->GetHudCanvas() : nullptr;
    CloseSceneWindow(canvas, window);
    if (Layer* layer = FindGroupLayer(name, kObjectLayerName)) {
        for (const LevelObject& object : objects) {
            layer->RemoveSprite(object.spriteId);
        }
    }
    animations.Clear();
    RemoveLayers();
    successSounds.Release();
    wrongSounds.Release();
    ReleaseSound(GetEngineServices().soundManager, &penaltySound);
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
}

int LevelCollect::ReadSceneFile(const char* chapterNameOrNull, const char* path)
{
    SceneFile file;
    // The leading :: calls the free function, not this method again. On failure the method returns
    // before it changes the level's name, texts, layers or objects.
    if (!path || !::ReadSceneFile(path, SceneFileLayout::ByTypeWord, &file)) {
        return -1;
    }
    CopyString(rewardItem, file.rewardItem);
    SetName(file.levelName);
    CopyString(introText, file.introText);
    CopyString(outroText, file.outroText);
    Renderer* renderer = GetEngineServices().renderer;
    const std::string folder = ScenePictureFolder(chapterNameOrNull, name);
    const std::string background = ScenePicturePath(folder, file.backgroundPicture);
    if (!background.empty()) {
        RecreateLayer(renderer, name, kBackgroundLayer, background.c_str(), kBackgroundDepth,
                      LayerFill::Screen1024x768, &backgroundSprite);
    }
    const std::string objectsPicture = ScenePicturePath(folder, file.objectsPicture);
    if (!objectsPicture.empty()) {
        CreateObjectLayers(renderer, name, objectsPicture.c_str());
    }
    const std::string hiding = ScenePicturePath(folder, file.hidingPicture);
    if (!hiding.empty()) {
        RecreateLayer(renderer, name, kHidingLayer, hiding.c_str(), kHidingDepth,
                      LayerFill::Screen1024x768, &hidingSprite);
    }
    const std::string backAnim = ScenePicturePath(folder, file.backAnimPicture);
    if (!backAnim.empty()) {
        // Symbols02 puts its strip at depth 1, behind the background at 100; every other scene
        // puts it at 101, in front.
        const int32_t depth = Same(name, kBehindBackgroundScene) ? kBehindBackgroundDepth
                                                                 : kBackAnimDepth;
        backAnimation.Create(renderer, name, backAnim.c_str(), file.backAnimY,
                             file.backAnimSpeed, depth);
    }
    const std::string hint = ScenePicturePath(folder, kHintPicture);
    if (!hint.empty()) {
        CreateHintLayer(renderer, name, hint.c_str());
    }

    objects = std::move(file.objects);
    if (objects.size() > kMaxObjects) {
        objects.resize(kMaxObjects);
    }
    // Activation goes by the order in the file, so it runs before the exchanges; each flag then
    // travels with its record.
    ActivateLeadingObjects(objects);
    for (const auto& [a, b] : kExchanges) {
        // The second index of each pair is the larger, so testing it covers both. With six
        // objects, 0 and 4 change places, then 2 and 5, while the pairs with 8 and 9 are passed
        // over. The digits of the stored code follow the order after this step, so changing the
        // pairs would give saved finds to other objects.
        if (objects.size() > b) {
            std::swap(objects[a], objects[b]);
        }
    }
    Layer* objectLayer = FindGroupLayer(name, kObjectLayerName);
    for (LevelObject& object : objects) {
        // Text and slot start at 0 because FillClueList assigns them only to some of the records.
        object.clueTextId = 0;
        object.clueSlot = 0;
        AddObjectSprite(objectLayer, object);
    }
    // A first list, replaced as soon as the stored code is applied.
    FillClueList(true);
    return 1;
}

void LevelCollect::BuildClueList()
{
    FillClueList(false);
}

// Gives one text and one slot to a name, not to an object. With active objects Key, Cup, Key the
// first Key is passed over for the later one, Cup gets slot 0 with a count of 1, and the last Key
// gets slot 1 with a count of 2, its text shared by both Keys.
void LevelCollect::FillClueList(bool whileReading)
{
    if (FontLayer* clues = ClueLayer()) {
        clues->RemoveAllTexts();
    }
    const auto sameName = [](const LevelObject& a, const LevelObject& b) {
        return Same(a.displayName, b.displayName);
    };
    int32_t slot = 0;
    for (size_t k = 0; k < objects.size(); ++k) {
        LevelObject& object = objects[k];
        if (!object.active) {
            continue;
        }
        // The clue belongs to the last active object of each name; while the file is read,
        // to the last object of the name, active or not.
        const auto later = std::find_if(objects.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                        objects.end(), [&](const LevelObject& other) {
                                            return (whileReading || other.active) &&
                                                   sameName(other, object);
                                        });
        if (later != objects.end()) {
            continue;
        }
        const int count = static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [&](const LevelObject& other) {
                return other.active && sameName(other, object);
            }));
        const int32_t text = AddClue(object.displayName, count, slot,
                                     whileReading ? kProvisionalRemainingY : kRemainingY);
        // A count above 1 shares the text and slot with every record of the name, found ones
        // included. With a count of 1 only this object takes them, and found namesakes keep their
        // old values.
        for (LevelObject& other : objects) {
            if (&other == &object || (count > 1 && sameName(other, object))) {
                other.clueTextId = text;
                other.clueSlot = slot;
            }
        }
        // Records passed over take no slot, so the list closes up without gaps when it is rebuilt.
        ++slot;
    }
}

int32_t LevelCollect::AddClue(const char* displayName, int count, int32_t slot, float remainingY)
{
    if (count == 1) {
        FontLayer* clues = ClueLayer();
        // Slots fill one row of four before the next: slot 5 gives column 1 and row 1, so x is 200
        // + 165 = 365 and y is 680 + 18 = 698. Without a layer the text id is 0.
        return clues ? clues->AddText(kClueLeft + kClueColumn * static_cast<float>(slot % 4),
                                      kClueTop + kClueRow * static_cast<float>(slot / 4),
                                      displayName)
                     : 0;
    }
    return AddCountedClue(displayName, count, slot, remainingY);
}

int32_t LevelCollect::AddCountedClue(const char* displayName, int count, int32_t slot,
                                     float remainingY)
{
    FontLayer* clues = ClueLayer();
    if (!clues) {
        return 0;
    }
    char text[kCountedNameSize] = {};
    if (IsRemainingScene(name)) {
        FormatCountedName(displayName, text, sizeof text, count, "remaining");
        // Measured after formatting, so the count and the word are part of the width: a text 130
        // wide starts at (730 - 130) / 2 = 300. The slot plays no part, so such a scene has room
        // for one counted name.
        const float x = (kRemainingWidth - static_cast<float>(clues->GetTextWidth(text))) / 2.0f;
        return clues->AddText(x, remainingY, text);
    }
    FormatCountedName(displayName, text, sizeof text, count, "");
    return clues->AddText(kClueLeft + kClueColumn * static_cast<float>(slot % 4),
                          kClueTop + kClueRow * static_cast<float>(slot / 4), text);
}

bool LevelCollect::IsRemainingScene(const char* levelName)
{
    if (!levelName) {
        return false;
    }
    return std::any_of(kRemainingScenes.begin(), kRemainingScenes.end(),
                       [&](const char* scene) { return Same(scene, levelName); });
}

void LevelCollect::ApplyLevelCode(const char* code)
{
    // A code of the wrong length is ignored whole: no object changes and the clue list is not
    // rebuilt.
    if (!code || std::strlen(code) != Level::kLevelCodeSize - 1) {
        return;
    }
    Layer* objectLayer = FindGroupLayer(name, kObjectLayerName);
    const size_t n = std::min(objects.size(), Level::kLevelCodeSize - 1);
    bool progress = false;
    // Only '1' acts, and it only takes objects away; a '0' does not bring a found object back.
    // With three objects and the code 000111111111 the loop ends after the third digit, so
    // progress stays false and the intro stays open.
    for (size_t i = 0; i < n; ++i) {
        if (code[i] != '1') {
            continue;
        }
        progress = true;
        if (objectLayer) {
            objectLayer->RemoveSprite(objects[i].spriteId);
        }
        objects[i].active = 0;
    }
    BuildClueList();
    // Only a find closes the intro: a scene with fewer than twelve objects stores '1' in the
    // places it lacks, and one the player never touched would otherwise lose its intro on
    // every resume.
    if (progress) {
        CloseIntroWindow();
    }
}

// The buffer must hold kLevelCodeSize characters, the NUL included. With three active objects of
// which the second is then found, the code is 010111111111: places without an object read as
// found.
void LevelCollect::GetLevelCode(char* out)
{
    if (!out) {
        return;
    }
    for (size_t i = 0; i < Level::kLevelCodeSize - 1; ++i) {
        out[i] = i >= objects.size() || !objects[i].active ? '1' : '0';
    }
    out[Level::kLevelCodeSize - 1] = '\0';
}

const LevelObject* LevelCollect::GetObject(int32_t index) const
{
    // The sign is tested before the cast, as a negative index would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= objects.size()) {
        return nullptr;
    }
    return &objects[static_cast<size_t>(index)];
}

void LevelCollect::OnEnter()
{
    SetLayersVisible(true);
    const GameSeam& seam = GetGameSeam();
    seam.SetCursorState("NORMAL");
    ChapterHost* manager = seam.GetChapter();
    if (Inventory* inventory = manager ? manager->GetInventory() : nullptr) {
        inventory->SetEnabled(false);
    }
    ChapterLayers::ShowHolUI(true);
    if (GameHud* hud = manager ? manager->GetHud() : nullptr) {
        hud->SetHintButtonVisible(true);
    }
    animations.SetAllVisible(true);
    // State 2 means the tip is done. A tip unseen or still marked as showing is shown, and then
    // marked 1.
    if (manager && manager->GetTutorialTipState(kSceneTip) != 2) {
        manager->ShowTutorialTip(kSceneTip);
        manager->SetTutorialTipState(kSceneTip, 1);
    }
}

void LevelCollect::OnLeave()
{
    SetLayersVisible(false);
    LeaveChapterAsFound(GetGameSeam().GetChapter());
    // A pause menu or hint opened by a display button pressed just before the way back would
    // stay over the next level, and an intro's Close acts only while its scene is current.
    // The intro opened while the chapter loaded is left alone until the scene was entered.
    if (windowKind == WindowKind::Pause) {
        ClosePauseMenu();
    } else if (windowKind == WindowKind::Hint) {
        CloseHintWindow();
    } else if (windowKind == WindowKind::Intro && CurrentLevel() == this) {
        CloseIntroWindow();
    }
    // Nothing of the scene runs while it is not current: a penalty left running would keep
    // its sound looping and the cursor turned in every level after.
    if (penaltyOn) {
        EndPenalty();
    }
    animations.SetAllVisible(false);
}

// Shared by OnLeave and the destructor. With no chapter the band is still cleared, because
// ShowHolUI finds its layer without the manager.
void LevelCollect::LeaveChapterAsFound(ChapterHost* manager)
{
    if (Inventory* inventory = manager ? manager->GetInventory() : nullptr) {
        inventory->SetEnabled(true);
    }
    ChapterLayers::ShowHolUI(false);
    if (GameHud* hud = manager ? manager->GetHud() : nullptr) {
        hud->SetHintButtonVisible(false);
    }
}

void LevelCollect::SetLayersVisible(bool visible)
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    // These seven layers are the same as in RemoveLayers; a new layer of the scene belongs in both
    // lists.
    for (const char* layer : {kBackgroundLayer, ScrollingStrip::kLayerName, kObjectLayerName,
                              kObjectLayerUpperName, kHidingLayer, kClueFontLayer,
                              kHintLayerName}) {
        renderer->SetLayerVisible(name, layer, visible);
    }
}

void LevelCollect::RemoveLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* layer : {kBackgroundLayer, ScrollingStrip::kLayerName, kObjectLayerName,
                              kHidingLayer, kObjectLayerUpperName, kClueFontLayer,
                              kHintLayerName}) {
        renderer->RemoveLayer(name, layer);
    }
}

// Looked up afresh at every call rather than kept, so it gives null when there is no renderer or
// no such layer; callers test for that.
FontLayer* LevelCollect::ClueLayer() const
{
    Renderer* renderer = GetEngineServices().renderer;
    return renderer ? renderer->FindFontLayer(name, kClueFontLayer) : nullptr;
}

bool LevelCollect::AllFound() const
{
    // With no objects at all this is true, as none_of is on an empty range.
    return std::none_of(objects.begin(), objects.end(),
                        [](const LevelObject& object) { return object.active != 0; });
}

namespace {

Level* MakeLevelCollect(const char* chapterNameOrNull, const char* path)
{
    return new LevelCollect(chapterNameOrNull, path);
}

}  // namespace

void RegisterLevelCollect(SceneFactory& factory)
{
    factory.Register("LevelCollect", MakeLevelCollect);
}
