// The profile manager's hold on its folder: one game at a time saves there.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "game/profile_file_format.h"
#include "game/profile_manager.h"

using namespace profile_file;

namespace {

constexpr const char* kLockFileName = "players.lock";
constexpr const char* kHeldNotice = "Another game is saving the players' progress: this game is not saved";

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

void ProfileManager::LockFolder(bool replaced)
{
    // Two games saving into one folder would each write their own state over the other's. The
    // lock is on the folder itself, so that it leaves no file behind. A folder the player may
    // write but not list cannot be opened to be locked, and some file systems lock files only:
    // there a lock file in the folder is locked instead, and a game that holds the folder takes
    // that file's lock too whenever one is there. Each save takes what is missing again, so
    // two games whose folder changed between their starts never both write: the one that
    // finds the other's lock writes nothing from then on.
    int folderError = 0;
    int fileError = 0;
    if (!folderLock.IsHeld()) {
        folderLock.TakeFolder(folder, false, &folderError);
    }
    if (!fileLock.IsHeld()) {
        if (folderLock.IsHeld()) {
            fileLock.TakeFileIfThere(LockFilePath(), false, &fileError);
        } else if (folderError != EWOULDBLOCK && !NoFolderThere(folderError)) {
            fileLock.TakeFile(LockFilePath(), false, &fileError);
        }
    }
    // Only a lock held by someone else means another game; any other refusal is the file
    // system's or the folder's.
    if (folderError == EWOULDBLOCK || fileError == EWOULDBLOCK) {
        heldElsewhere = true;
        folderLock.Release();
        fileLock.Release();
        Tell(folder,
             replaced ? "replaced while this game ran, and the folder there now is locked by another "
                        "game, which saves the players: this game writes nothing here"
                      : "locked by another game, which saves the players: this game writes nothing here",
             kHeldNotice);
        return;
    }
    if (folderLock.IsHeld() || fileLock.IsHeld() || NoFolderThere(folderError)) {
        return;
    }
    // No lock at all: the saves go on, as a game alone on the folder needs them, and the player
    // knows that a second game could write over them.
    const std::string reason = std::strerror(fileError);
    Tell(folder,
         "cannot be locked (the folder: " + std::string(std::strerror(folderError)) + "; " +
             kLockFileName + ": " + reason +
             "): this game saves here, but a second game on this folder would not be kept out",
         "The players' folder cannot be locked (" + reason +
             "): a second game open at once could save over this one");
}

bool ProfileManager::SavedIntoSince(const platform::OpenFolder& lockedFolder) const
{
    if (!lockedFolder.IsOpen()) {
        // Nothing to compare with: taken as saved into.
        return true;
    }
    std::vector<std::string> names;
    for (bool temporary : {false, true}) {
        names.push_back(FilePath("", kListBaseName, kListExtension, temporary));
        if (currentProfile) {
            names.push_back(FilePath("", GetProfileFileName(currentProfile->GetName()),
                                     kProfileExtension, temporary));
        }
    }
    for (const std::string& name : names) {
        std::vector<uint8_t> locked;
        std::vector<uint8_t> there;
        const int lockedError = lockedFolder.Read(name, &locked);
        if (platform::ReadFileBytes(FilePath(folder, name, ""), &there) != lockedError ||
            locked != there) {
            return true;
        }
    }
    return false;
}

bool ProfileManager::MayWrite()
{
    if (heldElsewhere) {
        return false;
    }
    // The locks hold what the path named when they were taken. A folder put in its place since
    // (a copy put back) is free for a second game to lock: it is locked before it is written.
    const bool replaced = (folderLock.IsHeld() && !folderLock.IsAt(folder)) ||
                          (fileLock.IsHeld() && !fileLock.IsAt(LockFilePath()));
    if (!replaced) {
        if (!folderLock.IsHeld() || !fileLock.IsHeld()) {
            LockFolder(false);
        }
        return !heldElsewhere;
    }
    // With no folder there yet the saves fail and tell it; the lock is kept for the one put
    // there later.
    if (!platform::IsFolder(folder)) {
        return true;
    }
    const platform::OpenFolder moved = folderLock.KeepOpen();
    folderLock.Release();
    fileLock.Release();
    LockFolder(true);
    // A free copy is taken on only while what this game writes there is as the locked folder
    // holds it: a second game may have saved there and left since, and its saves stand.
    if (!heldElsewhere) {
        if (SavedIntoSince(moved)) {
            heldElsewhere = true;
            folderLock.Release();
            fileLock.Release();
            Tell(folder,
                 "replaced while this game ran, and saved into since by another game: this game "
                 "writes nothing here",
                 "The players' folder was replaced and another game saved there: this game is not saved");
        } else {
            Report(folder, "replaced while this game ran; this game saves into the folder there now");
        }
    }
    return !heldElsewhere;
}
