// What the player is told when the progress cannot be saved: once per cause (the same folder
// for the same reason), however often the save fails, while play goes on.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SaveNotice {
public:
    // A banner of the heads-up display or the menu holds it about ten seconds.
    static constexpr float kShowDuration = 3.0f;

    // A save into folder failed for the system's reason error (an errno value). A cause not
    // told before goes on standard error at once, naming the folder and the reason, and its
    // message waits to be shown.
    void Note(const std::string& folder, int error);
    bool IsPending() const { return !pending.empty(); }
    // The message waiting, then none; empty when none waits.
    std::string TakePending();

private:
    std::vector<std::pair<std::string, int>> told;
    std::string pending;
};
