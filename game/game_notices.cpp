// What the game tells the player on a banner: failed saves, the profile manager's notices and
// the dialogs' refusals, one at a time, in the order they came.
#include <string>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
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

void Game::ShowSaveNotice()
{
    UICanvas* canvas = nullptr;
    if (mainMenu) {
        // The cover that fades the menu in would hide the first seconds of it.
        canvas = mainMenu->GetCoverAlpha() <= 0.0f ? mainMenu->GetCanvas() : nullptr;
    } else if (levelManager && levelManager->IsActive() && !levelManager->IsLoading() &&
               !levelManager->IsIntroPlaying() && levelManager->GetHud()) {
        canvas = levelManager->GetHud()->GetCanvas();
    }
    KeepCutBannerShowing(canvas);
    if (!mainMenu || !mainMenu->IsNewPlayerOpen()) {
        saveNotice.DropReason();
    }
    // Banners share one place: each waits until the one before has faded.
    if (!canvas || !saveNotice.IsPending() || canvas->IsShowingBanner()) {
        return;
    }
    const bool reason = saveNotice.IsReasonNext();
    const std::string text = saveNotice.TakePending();
    const int id = canvas->AddTimedMessage(text.c_str(), SaveNotice::kShowDuration);
    if (id > 0) {
        shownBanner = ShownBanner{canvas, id, text, reason, UIMessage::kTimedTargetPerDuration * SaveNotice::kShowDuration};
    }
}

void Game::KeepCutBannerShowing(UICanvas* canvas)
{
    if (!shownBanner.canvas || !canvas) {
        return;
    }
    // The canvas the banner went on is looked into only while it is the one shown: another
    // may have taken its place, and the old one be gone.
    if (shownBanner.canvas == canvas) {
        const UIElement* element = canvas->FindElement(shownBanner.id);
        if (element && element->GetType() == UIElementType::Message &&
            !element->IsMarkedForRemoval()) {
            const auto* message = static_cast<const UIMessage*>(element);
            shownBanner.level = message->IsRising() ? message->GetTarget() : message->GetLevel();
            if (!canvas->IsShowingBanner(shownBanner.id)) {
                return;
            }
            // The place's own banner (a puzzle's, a view's) came up over it: it makes way.
            canvas->RemoveElement(shownBanner.id);
        }
    }
    const ShownBanner cut = shownBanner;
    shownBanner = ShownBanner{};
    // Gone by itself once faded; a page rebuilt, the menu left or another banner come while it
    // still stood at full alpha took it away unread: it goes on where the player now looks, for
    // the time it had left, or waits its turn.
    if (cut.level < 1.0f) {
        return;
    }
    if (cut.reason && (!mainMenu || !mainMenu->IsNewPlayerOpen())) {
        return;
    }
    if (canvas->IsShowingBanner()) {
        saveNotice.PostFirst(cut.text, cut.reason);
        return;
    }
    const int id =
        canvas->AddTimedMessage(cut.text.c_str(), cut.level / UIMessage::kTimedTargetPerDuration);
    if (id > 0) {
        shownBanner = ShownBanner{canvas, id, cut.text, cut.reason, cut.level};
    }
}
