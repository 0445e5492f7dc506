// The players: their names in list order, the current player's profile, the profiles
// folder, and the profile list file that remembers who played last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // True when there is a current profile afterwards.
    bool Init();

    Profile* GetCurrentProfile() const { return currentProfile.get(); }
    int GetProfileCount() const { return static_cast<int>(names.size()); }
    // Copies the names in list order; returns their number.
    int CopyNames(std::vector<std::string>* out) const;
    // The decimal file name (no folder, no extension) of a player's profile file.
    static std::string GetProfileFileName(const char* playerName);

    bool SaveCurrentProfile();
    // The current profile, then the list; true when everything was written.
    bool SaveAll();
    bool SelectProfile(const char* name);
    // Why CreateOrSelectProfile refused a name, None when it did not.
    enum class NameRefusal { None, OtherPlayersFile, DamagedFile };

    // A new player whose file cannot be written is still made current, unsaved, and false
    // is returned: the player plays on and every later save tries again. A name whose file
    // is there already brings that player back into the list with their progress, the file
    // left as it is; a file of another player or a damaged one refuses the name (false,
    // nothing changed, GetNameRefusal tells why).
    bool CreateOrSelectProfile(const char* name);
    NameRefusal GetNameRefusal() const { return nameRefusal; }
    bool DeleteProfile(const char* name);
    bool LoadProfileList();
    void Clear();

    const std::string& GetFolder() const { return folder; }
    uint32_t GetCurrentIndex() const { return currentIndex; }
    // Why the last save, creation or deletion could not write a file: the system's reason
    // (an errno value) of the first write that failed, 0 when every file was written.
    int GetSaveError() const { return saveError; }

private:
    void FindProfilesFolder();
    int FindName(const std::string& name) const;
    // Each keeps the reason of the first failed write of the operation in saveError.
    bool WriteCurrentProfile();
    bool WriteList();
    // The bytes of the file where the named player's file goes, empty when there is none,
    // or why the name cannot have that place.
    NameRefusal ReadPlayerFile(const std::string& name, std::vector<uint8_t>* bytes) const;

    std::vector<std::string> names;
    uint32_t currentIndex = 0;
    std::unique_ptr<Profile> currentProfile;
    std::string folder;
    int saveError = 0;
    NameRefusal nameRefusal = NameRefusal::None;
};
