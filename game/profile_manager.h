// The players: their names in list order, the current player's profile, the profiles
// folder, and the profile list file that remembers who played last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_lock.h"
#include "game/folder_changes.h"
#include "game/profile.h"

class ProfileManager {
public:
    // A player's name as the list file holds it; longer names are cut to this.
    static constexpr size_t kMaxNameLength = 11;
    // Told at the start, and again at saves refused, while another game holds the folder.
    static constexpr const char* kHeldNotice =
        "Another game is saving the players' progress: this game is not saved";

    ProfileManager() = default;
    ~ProfileManager() = default;
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Creates the profiles folder, reads the list and loads the current player's profile.
    // True when there is a current profile afterwards. The folder is locked for as long as
    // this manager lives; found held by another, this one writes nothing there until it can
    // take the lock itself, which it tries before each change. Where no lock can be had at
    // all, the saves go on and the player is told once. Whatever the locks, nothing is written
    // over a file that is not as this game last read or wrote it.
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
    enum class NameRefusal { None, OtherPlayersFile, UnreadableFile, Blank };

    // A new player whose file cannot be written is still made current, unsaved, and false
    // is returned: the player plays on and every later save tries again. A name whose file
    // is there already brings that player back into the list as a listed player's file is
    // read, the file left as it is; a file of another player, or one that cannot be read,
    // refuses the name (false, nothing changed, GetNameRefusal tells why). A name with no
    // visible character is refused.
    bool CreateOrSelectProfile(const char* name);
    NameRefusal GetNameRefusal() const { return nameRefusal; }
    // The player's files are moved out of the way of a new player of that name, under a name
    // no reader takes, and the delete is told; a deleted current player stays current, never
    // saved again, until another is chosen. When a file cannot be moved the delete is refused
    // (false, the reason told) and the list stays as it was; a list that cannot be written back
    // then is told to lack the player until the next save.
    bool DeleteProfile(const char* name);
    // A list file that is there but cannot be read is never written over: it is moved aside,
    // under a name no reader takes, before a new list is written.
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
    // One reading of a player's file: what stands there, whose it is and whether it is whole.
    // Every use of a player's file acts on this verdict.
    struct PlayerFile {
        enum class Kind { Missing, NotAFile, Unreadable, Empty, Damaged, Whole };
        Kind kind = Kind::Missing;
        // As spelled on disk.
        std::string path;
        // What stands there: the bytes, or why they cannot be read.
        FolderChanges::Seen seen;
        // Whose name the bytes hold; unknown when they end before it.
        enum class Owner { Unknown, Player, Other };
        Owner owner = Owner::Unknown;
        // Read from the temporary file.
        bool temporary = false;
        // What stands at the final name: what a save of the player replaces.
        FolderChanges::Seen atFinal;
        // The player's copies not taken and not whole, that a save would replace or remove:
        // each one's path and bytes, kept beside first.
        struct PassedOver {
            std::string path;
            std::vector<uint8_t> bytes;
        };
        std::vector<PassedOver> passedOver;
    };

    void FindProfilesFolder();
    // Takes the folder's lock, or its lock file's, at the start.
    void LockFolder();
    // The locks as LockFolder takes them: false while another game holds either.
    bool TakeLocks(int* folderError, int* fileError);
    // A game that found the folder held tries the locks again as each operation starts, never
    // within one: once it has them it goes on from the list that stands. True once it may
    // change the folder.
    bool TakeOver();
    // The list on disk, as the other game left it, with the players this game added to the
    // one it read at its start.
    void GoOnFromTheListThatStands();
    // A player this game made whose file it has yet to write.
    bool IsUnwritten(const std::string& name) const;
    // The current player, when she is one of those, keeps her progress while another plays.
    void SetAsideUnwritten();
    // Writes those not playing now; the list follows where it names one more.
    void WriteSetAside();
    // The one way anything in the folder is changed: Held while another game holds it; a
    // refusal of the check told for whose file it is (empty for the list), the why made the
    // player's words.
    FolderChanges::Result Change(const std::string& whose,
                                 const std::function<FolderChanges::Result()>& change);
    FolderChanges::Result WriteFile(const std::string& path, const std::string& scratch,
                                    const std::vector<uint8_t>& bytes,
                                    platform::FileSystem::Temporary temporary, const std::string& whose);
    FolderChanges::Result MoveFile(const std::string& from, const std::string& to,
                                   const std::string& whose);
    FolderChanges::Result RemoveFile(const std::string& path, const std::string& whose);
    std::string LockFilePath() const;
    // The player's final or temporary file as the saves name it.
    std::string PlayerPath(const std::string& name, bool temporary) const;
    int FindName(const std::string& name) const;
    // Each keeps the reason of the first failed write of the operation in saveError.
    FolderChanges::Result WriteCurrentProfile();
    // The player's file, from what she holds; her unfinished save is the caller's to keep first.
    FolderChanges::Result WritePlayer(const Profile& profile);
    FolderChanges::Result WriteList();
    // The player's final file, or the temporary one.
    PlayerFile ReadPlayerFile(const std::string& name, bool temporary) const;
    // The file the reader takes: the final one, else the temporary one; a final file that is
    // not whole gives way to the player's own whole file under the temporary name, or to a cut
    // one there holding more whole fields.
    PlayerFile FindPlayerFile(const std::string& name) const;
    // What the player's save may do with the file at their temporary name.
    platform::FileSystem::Temporary TemporaryUse(const std::string& name) const;
    // Makes the named player current with what their file holds. False when nothing was read
    // or it is not this player's to read; currentUnsaved says whether it must be kept as it is.
    bool LoadCurrent(const std::string& name, PlayerFile::Kind* found = nullptr);
    // The current player, made of a file that is theirs: a damaged one is kept beside first.
    void TakeFile(const std::string& name, const PlayerFile& file);
    // Keeps the bytes of a save that did not end, at the scratch name no reader takes, beside,
    // so that no later save removes them unkept. Not done while they stand unkept.
    FolderChanges::Result KeepUnfinishedSave(const std::string& name);
    // Copies the current player's damaged bytes that another game's lock kept from being
    // copied; not done while one is still owed, and her file is not written till then.
    FolderChanges::Result KeepOwedCopies(const std::string& name);
    // A save refused while another game holds the folder: on standard error at once, and
    // told the player by TellRefusedWhileHeld once the save is over.
    void NoteRefusedSave(const FolderChanges::Result& result, const std::string& whose);
    void TellRefusedWhileHeld();
    // A standard-error line naming the file, once a start; with a message, it waits for the
    // Game. False when it was told already.
    bool Report(const std::string& file, const std::string& problem);
    void Tell(const std::string& file, const std::string& problem, const std::string& message);
    // "<folder>/<baseName>_<label>[n]<extension>": the first name nothing stands at, or one
    // holding these bytes already; empty when the hundred are taken.
    std::string SidePath(const std::string& baseName, const char* label, const char* extension,
                         const std::vector<uint8_t>* bytes) const;
    // Keeps a damaged file's bytes in a copy beside it; copy gets its path.
    FolderChanges::Result KeepDamagedCopy(const std::string& name, const std::vector<uint8_t>& bytes,
                                          std::string* copy);
    // How a delete's moves ended.
    enum class Moved { All, None, Some };
    // Moves the player's files out of the way, all or none where a step fails (Some where one
    // that went cannot come back); why gets the reason of the step that failed, aside where
    // the one the reader takes went.
    Moved MoveAside(const std::string& name, std::string* aside, std::string* why);
    // A list file that could not be read goes out of the way before a list is written.
    FolderChanges::Result MoveUnreadableListsAside();

    std::vector<std::string> names;
    uint32_t currentIndex = 0;
    std::unique_ptr<Profile> currentProfile;
    std::string folder;
    int saveError = 0;
    NameRefusal nameRefusal = NameRefusal::None;
    bool currentUnsaved = false;
    std::vector<std::string> notices;
    platform::FileLock folderLock;
    // The lock file in the folder: it holds where the folder cannot be opened to be locked.
    platform::FileLock fileLock;
    // Another game holds the folder's lock: nothing is written there by this one.
    bool heldElsewhere = false;
    // A change was refused for that since the last save told it.
    bool refusedWhileHeld = false;
    // The names of the list read at the start.
    std::vector<std::string> readNames;
    // Players this game made whose file it has not written: the list names none of them, as
    // a start would find no file beside the name. Those not playing keep their progress here.
    struct Unwritten {
        std::string name;
        std::unique_ptr<Profile> progress;
    };
    std::vector<Unwritten> unwritten;
    // The list on disk lacks what this game's list holds: the next save writes it.
    bool listOwed = false;
    // What this game last read or left at each file it changes.
    FolderChanges changes;
    // The current player's damaged bytes still to be copied beside her file, and where they
    // were read: the first save this game may make keeps them.
    struct OwedCopy {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    std::vector<OwedCopy> owedCopies;
    // The refusals of the check shown to the player.
    std::vector<std::string> shownRefusals;
    // Why nothing is written while another game holds the lock.
    static constexpr const char* kHeldElsewhere = "another game is saving the players";
    // What was told on standard error this start.
    std::vector<std::string> told;
    // List files found that could not be read, still in their place, as the saves name them.
    std::vector<std::string> unreadableLists;
};
