// What the game tells the player on a banner: failed saves, the profile manager's notices and
// the dialogs' refusals, one at a time, in the order they came.
#include <string>

#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"

void Game::NoteSaveResult()
{
    if (!profileManager) {
        return;
    }
    if (profileManager->GetSaveError() != 0) {
        saveNotice.Note(profileManager->GetFolder(), profileManager->GetSaveError());
    }
    for (const std::string& told : profileManager->TakeNotices()) {
        // Told at the start and at every refused save while another game holds the folder:
        // the player reads it once more after the start's has gone.
        if (told == ProfileManager::kHeldNotice) {
            saveNotice.PostTwice(told, noticeBanner.IsShowing(told));
        } else {
            saveNotice.Post(told);
        }
    }
}

void Game::PostNoticeOnce(const std::string& message)
{
    saveNotice.PostOnce(message);
}

void Game::PostDialogReason(const std::string& message)
{
    saveNotice.PostReason(message);
}

void Game::GetBannerCanvases(UICanvas** canvas, UICanvas** beside)
{
    *canvas = nullptr;
    *beside = nullptr;
    if (mainMenu) {
        *canvas = mainMenu->GetCanvas();
    } else if (GameHud* hud = levelManager ? levelManager->GetHud() : nullptr) {
        *canvas = hud->GetCanvas();
        // A scene with a canvas of its own (the match scene's) puts its banners there, at the
        // same place as the display's.
        Level* level = levelManager->GetCurrentLevel();
        *beside = level ? level->GetCanvas() : nullptr;
    }
}

void Game::FindNoticePlace(UICanvas** canvas, UICanvas** beside)
{
    GetBannerCanvases(canvas, beside);
    // Not where the player cannot read a message yet: under the cover that fades the menu in,
    // behind the loading screen or a chapter's intro movie.
    const bool hidden = mainMenu ? mainMenu->GetCoverAlpha() > 0.0f
                                 : !levelManager || !levelManager->IsActive() ||
                                       levelManager->IsLoading() ||
                                       levelManager->IsIntroPlaying();
    if (hidden) {
        *canvas = nullptr;
        *beside = nullptr;
    }
}

void Game::ShowSaveNotice(float f)
{
    UICanvas* canvas = nullptr;
    UICanvas* beside = nullptr;
    FindNoticePlace(&canvas, &beside);
    const bool reasonsHold = mainMenu && mainMenu->IsNewPlayerOpen();
    if (!reasonsHold) {
        saveNotice.DropReason();
    }
    // A banner beside the place is made way for after the chapter's update, where it comes up.
    noticeBanner.Update(canvas, saveNotice, reasonsHold, f);
}

void Game::MakeWayForLevelBanners()
{
    UICanvas* canvas = nullptr;
    UICanvas* beside = nullptr;
    FindNoticePlace(&canvas, &beside);
    noticeBanner.MakeWay(canvas, beside);
}
