// The profile manager's hold on its folder: a lock tells a second game at its start, and a
// check before every write keeps each game's saves from going over another's.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/data_report.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"

using namespace profile_file;

namespace {

constexpr const char* kLockFileName = "players.lock";

// Nothing, or something that is no folder, stands at the folder's place: nothing can be saved
// there to be guarded, and the saves tell what stands there.
bool NoFolderThere(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

}  // namespace

std::string ProfileManager::LockFilePath() const
{
    return folder + "/" + kLockFileName;
}

bool ProfileManager::TakeLocks(int* folderError, int* fileError)
{
    // The lock is on the folder itself, so that it leaves no file behind. A folder the player
    // may write but not list cannot be opened to be locked, and some file systems lock files
    // only: there a lock file in the folder is locked instead, and a game that holds the folder
    // takes that file's lock too whenever one is there. The locks only tell a game that starts
    // second; what keeps two games' saves apart is the check before each change, which holds
    // whichever locks each got.
    *folderError = 0;
    *fileError = 0;
    if (folderLock.TakeFolder(folder, false, folderError)) {
        fileLock.TakeLockFileIfThere(LockFilePath(), false, fileError);
    } else if (*folderError != EWOULDBLOCK && !NoFolderThere(*folderError)) {
        fileLock.TakeLockFile(LockFilePath(), false, fileError);
    }
    // Only a lock held by someone else means another game; any other refusal is the file
    // system's or the folder's.
    if (*folderError == EWOULDBLOCK || *fileError == EWOULDBLOCK) {
        folderLock.Release();
        fileLock.Release();
        return false;
    }
    return true;
}

void ProfileManager::LockFolder()
{
    int folderError = 0;
    int fileError = 0;
    if (!TakeLocks(&folderError, &fileError)) {
        heldElsewhere = true;
        Tell(folder, "locked by another game, which saves the players: this game writes nothing here",
             kHeldNotice);
        return;
    }
    if (folderLock.IsHeld() || fileLock.IsHeld() || NoFolderThere(folderError)) {
        return;
    }
    // No lock at all: the saves go on, as a game alone on the folder needs them; a second game
    // started on it is not warned, and the check before each write still keeps either from
    // saving over the other.
    const std::string reason = std::strerror(fileError);
    Tell(folder,
         "cannot be locked (the folder: " + std::string(std::strerror(folderError)) + "; " +
             kLockFileName + ": " + reason +
             "): this game saves here, but a second game on this folder would not be warned at "
             "its start",
         "The players' folder cannot be locked (" + reason +
             "): a second game on it would not be warned at its start");
}

bool ProfileManager::TakeOver()
{
    if (!heldElsewhere) {
        return true;
    }
    int folderError = 0;
    int fileError = 0;
    if (!TakeLocks(&folderError, &fileError)) {
        return false;
    }
    // The other game has gone: this one saves from now on, over nothing but what it read or
    // wrote itself, so whatever the other saved before it went stands.
    heldElsewhere = false;
    Tell(folder, "let go by the other game: this game saves here from now on",
         "The other game has closed: this game's progress is saved from now on");
    GoOnFromTheListThatStands();
    // Whatever comes next writes the list: the players it is to name have their files first.
    WriteSetAside();
    return true;
}

void ProfileManager::GoOnFromTheListThatStands()
{
    // Nothing this game wrote is on disk: the other game's players are kept, one it deleted
    // stays deleted, and those made here while it ran join them.
    const std::vector<std::string> own = names;
    const uint32_t ownIndex = currentIndex;
    if (!LoadProfileList()) {
        names = own;
        currentIndex = ownIndex;
    }
    for (const std::string& name : own) {
        if (std::find(readNames.begin(), readNames.end(), name) == readNames.end() && FindName(name) < 0) {
            names.push_back(name);
        }
    }
    const int playing = currentProfile ? FindName(currentProfile->GetName()) : -1;
    if (playing >= 0) {
        currentIndex = static_cast<uint32_t>(playing);
    }
    listOwed = true;
}

FolderChanges::Result ProfileManager::Change(const std::string& whose,
                                             const std::function<FolderChanges::Result()>& change)
{
    using Outcome = FolderChanges::Outcome;
    if (heldElsewhere) {
        FolderChanges::Result held;
        held.outcome = Outcome::Held;
        held.why = kHeldElsewhere;
        return held;
    }
    FolderChanges::Result result = change();
    if (result.outcome != Outcome::Refused) {
        return result;
    }
    const std::string seen = result.why;
    const std::string what = whose.empty() ? "the saved list of players" : whose + "'s saved progress";
    // One that could not be read may hold what this game left there: told as what was seen.
    result.why = what + (result.unread ? " " + seen : " was changed outside this game");
    std::string message = result.why + ": this game does not save over it";
    message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    // Told on standard error whenever what was seen differs; shown once a start for the file.
    if (Report(result.at, seen + "; this game writes nothing there") &&
        std::find(shownRefusals.begin(), shownRefusals.end(), message) == shownRefusals.end()) {
        shownRefusals.push_back(message);
        notices.push_back(message);
    }
    return result;
}

void ProfileManager::NoteRefusedSave(const FolderChanges::Result& result, const std::string& whose)
{
    if (result.outcome != FolderChanges::Outcome::Held) {
        return;
    }
    // Every save refused is on standard error; the player is told again at the save's end.
    refusedWhileHeld = true;
    ReportBadData(folder, "held by another game, which saves the players: " +
                              (whose.empty() ? std::string("the list of players") : whose + "'s progress") +
                              " not written");
}

FolderChanges::Result ProfileManager::WriteFile(const std::string& path, const std::string& scratch,
                                                const std::vector<uint8_t>& bytes,
                                                platform::FileSystem::Temporary temporary,
                                                const std::string& whose)
{
    // A game never removes the list (one it cannot read goes aside and a new one follows at
    // once): a list gone is written again, the names it held coming back with it.
    return Change(whose, [&] { return changes.Write(path, scratch, bytes, temporary, whose.empty()); });
}

FolderChanges::Result ProfileManager::MoveFile(const std::string& from, const std::string& to,
                                               const std::string& whose)
{
    return Change(whose, [&] { return changes.Move(from, to); });
}

FolderChanges::Result ProfileManager::RemoveFile(const std::string& path, const std::string& whose)
{
    return Change(whose, [&] { return changes.Remove(path); });
}
