// The players: their names in list order, the current player's profile, the profiles
// folder, and the profile list file that remembers who played last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_lock.h"
#include "game/profile.h"

class ProfileManager {
public:
    // A player's name as the list file holds it; longer names are cut to this.
    static constexpr size_t kMaxNameLength = 11;

    ProfileManager() = default;
    ~ProfileManager() = default;
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Creates the profiles folder, reads the list and loads the current player's profile.
    // True when there is a current profile afterwards. The folder is locked for as long as
    // this manager lives; while another holds it, this one writes nothing there.
    bool Init();

    Profile* GetCurrentProfile() const { return currentProfile.get(); }
    int GetProfileCount() const { return static_cast<int>(names.size()); }
    // Copies the names in list order; returns their number.
    int CopyNames(std::vector<std::string>* out) const;
    // The decimal file name (no folder, no extension) of a player's profile file.
    static std::string GetProfileFileName(const char* playerName);

    // False when the player's file was not written, also for a player who plays unsaved.
    bool SaveCurrentProfile();
    // The current profile, then the list; true when everything that is saved was written.
    bool SaveAll();
    // A listed player whose file is there but cannot be read, or holds another player, plays
    // on unsaved, and that file is never written over; a file that is not whole is read as far
    // as it goes, once its bytes are kept beside it under a name no reader takes.
    bool SelectProfile(const char* name);
    // The current player's progress is not written: their file is not theirs to write, or
    // they were deleted.
    bool IsCurrentUnsaved() const { return currentUnsaved; }
    // Why CreateOrSelectProfile refused a name, None when it did not.
    enum class NameRefusal { None, OtherPlayersFile, DamagedFile, UnreadableFile, Blank };

    // A new player whose file cannot be written is still made current, unsaved, and false
    // is returned: the player plays on and every later save tries again. A name whose file
    // is there already brings that player back into the list with their progress, the file
    // left as it is; a file of another player or a damaged one refuses the name (false,
    // nothing changed, GetNameRefusal tells why). A name with no visible character is refused.
    // A temporary file cut short with no final file beside it is replaced by the new player.
    bool CreateOrSelectProfile(const char* name);
    NameRefusal GetNameRefusal() const { return nameRefusal; }
    // The player's files are moved out of the way of a new player of that name, under a name
    // no reader takes; a deleted current player stays current, unsaved.
    bool DeleteProfile(const char* name);
    bool LoadProfileList();
    void Clear();

    const std::string& GetFolder() const { return folder; }
    uint32_t GetCurrentIndex() const { return currentIndex; }
    // Why the last save, creation or deletion could not write a file: the system's reason
    // (an errno value) of the first write that failed, 0 when every file was written.
    int GetSaveError() const { return saveError; }
    // What was wrong with a player's files, for the player, in the order found; each is on
    // standard error already. Empty when none waits.
    std::vector<std::string> TakeNotices();

private:
    void FindProfilesFolder();
    void LockFolder();
    int FindName(const std::string& name) const;
    // Each keeps the reason of the first failed write of the operation in saveError.
    bool WriteCurrentProfile();
    bool WriteList();
    // The bytes of the file where the named player's file goes, empty when there is none,
    // or why the name cannot have that place.
    NameRefusal ReadPlayerFile(const std::string& name, std::vector<uint8_t>* bytes) const;
    // Makes the named player current with what their file holds. False when there is no file
    // or it is not this player's to read; currentUnsaved says whether it must be kept as it is.
    bool LoadCurrent(const std::string& name);
    // A standard-error line naming the file, and the player's message waiting for the Game.
    void Tell(const std::string& file, const std::string& problem, const std::string& message);
    // "<folder>/<fileName>_<label>[n].upf": the first that is free or already holds bytes.
    std::string SidePath(const std::string& fileName, const char* label,
                         const std::vector<uint8_t>* bytes) const;
    // The path of a copy of a damaged file's bytes, or empty with why it could not be kept.
    std::string KeepDamagedCopy(const std::string& fileName, const std::vector<uint8_t>& bytes,
                                std::string* why);
    void MoveAside(const std::string& name);

    std::vector<std::string> names;
    uint32_t currentIndex = 0;
    std::unique_ptr<Profile> currentProfile;
    std::string folder;
    int saveError = 0;
    NameRefusal nameRefusal = NameRefusal::None;
    bool currentUnsaved = false;
    std::vector<std::string> notices;
    platform::FileLock folderLock;
    // Another game holds the folder's lock: nothing is written there by this one.
    bool heldElsewhere = false;
};
