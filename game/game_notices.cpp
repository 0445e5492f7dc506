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
        saveNotice.Post(told);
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

void Game::FindNoticePlace(UICanvas** canvas, UICanvas** beside)
{
    *canvas = nullptr;
    *beside = nullptr;
    if (mainMenu) {
        // The cover that fades the menu in would hide the first seconds of it.
        *canvas = mainMenu->GetCoverAlpha() <= 0.0f ? mainMenu->GetCanvas() : nullptr;
    } else if (levelManager && levelManager->IsActive() && !levelManager->IsLoading() &&
               !levelManager->IsIntroPlaying() && levelManager->GetHud()) {
        *canvas = levelManager->GetHud()->GetCanvas();
        // A scene with a canvas of its own (the match scene's) puts its banners there, at the
        // same place as the display's.
        Level* level = levelManager->GetCurrentLevel();
        *beside = level ? level->GetCanvas() : nullptr;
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
    noticeBanner.Update(canvas, beside, saveNotice, reasonsHold, f);
}

void Game::MakeWayForLevelBanners()
{
    UICanvas* canvas = nullptr;
    UICanvas* beside = nullptr;
    FindNoticePlace(&canvas, &beside);
    noticeBanner.MakeWay(canvas, beside);
}
