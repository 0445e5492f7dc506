// The hidden-object scene's windows on the heads-up display's canvas, its hint, and its end:
// the reward, the log and the way back.
#include <cstring>
#include <memory>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "game/profile.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/collect/level_collect.h"
#include "scenes/current_level.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/welldone_flourish.h"

namespace {

// The action is null in these fixed layouts; WithAction supplies the handler when the window is
// opened.
constexpr WindowButton kIntroCloseButton{321, 433, 158, 60, "Close", "MEDIUM", nullptr};
constexpr WindowText kHintText{470, 480, 605, 640};
constexpr WindowButton kHintCloseButton{412, 550, 200, 60, "Close", "MEDIUM", nullptr};
constexpr WindowButton kEndCloseButton{412, 540, 200, 60, "Close", "MEDIUM", nullptr};
constexpr WindowText kOutroText{212, 250, 600, 200};
constexpr WindowText kNoOutroPlace{350, 280, 650, 200};

// A 256 by 256 square centred on x 512; the hint picture is fitted to it whatever the object's own
// size.
constexpr float kHintX0 = 384.0f;
constexpr float kHintY0 = 200.0f;
constexpr float kHintX1 = 640.0f;
constexpr float kHintY1 = 456.0f;

// 512 by 384 pixels, centred across the 1024-pixel screen.
constexpr float kRewardX0 = 256.0f;
constexpr float kRewardY0 = 256.0f;
constexpr float kRewardX1 = 768.0f;
constexpr float kRewardY1 = 640.0f;

UICanvas* HudCanvas()
{
    ChapterHost* manager = GetGameSeam().GetChapter();
    return manager ? manager->GetHudCanvas() : nullptr;
}

Inventory* ChapterInventory()
{
    ChapterHost* manager = GetGameSeam().GetChapter();
    return manager ? manager->GetInventory() : nullptr;
}

// False when there is no inventory or no such item, so a scene's end that depends on an item then
// changes nothing.
bool ItemIn(Inventory* inventory, const char* itemId, InventoryItemState state)
{
    InventoryItem* item = inventory ? inventory->FindItem(itemId) : nullptr;
    return item && item->GetState() == state;
}

// Scenes whose end moves the world on further, by what the player carries.
void FinishSpecialScene(const char* sceneName, ChapterHost* manager, Inventory* inventory)
{
    using S = InventoryItemState;
    // The chapter's links and the inventory are told of the same change together, so that both go
    // on naming the same scene.
    const auto retarget = [&](const char* from, const char* to) {
        manager->RetargetLinks(from, to);
        if (inventory) {
            inventory->RenameScene(from, to);
        }
    };
    // The caller has already picked up the reward and gone to the back scene, so the item states
    // are read after that pickup, and a GoToLevel here comes on top of the return just made. The
    // conditions differ: Hook2 must be in the bar, the Machete may be in the bar or used, the
    // SledgeHammer must be used, and WatchTowerTwo moves on whatever the player carries.
    if (std::strcmp(sceneName, "SittingRoom1") == 0) {
        if (ItemIn(inventory, "Hook2", S::InBar)) {
            retarget("C1L6V1", "C1L6V2");
        }
    } else if (std::strcmp(sceneName, "HouseFrontOne") == 0) {
        if (ItemIn(inventory, "Machete", S::InBar) || ItemIn(inventory, "Machete", S::Used)) {
            retarget("C1L6V1", "C1L6V2");
            manager->GoToLevel("C1L6V2", "", TransitionMode::Immediate);
        }
    } else if (std::strcmp(sceneName, "DeckOne") == 0) {
        if (ItemIn(inventory, "SledgeHammer", S::Used)) {
            retarget("C3L4V2", "C3L4V3");
        }
    } else if (std::strcmp(sceneName, "WatchTowerTwo") == 0) {
        manager->GoToLevel("C6DiaryPage", "", TransitionMode::Fade);
    }
}

}  // namespace

// Does not look for a window that is already open. Its ids would be overwritten and CloseWindow
// could no longer reach it, so the callers check IsOpen first.
void LevelCollect::OpenWindow(WindowKind kind, const WindowBox& box, const WindowButton* buttons,
                              int buttonCount, const WindowText* place, const char* text)
{
    TakeWindow(kind, OpenSceneWindow(HudCanvas(), box, buttons, buttonCount, place, text));
}

// The ids and the kind change together: after a failed open the kind is None, so IsModal does not
// report a window that is not there and no close button's action applies.
void LevelCollect::TakeWindow(WindowKind kind, const SceneWindowIds& ids)
{
    window = ids;
    windowKind = window.IsOpen() ? kind : WindowKind::None;
}

void LevelCollect::CloseWindow()
{
    CloseSceneWindow(HudCanvas(), window);
    windowKind = WindowKind::None;
}

// A scene without an intro text gets no window and can be played at once.
void LevelCollect::ShowIntroWindow()
{
    if (window.IsOpen() || introText[0] == '\0') {
        return;
    }
    const WindowButton close = WithAction(kIntroCloseButton, OnIntroCloseButton);
    OpenWindow(WindowKind::Intro, kDialogWindow, &close, 1, &kIntroText, introText);
}

void LevelCollect::CloseIntroWindow()
{
    CloseWindow();
}

// Any open window keeps the pause menu from opening, the end window included, because the scene
// holds the ids of one window at a time.
void LevelCollect::OpenPauseMenu()
{
    if (window.IsOpen()) {
        return;
    }
    TakeWindow(WindowKind::Pause, OpenPauseWindow(HudCanvas(), PauseWindowSize::FullScreen,
                                                  OnResumeGameButton, OnQuitToMainMenuButton));
}

void LevelCollect::ClosePauseMenu()
{
    CloseWindow();
}

void LevelCollect::RequestHint()
{
    if (window.IsOpen()) {
        return;
    }
    // The first active object in list order, so asking again shows the same one until it is taken.
    const LevelObject* first = nullptr;
    for (const LevelObject& object : objects) {
        if (object.active) {
            first = &object;
            break;
        }
    }
    if (!first) {
        return;
    }
    const WindowButton close = WithAction(kHintCloseButton, OnHintCloseButton);
    OpenWindow(WindowKind::Hint, kWideWindow, &close, 1, &kHintText, first->displayName);
    // The picture is added once the window is known to be open: the Close button that leads to its
    // removal belongs to that window, and without it the picture would stay on the scene.
    if (!window.IsOpen()) {
        return;
    }
    hintTextId = window.text;
    if (Layer* hint = FindGroupLayer(name, kHintLayerName)) {
        // The object's own texture coordinates are used on the hint layer, so the hint picture
        // must be laid out like the objects' picture.
        hintSprite = hint->AddSprite(kHintX0, kHintY0, kHintX1, kHintY1, first->u0, first->v0,
                                     first->u1, first->v1, 0.0f);
    }
}

// The recharge starts again when the window closes, not when the hint is asked for, so the time
// spent looking at it does not count towards the next one.
void LevelCollect::CloseHintWindow()
{
    if (Layer* hint = FindGroupLayer(name, kHintLayerName)) {
        hint->RemoveAllSprites();
    }
    hintSprite = -1;
    CloseWindow();
    hintTextId = 0;
    ChapterHost* manager = GetGameSeam().GetChapter();
    if (GameHud* hud = manager ? manager->GetHud() : nullptr) {
        hud->RestartHintRecharge();
    }
}

void LevelCollect::ShowEndWindow()
{
    // Once completed the scene may stay current while the chapter ends: its end is not
    // offered a second time.
    if (window.IsOpen() || completed) {
        return;
    }
    const WindowButton close = WithAction(kEndCloseButton, OnEndCloseButton);
    const bool outro = outroText[0] != '\0';
    OpenWindow(WindowKind::End, kWideWindow, &close, 1, outro ? &kOutroText : &kNoOutroPlace,
               outro ? outroText : kNoOutroText);
    // When the window cannot be opened neither the flourish nor the reward is shown. The scene is
    // still not completed, so the next Update with everything found tries again.
    if (!window.IsOpen()) {
        return;
    }
    ShowWelldone(animations, ChapterLayers::kGroup, kCollectWelldone, &welldoneSound);
    Inventory* inventory = ChapterInventory();
    // A reward the inventory does not know is passed over: the window then stands alone, and its
    // Close still completes the scene.
    if (InventoryItem* reward = inventory ? inventory->FindItem(rewardItem) : nullptr) {
        reward->SetState(InventoryItemState::InScene);
        reward->SetRect(kRewardX0, kRewardY0, kRewardX1, kRewardY1, 0.0f);
        reward->Show();
    }
}

// The reward is picked up before the change of scene, because FinishSpecialScene reads the item
// states afterwards. The completed flag is set before GoToLevel, so whatever runs on the way out
// already finds the scene finished and cannot complete it again. A missing profile, inventory or
// reward skips its own step and the rest goes on.
void LevelCollect::CompleteScene()
{
    // The end window's Close and a click on the reward can both arrive: the reward is
    // given, the completion logged and the way back taken once.
    if (completed) {
        return;
    }
    Profile* profile = GetGameSeam().GetCurrentProfile();
    if (profile) {
        profile->LogSceneCompleted(name, backScene);
    }
    Inventory* inventory = ChapterInventory();
    if (InventoryItem* reward = inventory ? inventory->FindItem(rewardItem) : nullptr) {
        if (profile) {
            profile->LogItemFound(reward->GetItemId());
        }
        inventory->PickUpItem(reward);
    }
    CloseWindow();
    completed = true;
    ChapterHost* manager = GetGameSeam().GetChapter();
    if (backScene[0] != '\0' && manager) {
        if (Level* view = manager->FindLevel(backScene)) {
            view->RetireEntrance(name);
        }
        manager->GoToLevel(backScene, "", TransitionMode::Immediate);
        FinishSpecialScene(name, manager, inventory);
    }
    // This runs with or without a back scene, so the flourish and its sound, both begun by
    // ShowEndWindow, also end when the level stays current.
    animations.Clear();
    ClearWelldone(ChapterLayers::kGroup);
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    outroText[0] = '\0';
}

// Every scene's windows share the display's canvas, and an intro window stays open while
// other levels are current: a button acts only on a window of its own kind, so that another
// scene's leftover Close cannot take away the window the current one has open.
void LevelCollect::OnIntroCloseButton()
{
    LevelCollect* scene = CurrentLevelOf<LevelCollect>();
    if (scene && scene->windowKind == WindowKind::Intro) {
        scene->CloseIntroWindow();
    }
}

void LevelCollect::OnResumeGameButton()
{
    LevelCollect* scene = CurrentLevelOf<LevelCollect>();
    if (scene && scene->windowKind == WindowKind::Pause) {
        scene->ClosePauseMenu();
    }
}

// The pause window is closed before the main menu takes over, so the level does not stay modal
// with a kind of Pause.
void LevelCollect::OnQuitToMainMenuButton()
{
    if (LevelCollect* scene = CurrentLevelOf<LevelCollect>()) {
        if (scene->windowKind == WindowKind::Pause) {
            scene->ClosePauseMenu();
        }
        ChapterLayers::ShowHolUI(false);
        GetGameSeam().ReturnToMainMenu();
    }
}

void LevelCollect::OnHintCloseButton()
{
    LevelCollect* scene = CurrentLevelOf<LevelCollect>();
    if (scene && scene->windowKind == WindowKind::Hint) {
        scene->CloseHintWindow();
    }
}

void LevelCollect::OnEndCloseButton()
{
    LevelCollect* scene = CurrentLevelOf<LevelCollect>();
    if (scene && scene->windowKind == WindowKind::End) {
        scene->CompleteScene();
    }
}
