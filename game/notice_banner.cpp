#include "game/notice_banner.h"

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "game/save_notice.h"

namespace {

bool BannerUp(const UICanvas* canvas, int exceptId = 0)
{
    return canvas && canvas->IsShowingBanner(exceptId);
}

}  // namespace

void NoticeBanner::Update(UICanvas* place, SaveNotice& notice, bool reasonsHold, float dt)
{
    if (!place) {
        return;
    }
    KeepShowing(place, notice, reasonsHold);
    if (shown.canvas != 0) {
        waited = 0.0f;
        return;
    }
    if (!notice.IsPending()) {
        waited = 0.0f;
        place->HoldStandingBanners(false);
        return;
    }
    // Banners share one place: a message waits until those that fade have gone; those that
    // stay for the whole visit make way once it has waited a while, so none waits for ever.
    if (BannerUp(place)) {
        waited += dt;
        if (place->IsShowingTimedBanner() || waited < kStandingWait) {
            return;
        }
        place->HoldStandingBanners(true);
    }
    const bool reason = notice.IsReasonNext();
    const std::string text = notice.TakePending();
    PutUp(place, text, reason, UIMessage::kTimedTargetPerDuration * SaveNotice::kShowDuration);
}

void NoticeBanner::MakeWay(UICanvas* place, UICanvas* beside)
{
    if (!place || shown.canvas != place->GetSerial() ||
        (!BannerUp(place, shown.id) && !BannerUp(beside))) {
        return;
    }
    UIElement* element = place->FindElement(shown.id);
    if (element && element->GetType() == UIElementType::Message) {
        // Removed only at the canvas's next update, after the frame is drawn: not drawn now.
        static_cast<UIMessage*>(element)->SetHeld(true);
        place->RemoveElement(shown.id);
    }
}

void NoticeBanner::KeepShowing(UICanvas* place, SaveNotice& notice, bool reasonsHold)
{
    if (shown.canvas == 0) {
        return;
    }
    // Looked into only while its canvas is the place: another may have taken its place, and
    // the old one be gone, its memory given to a canvas whose ids name other elements.
    if (shown.canvas == place->GetSerial()) {
        const UIElement* element = place->FindElement(shown.id);
        if (element && element->GetType() == UIElementType::Message &&
            !element->IsMarkedForRemoval()) {
            const auto* message = static_cast<const UIMessage*>(element);
            shown.level = message->IsRising() ? message->GetTarget() : message->GetLevel();
            if (!BannerUp(place, shown.id)) {
                return;
            }
            // The place's own banner (a puzzle's, a view's intro, a hidden-object scene's
            // quote) came up over it: it makes way.
            place->RemoveElement(shown.id);
        }
    }
    Shown cut = shown;
    shown = Shown{};
    // Gone by itself once faded; a page rebuilt, the place left or another banner come while
    // it still stood at full alpha took it away unread.
    if (cut.level < 1.0f || (cut.reason && !reasonsHold)) {
        return;
    }
    // Carried to another screen (the menu left for a chapter, a chapter for the menu), it was
    // out of sight all through the loading screen or a movie between: its time begins again
    // there, rather than the moment it had left, which is over before it is read again.
    if (cut.canvas != place->GetSerial()) {
        cut.level = UIMessage::kTimedTargetPerDuration * SaveNotice::kShowDuration;
    }
    if (BannerUp(place)) {
        notice.PostFirst(cut.text, cut.reason);
        return;
    }
    PutUp(place, cut.text, cut.reason, cut.level);
}

void NoticeBanner::PutUp(UICanvas* place, const std::string& text, bool reason, float level)
{
    const int id =
        place->AddTimedMessage(text.c_str(), level / UIMessage::kTimedTargetPerDuration);
    if (id > 0) {
        shown = Shown{place->GetSerial(), id, text, reason, level};
    }
}
