// What the player is told when the progress cannot be saved: once per cause (the same folder
// for the same reason), however often the save fails, while play goes on. Other messages for
// the player (a chapter that could not start) wait here too, to be shown the same way.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SaveNotice {
public:
    // A banner's duration in the canvas's units, not seconds: a banner of the heads-up display
    // or the menu given it stands at full alpha for about nine seconds and is gone after ten.
    static constexpr float kShowDuration = 3.0f;

    // A save into folder failed for the system's reason error (an errno value). A cause not
    // told before goes on standard error at once, naming the folder and the reason, and its
    // message waits to be shown.
    void Note(const std::string& folder, int error);
    // A message already told on standard error, to be shown after those waiting.
    void Post(const std::string& message);
    // Post, but only the first time this message comes in a run.
    void PostOnce(const std::string& message);
    // A message that comes again while its cause lasts: shown the first time and once more
    // after that, when it no longer stands before the player (standing: a banner shows it).
    void PostTwice(const std::string& message, bool standing);
    // Why a dialog refused what the player just tried: it waits like the others, behind those
    // before it. A newer reason takes the place of one still waiting, so a try made again
    // before the reason was shown is told once.
    void PostReason(const std::string& message);
    // The dialog has closed: a reason still waiting no longer holds and is not shown.
    void DropReason();
    bool IsPending() const { return !pending.empty(); }
    // The message TakePending gives next is a dialog's reason.
    bool IsReasonNext() const { return !pending.empty() && !reason.empty() && pending.front() == reason; }
    // A message taken away unread goes back before those waiting, a reason as a reason.
    void PostFirst(const std::string& message, bool asReason);
    // The first message waiting, then the next; empty when none waits.
    std::string TakePending();

private:
    std::vector<std::pair<std::string, int>> told;
    std::vector<std::string> pending;
    std::vector<std::string> posted;
    // The messages PostTwice has posted, once for each time.
    std::vector<std::string> repeated;
    // The reason waiting among pending, empty when none waits.
    std::string reason;
};
