/*
 * Queues messages for the player and limits how often they repeat. The posting methods add to one
 * pending list, which TakePending empties from the front, one message a call. One message at a
 * time can be marked as the reason, and a newer reason replaces it while it is still waiting.
 */
#include "game/save_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Told once per pair of folder and error, so the same folder failing for another cause is reported
// again.
void SaveNotice::Note(const std::string& folder, int error)
{
    const std::pair<std::string, int> cause(folder, error);
    if (std::find(told.begin(), told.end(), cause) != told.end()) {
        return;
    }
    told.push_back(cause);
    const char* reason = std::strerror(error);
    std::fprintf(stderr, "Velmora: cannot save the progress in %s: %s\n", folder.c_str(), reason);
    Post(std::string("Your progress could not be saved (") + reason + ")");
}

void SaveNotice::Post(const std::string& message)
{
    if (!message.empty()) {
        pending.push_back(message);
    }
}

void SaveNotice::PostOnce(const std::string& message)
{
    if (std::find(posted.begin(), posted.end(), message) != posted.end()) {
        return;
    }
    posted.push_back(message);
    Post(message);
}

// Queues a message at most twice in all, and not while it is standing or still waiting. Skipped
// calls do not count towards the two.
void SaveNotice::PostTwice(const std::string& message, bool standing)
{
    if (standing || std::find(pending.begin(), pending.end(), message) != pending.end() ||
        std::count(repeated.begin(), repeated.end(), message) >= 2) {
        return;
    }
    repeated.push_back(message);
    Post(message);
}

void SaveNotice::PostReason(const std::string& message)
{
    DropReason();
    if (!message.empty()) {
        reason = message;
        pending.push_back(message);
    }
}

// Goes ahead of what is already waiting. As a reason it first removes the old one.
void SaveNotice::PostFirst(const std::string& message, bool asReason)
{
    if (message.empty()) {
        return;
    }
    if (asReason) {
        DropReason();
        reason = message;
    }
    pending.insert(pending.begin(), message);
}

// A reason already taken is no longer in the list, so the search may find nothing.
void SaveNotice::DropReason()
{
    if (reason.empty()) {
        return;
    }
    const auto waiting = std::find(pending.begin(), pending.end(), reason);
    if (waiting != pending.end()) {
        pending.erase(waiting);
    }
    reason.clear();
}

std::string SaveNotice::TakePending()
{
    if (pending.empty()) {
        return {};
    }
    std::string message = pending.front();
    pending.erase(pending.begin());
    if (message == reason) {
        // Forgotten once taken, so a later DropReason cannot remove an equal message posted since.
        reason.clear();
    }
    return message;
}
