/*
 * Holds a chapter's levels in one owned list with at most one current, and moves between them
 * through a stored request. GoToLevel copies the target names, and SwitchToRequestedLevel acts on
 * them, either at once or when UpdateFade reaches full alpha. The switch leaves the old level,
 * enters the new one, then brings the profile, inventory bar, rain and display into line with it.
 * Input passes from the skip canvas, bar and display down to the current level, and stops entirely
 * while a fade runs. The display may still be null, so its uses are guarded.
 */
#include "scenes/manager/level_manager.h"

#include <cstring>
#include <initializer_list>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"

namespace {

// One entry per picture layer of the chapter group. The constructor adds the layers from this
// table and the destructor removes them by the same names, so a new entry needs no other code
// here.
struct LayerSpec {
    const char* name;
    const char* picture;
    int32_t depth;
};

// The depths set the stacking: the progress bar at 4100 lies over the loading screen at 4000, and
// the transition layer has the largest depth, 10000, so that a fade covers the others.
constexpr LayerSpec kLayers[] = {
    {ChapterLayers::kArrowLeftLayer, "./data/gfx/Anim/ArrowLeft.png", 3000},
    {ChapterLayers::kArrowForwardLayer, "./data/gfx/Anim/ArrowForward.png", 3000},
    {ChapterLayers::kLoadingScreenLayer, "./data/gfx/Common/Loading.png", 4000},
    {ChapterLayers::kProgressBarLayer, "./data/gfx/Common/ProgressBar.png", 4100},
    {ChapterLayers::kHolParticlesLayer, "./data/gfx/Anim/Particles.png", 5000},
    {ChapterLayers::kIndicatorParticlesLayer, "./data/gfx/Anim/Sparkle.png", 1900},
    {ChapterLayers::kTransitionLayer, "./data/gfx/Common/LevelTransition.png", 10000},
    {ChapterLayers::kWrongClickLayer, "./data/gfx/Anim/WrongClick.png", 1000},
    {ChapterLayers::kObjectFoundLayer, "./data/gfx/Anim/ObjectFoundAnimation.png", 1900},
    {ChapterLayers::kWelldoneLayer1, "./data/gfx/Anim/Well.png", 2500},
    {ChapterLayers::kWelldoneLayer2, "./data/gfx/Anim/Done.png", 2500},
    {ChapterLayers::kHolUiLayer, "./data/gfx/Common/HOLUI.png", 1000},
    // Over the bar it points at, below the display's canvas and the dialogs on it.
    {ChapterLayers::kTutorialLayer, "./data/gfx/Common/Tutorial.png", 1950},
};

// The fade darkens in 12.5 ticks and lightens in 25.
constexpr float kDarkenStep = 0.08f;
// Alpha per tick. Lightening runs at half the darkening rate, so the new level appears more slowly
// than the old one goes.
constexpr float kLightenStep = 0.04f;

// Exact, case-sensitive match; name must not be null, since it goes straight to strcmp.
bool IsOneOf(const char* name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (std::strcmp(name, candidate) == 0) {
            return true;
        }
    }
    return false;
}

bool IsSceneOrMiniGame(const Level* level)
{
    return level->type == LevelType::Collect || level->type == LevelType::MiniGame;
}

// Where the rain falls, by chapter; -1 leaves it as it is.
int RainFor(const char* chapter, const Level* level)
{
    // Level names count only within their chapter, and a chapter not named below falls through to
    // -1. In "Garden" it rains unless the level is a scene, a mini-game or one of the listed
    // names.
    const char* name = level->name;
    if (std::strcmp(chapter, "Garden") == 0) {
        const bool dry = IsSceneOrMiniGame(level) ||
                         IsOneOf(name, {"C1Doll1", "C1Mailbox", "OpenMailBox", "CaseFile", "C1L9V1"});
        return dry ? 0 : 1;
    }
    // Here the default depends on the type: scenes and mini-games are dry except the two wagons,
    // other levels are wet except those listed. So a Collect level "WagonOne" gives 1, while an
    // Adventure level "C5Letter" gives 0.
    if (std::strcmp(chapter, "Huts") == 0) {
        if (IsSceneOrMiniGame(level)) {
            return IsOneOf(name, {"WagonOne", "WagonTwo"}) ? 1 : 0;
        }
        return IsOneOf(name, {"C5L4V1", "C5L4V2", "C5L7V1", "C5L8V1", "C5L8V2", "C5L8V3",
                              "C5LanguagePopup", "C5LanguagePuzzle", "C5Letter", "C5MythBook",
                              "C5NativeDoor"})
                   ? 0
                   : 1;
    }
    // Same two-way rule as for "Huts", with the rafts as the wet exceptions.
    if (std::strcmp(chapter, "ControlRoom") == 0) {
        if (IsSceneOrMiniGame(level)) {
            return IsOneOf(name, {"Raft1", "Raft2"}) ? 1 : 0;
        }
        return IsOneOf(name, {"C6CaptainPopup", "C6ControlRoom", "C6L4V1", "C6L5V1", "C6L5V2",
                              "C6L6V1", "C6TowerPopup", "C6DiaryPage", "C6ProfileMatched",
                              "C6SafeOpen", "C6Telescope", "C6TowerPuzzleSolved",
                              "C6TowerPuzzleV1", "C6TowerPuzzleV2"})
                   ? 0
                   : 1;
    }
    return -1;
}

// What the manager asks of the views only; a level of another type is left alone even when
// its class answers.
Level* AdventureView(Level* level)
{
    // Null passes through as null, so callers can wrap FindLevel or currentLevel without a check
    // of their own.
    return level && level->type == LevelType::Adventure ? level : nullptr;
}

}  // namespace

// The bar is hidden once the inventory exists, and stays a matter for SwitchToRequestedLevel,
// which shows it with the first level. The display is not made here, so hud is still null
// afterwards.
LevelManager::LevelManager()
{
    inventory = new Inventory(this);
    Inventory::SetBarLayerVisible(false);
    CreateLayers();
    LoadCommonSounds();
}

LevelManager::~LevelManager()
{
    // Levels go first because unloading may still call the display through GiveCursorBack;
    // deleting hud before this would leave that call on a dead object.
    UnloadAllLevels();
    StopChapterSounds();
    delete hud;
    hud = nullptr;
    delete inventory;
    inventory = nullptr;
    for (int32_t& sound : commonSounds) {
        ReleaseSound(GetEngineServices().soundManager, &sound);
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        // The intro movie's layer is not in kLayers, so it has to be removed by its own name.
        renderer->RemoveLayer(ChapterLayers::kGroup, ChapterLayers::kIntroMovieLayer);
        for (const LayerSpec& spec : kLayers) {
            renderer->RemoveLayer(ChapterLayers::kGroup, spec.name);
        }
    }
    delete skipCanvas;
    skipCanvas = nullptr;
}

void LevelManager::CreateLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const LayerSpec& spec : kLayers) {
        // A result of 0 counts as success; the depth is set only for a layer that was added.
        if (renderer->AddLayer(ChapterLayers::kGroup, spec.name, spec.picture) == 0) {
            renderer->SetLayerDepth(ChapterLayers::kGroup, spec.name, spec.depth);
        }
    }
}

Level* LevelManager::GetLevel(int32_t index) const
{
    // The range is checked while the index is still signed: with three levels 0 to 2 are valid,
    // and -1 or 3 gives null instead of turning into a huge size_t.
    if (index < 0 || index >= GetLevelCount()) {
        return nullptr;
    }
    return levels[static_cast<size_t>(index)];
}

Level* LevelManager::CreateLevel(const char* chapterNameOrNull, const char* path)
{
    // The factory gets the level list itself and appends to it. The manager owns what is in the
    // list and deletes it in UnloadAllLevels.
    return factory.CreateLevel(chapterNameOrNull, path, levels);
}

bool LevelManager::IsActive() const
{
    // A fade counts too: a story's level-file entry starts with no level current and only a
    // fade towards it, which needs the frames to run.
    return loading || introMovieLayer != nullptr || currentLevel != nullptr || fading;
}

bool LevelManager::IsCurrentLevelCompleted() const
{
    // While the loading screen or the intro is up, no level counts as completed, whatever its own
    // flag says.
    if (loading || introMovieLayer) {
        return false;
    }
    return currentLevel && currentLevel->completed;
}

int LevelManager::UnloadAllLevels()
{
    // Noted before currentLevel is cleared, because the cursor is given back only if a level was
    // being played.
    const bool wasPlaying = currentLevel != nullptr;
    for (Level* level : levels) {
        delete level;
    }
    // The list holds raw pointers, so it is emptied right after the deletes, and currentLevel,
    // which pointed into it, is cleared before anything else is called.
    levels.clear();
    currentLevel = nullptr;
    if (wasPlaying) {
        GiveCursorBack();
    }
    // The menu can be reached while a chapter is still being built: its loading screen and
    // hidden cursor must not stay over it.
    if (loading) {
        loading = false;
        for (const char* layer :
             {ChapterLayers::kLoadingScreenLayer, ChapterLayers::kProgressBarLayer}) {
            if (Layer* screen = FindGroupLayer(ChapterLayers::kGroup, layer)) {
                screen->RemoveAllSprites();
            }
        }
        // The sprites were just removed with the layer's others, so the stored id no longer names
        // one; -1 stands for none.
        progressSprite = -1;
        GetGameSeam().SetCursorState("NORMAL");
    }
    if (Layer* tips = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTutorialLayer)) {
        tips->RemoveAllSprites();
    }
    tipShowing = false;
    tipSprite = -1;
    // A fade that was running belongs to the levels just deleted.
    ClearFade();
    return 1;
}

void LevelManager::GiveCursorBack()
{
    // Whatever the level left did with the cursor (hidden under a drag, turned by a penalty,
    // an arrow of the way back) is not the next level's.
    const GameSeam& seam = GetGameSeam();
    seam.SetCursorState("NORMAL");
    seam.SetCursorRotation(0.0f);
    // Called both after the levels are deleted, with currentLevel null, and during a switch, with
    // currentLevel still the level being left. The display must cope with either.
    if (hud) {
        hud->OnLevelLeft();
    }
}

void LevelManager::ClearFade()
{
    // Drops the fade without carrying out its switch: the request is emptied too, and with fading
    // false GoToLevel and input work again.
    fading = false;
    darkening = false;
    fadeAlpha = 0.0f;
    requestedLevel[0] = '\0';
    requestedBackScene[0] = '\0';
    if (Layer* transition =
            FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer)) {
        transition->RemoveAllSprites();
    }
    fadeSprite = -1;
}

void LevelManager::StoreLevelCodes()
{
    // Has to run before UnloadAllLevels, which deletes the levels without saving their codes. With
    // no current profile nothing is stored.
    Profile* profile = GetGameSeam().GetCurrentProfile();
    if (!profile) {
        return;
    }
    for (Level* level : levels) {
        if (level->type != LevelType::Collect) {
            continue;
        }
        char code[Level::kLevelCodeSize] = {};
        level->GetLevelCode(code);
        // Ends the text even if the level filled the whole buffer.
        code[Level::kLevelCodeSize - 1] = '\0';
        profile->SetLevelCode(level->name, code);
    }
}

void LevelManager::RebuildUI()
{
    if (hud) {
        hud->Rebuild();
    }
    if (inventory) {
        inventory->RebuildBar();
    }
}

void LevelManager::GoToLevel(const char* levelName, const char* backScene, TransitionMode mode)
{
    // The first request wins: until the fade has lightened fully, a further one is dropped, even
    // an immediate one, so the target cannot change halfway.
    if (fading) {
        return;
    }
    // Item spots name their targets in longer fields: the copies are cut to the request's size.
    CopyString(requestedLevel, levelName ? levelName : "");
    CopyString(requestedBackScene, backScene ? backScene : "");
    if (mode == TransitionMode::Immediate) {
        SwitchToRequestedLevel();
    } else if (mode == TransitionMode::Fade) {
        // The fade's progress lives in fadeAlpha, not in the sprite. Without a transition layer
        // the fade still runs its time and the level still changes, just with nothing drawn.
        fadeAlpha = 0.0f;
        fading = true;
        darkening = true;
        if (Layer* transition =
                FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer)) {
            fadeSprite = AddFullScreenSprite(transition, 0.0f);
        }
    }
}

void LevelManager::SwitchToRequestedLevel()
{
    // Tip 2 counts as done once the player changes level while it is showing (state 1 becomes 2);
    // in state 0 it stays unseen. Then any tip still up is hidden.
    if (GetTutorialTipState(2) == 1) {
        SetTutorialTipState(2, 2);
    }
    ShowTutorialTip(0);
    Profile* profile = GetGameSeam().GetCurrentProfile();
    for (Level* level : levels) {
        // If no level has the requested name, the current level stays and is not left, but the bar
        // and the display are still shown below.
        if (std::strcmp(level->name, requestedLevel) != 0) {
            continue;
        }
        if (currentLevel) {
            // The old level is left, and its cursor changes undone, before the new one is entered,
            // so that whatever OnEnter does to the cursor is not wiped. Asking for the level
            // already current leaves and enters it again.
            currentLevel->OnLeave();
            GiveCursorBack();
        }
        level->SetBackScene(requestedBackScene);
        // During a replay OnEnter is skipped, but the level still becomes current and the location
        // and bar are still updated. Without a profile the level is entered as usual.
        if (!profile || !profile->IsReplaying()) {
            level->OnEnter();
        }
        // Set only after OnEnter, so during that call GetCurrentLevel still returns the level
        // being left, or null for the first one.
        currentLevel = level;
        if (profile) {
            profile->SetLocation(level->name, requestedBackScene);
        }
        if (inventory) {
            inventory->ShowItemsForScene(level->name);
        }
    }
    SetRainForCurrentLevel();
    if (inventory) {
        Inventory::SetBarLayerVisible(true);
    }
    if (hud) {
        hud->SetVisible(true);
    }
}

void LevelManager::SetRainForCurrentLevel()
{
    if (!currentLevel || !hud) {
        return;
    }
    // A result of -1 keeps the rain as the previous level left it; only 0 and 1 reach the display.
    const int rain = RainFor(chapterName, currentLevel);
    if (rain >= 0) {
        hud->SetRainVisible(rain == 1);
    }
}

void LevelManager::UpdateFade(float dt)
{
    if (!fading) {
        return;
    }
    // With dt 1 alpha is about 0.96 after twelve calls; the thirteenth passes 1, is clamped, and
    // switches the level while the screen is covered. Lightening begins with the next call, from
    // exactly 1.
    if (darkening) {
        fadeAlpha += kDarkenStep * dt;
        if (fadeAlpha > 1.0f) {
            fadeAlpha = 1.0f;
            darkening = false;
            SwitchToRequestedLevel();
        }
    } else {
        fadeAlpha -= kLightenStep * dt;
        if (fadeAlpha < 0.0f) {
            fadeAlpha = 0.0f;
            // Input and new requests are accepted again from here. The return skips the alpha
            // update below, since the sprite is gone.
            fading = false;
            if (Layer* transition =
                    FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer)) {
                transition->RemoveAllSprites();
            }
            fadeSprite = -1;
            return;
        }
    }
    if (Layer* transition =
            FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kTransitionLayer)) {
        transition->SetSpriteAlpha(fadeSprite, fadeAlpha < 1.0f ? fadeAlpha : 1.0f);
    }
}

Level* LevelManager::FindLevel(const char* name)
{
    if (!name) {
        return nullptr;
    }
    for (Level* level : levels) {
        if (std::strcmp(level->name, name) == 0) {
            return level;
        }
    }
    return nullptr;
}

void LevelManager::RetargetLinks(const char* oldName, const char* newName)
{
    // Each Adventure view may hold links to the old name, so all of them are asked, not just the
    // current one.
    for (Level* level : levels) {
        if (Level* view = AdventureView(level)) {
            view->RetargetLinks(oldName, newName);
        }
    }
}

void LevelManager::SetLevelBackScene(const char* backScene, const char* levelName)
{
    if (!levelName) {
        return;
    }
    // Unlike FindLevel, this goes on past the first match, so each level of that name gets the new
    // back scene. An Adventure view also has its back link changed, to keep the two in step.
    for (Level* level : levels) {
        if (std::strcmp(level->name, levelName) != 0) {
            continue;
        }
        if (Level* view = AdventureView(level)) {
            view->SetBackLink(backScene);
        }
        level->SetBackScene(backScene);
    }
}

void LevelManager::SetOverlayState(int state)
{
    for (Level* level : levels) {
        if (Level* view = AdventureView(level)) {
            view->SetOverlayState(state);
        }
    }
}

void LevelManager::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (fading) {
        return;
    }
    // While the skip canvas exists it takes the mouse alone; the display, level and bar get
    // nothing.
    if (skipCanvas) {
        skipCanvas->OnMouseMove(mouse, dx, dy);
        return;
    }
    if (hud) {
        hud->OnMouseMove(mouse, dx, dy);
    }
    if (currentLevel) {
        currentLevel->OnMouseMove(mouse, dx, dy);
    }
    // Movement is not consumed: display, level and bar each see it, so that each can update its
    // own hover. Only a modal level keeps it from the bar.
    if (inventory && !CurrentLevelIsModal()) {
        inventory->OnMouseMove(mouse, dx, dy);
    }
}

void LevelManager::OnLeftButton(Mouse* mouse, int pressed)
{
    // Presses and releases are both dropped during a fade. If a press starts one, its release
    // never reaches the level that was pressed.
    if (fading) {
        return;
    }
    if (skipCanvas) {
        skipCanvas->OnLeftButton(mouse, pressed);
        return;
    }
    // Clicks are offered in turn to the bar, the display and the level, and a return of 1 means
    // taken and ends the search. A modal level bypasses the bar but not the display.
    if (inventory && !CurrentLevelIsModal() && inventory->OnLeftButton(mouse, pressed) == 1) {
        return;
    }
    if (hud && hud->OnLeftButton(mouse, pressed) == 1) {
        return;
    }
    if (currentLevel) {
        currentLevel->OnLeftButton(mouse, pressed);
    }
}

void LevelManager::OnRightButton(Mouse* mouse, int pressed)
{
    if (fading) {
        return;
    }
    if (skipCanvas) {
        skipCanvas->OnRightButton(mouse, pressed);
        return;
    }
    // Same order and same meaning of 1 as for the left button.
    if (inventory && !CurrentLevelIsModal() && inventory->OnRightButton(mouse, pressed) == 1) {
        return;
    }
    if (hud && hud->OnRightButton(mouse, pressed) == 1) {
        return;
    }
    if (currentLevel) {
        currentLevel->OnRightButton(mouse, pressed);
    }
}

void LevelManager::OnKey(int scanCode, int pressed)
{
    if (fading) {
        return;
    }
    // Keys are not consumed: display and level both get them, and the bar gets none. The skip
    // canvas does not hold them back.
    if (hud) {
        hud->OnKey(scanCode, pressed);
    }
    if (currentLevel) {
        currentLevel->OnKey(scanCode, pressed);
    }
}

bool LevelManager::UseItemOnCurrentView(InventoryItem* item, float x, float y)
{
    Level* view = AdventureView(currentLevel);
    // False when no level is current or it is not an Adventure view, which the caller sees the
    // same way as a view that refused the item.
    return view && view->UseItem(item, x, y);
}

void LevelManager::ActivateEntrance(const char* viewName, const char* sceneName)
{
    // The view is looked up by name and need not be the current one; an unknown name or a level of
    // another type does nothing.
    if (Level* view = AdventureView(FindLevel(viewName))) {
        view->ActivateEntrance(sceneName);
    }
}

void LevelManager::HideIndicators(const char* viewName)
{
    if (Level* view = AdventureView(FindLevel(viewName))) {
        view->HideIndicators();
    }
}

void LevelManager::CompleteCurrentScene()
{
    if (currentLevel) {
        // Goes through the same call as a click on the reward, so the level finishes by its own
        // rules.
        currentLevel->OnRewardClicked();
    }
}

bool LevelManager::CurrentLevelIsModal() const
{
    return currentLevel && currentLevel->IsModal();
}

UICanvas* LevelManager::GetHudCanvas()
{
    // Null until the display exists, so callers must check.
    return hud ? hud->GetCanvas() : nullptr;
}
