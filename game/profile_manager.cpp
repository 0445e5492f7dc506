#include "game/profile_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "game/game.h"
#include "game/profile_file_format.h"

using namespace profile_file;

static_assert(ProfileManager::kMaxNameLength == kListNameBytes, "a name fills at most one list record");

namespace {

// Names are C strings of at most kMaxNameLength bytes everywhere: in the list, in the
// profile and in the hash of the file name, so that the three always agree.
std::string PlayerName(const char* name)
{
    if (!name) {
        return std::string();
    }
    return std::string(name, BoundedLength(name, ProfileManager::kMaxNameLength));
}

// Creates every missing folder on the way to path; failures show later as failed saves.
void MakeDirectories(platform::Folders* folders, const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        folders->MakeDirectory(path.substr(0, slash));
    }
    folders->MakeDirectory(path);
}

}  // namespace

void ProfileManager::FindProfilesFolder()
{
    platform::Folders* folders = platform::Get().folders;
    std::string base;
    bool found = false;
    for (platform::KnownFolder known :
         {platform::KnownFolder::AppData, platform::KnownFolder::Documents,
          platform::KnownFolder::LocalAppData, platform::KnownFolder::Home}) {
        if (folders->GetKnownFolder(known, &base) && !base.empty()) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Never the root of the file system.
        base = ".";
    }
    // The environment's folder, a '\' in its name included, is taken as it stands.
    platform::Get().files->AddSystemFolder(base);
    // A fresh account may not have its data folder yet.
    MakeDirectories(folders, base);
    folders->MakeDirectory(base + "/Velmora");
    folders->MakeDirectory(base + "/Velmora/TAVEXO");
    folders->MakeDirectory(base + "/Velmora/TAVEXO/Profiles");
    folder = base + "/Velmora/TAVEXO/Profiles";
}

bool ProfileManager::Init()
{
    FindProfilesFolder();
    LockFolder();
    const bool listed = LoadProfileList();
    readNames = names;
    if (!listed || names.empty()) {
        return false;
    }
    if (currentIndex >= names.size()) {
        currentIndex = static_cast<uint32_t>(names.size() - 1);
    }
    const std::string name = names[currentIndex];
    PlayerFile::Kind found = PlayerFile::Kind::Missing;
    // A file that is there but not this player's to read keeps the player, unsaved.
    if (!LoadCurrent(name, &found) && !currentUnsaved) {
        if (found == PlayerFile::Kind::Missing) {
            Tell(FilePath(folder, GetProfileFileName(name.c_str()), kProfileExtension),
                 "missing: the player named in the list has no file", name + "'s progress was not found");
        }
        currentProfile.reset();
        currentIndex = 0;
    }
    return currentProfile != nullptr;
}

int ProfileManager::CopyNames(std::vector<std::string>* out) const
{
    if (out) {
        *out = names;
    }
    return static_cast<int>(names.size());
}

std::string ProfileManager::GetProfileFileName(const char* playerName)
{
    uint32_t hash = 0;
    for (const char* p = playerName ? playerName : ""; *p; ++p) {
        // Every byte counts as a signed value, whatever the signedness of char.
        hash = hash * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
    }
    return std::to_string(hash & 0x7FFFFFFFu);
}

std::string ProfileManager::PlayerPath(const std::string& name, bool temporary) const
{
    return FilePath(folder, GetProfileFileName(name.c_str()), kProfileExtension, temporary);
}

bool ProfileManager::SaveCurrentProfile()
{
    saveError = 0;
    TakeOver();
    const bool saved = currentProfile && WriteCurrentProfile().IsDone();
    // Those not written when the lock was taken are tried again.
    WriteSetAside();
    // Taken over, or naming a player written only now: a game killed after this save lists
    // what it saved.
    if (listOwed) {
        WriteList();
    }
    TellRefusedWhileHeld();
    return saved;
}

bool ProfileManager::SaveAll()
{
    saveError = 0;
    TakeOver();
    const bool profileSaved = !currentProfile || currentUnsaved || WriteCurrentProfile().IsDone();
    // Those not written when the lock was taken are tried again.
    WriteSetAside();
    const bool listSaved = WriteList().IsDone();
    TellRefusedWhileHeld();
    return listSaved && profileSaved;
}

void ProfileManager::TellRefusedWhileHeld()
{
    // Said again at the save, for the player to know their progress is still not kept; the
    // game shows it once more, when it no longer stands.
    if (refusedWhileHeld &&
        std::find(notices.begin(), notices.end(), std::string(kHeldNotice)) == notices.end()) {
        notices.push_back(kHeldNotice);
    }
    refusedWhileHeld = false;
}

FolderChanges::Result ProfileManager::WriteCurrentProfile()
{
    const std::string name = currentProfile->GetName();
    FolderChanges::Result result;
    if (currentUnsaved) {
        result.outcome = FolderChanges::Outcome::Failed;
        return result;
    }
    // What her file held before is kept first, then a save another run left unfinished,
    // before this one makes her file afresh.
    result = KeepOwedCopies(name);
    if (result.IsDone()) {
        result = KeepUnfinishedSave(name);
    }
    if (!result.IsDone()) {
        NoteRefusedSave(result, name);
        return result;
    }
    return WritePlayer(*currentProfile);
}

FolderChanges::Result ProfileManager::WritePlayer(const Profile& profile)
{
    const std::string name = profile.GetName();
    const std::vector<uint8_t> bytes = profile.ToFileBytes();
    FolderChanges::Result result =
        WriteFile(PlayerPath(name, false), PlayerPath(name, true), bytes, TemporaryUse(name), name);
    NoteRefusedSave(result, name);
    if (result.outcome == FolderChanges::Outcome::Failed && saveError == 0) {
        saveError = result.error;
    }
    // Written, or a file another game saved stands beside her name: the list may name her.
    if (result.IsDone() || result.outcome == FolderChanges::Outcome::Refused) {
        for (auto entry = unwritten.begin(); entry != unwritten.end(); ++entry) {
            if (entry->name == name) {
                unwritten.erase(entry);
                listOwed = true;
                break;
            }
        }
    }
    return result;
}

bool ProfileManager::IsUnwritten(const std::string& name) const
{
    return std::any_of(unwritten.begin(), unwritten.end(),
                       [&](const Unwritten& entry) { return entry.name == name; });
}

void ProfileManager::SetAsideUnwritten()
{
    if (!currentProfile) {
        return;
    }
    for (Unwritten& entry : unwritten) {
        if (entry.name == currentProfile->GetName() && !entry.progress) {
            entry.progress = std::move(currentProfile);
            return;
        }
    }
}

void ProfileManager::WriteSetAside()
{
    // While another game holds the folder they wait, unsaved, as the list that would name them.
    if (heldElsewhere) {
        return;
    }
    for (size_t i = 0; i < unwritten.size();) {
        Unwritten& entry = unwritten[i];
        if (!entry.progress) {
            ++i;
            continue;
        }
        // Her unfinished save is kept as the current player's is; what it tells of her does not
        // make the one playing unsaved.
        const bool unsaved = currentUnsaved;
        const FolderChanges::Result kept = KeepUnfinishedSave(entry.name);
        currentUnsaved = unsaved;
        if (!kept.IsDone()) {
            NoteRefusedSave(kept, entry.name);
            ++i;
            continue;
        }
        // Once her file stands she is no longer among them.
        const size_t before = unwritten.size();
        WritePlayer(*entry.progress);
        i += unwritten.size() == before ? 1 : 0;
    }
}

FolderChanges::Result ProfileManager::WriteList()
{
    // A player whose file this game has yet to write is left out, and the index with her: the
    // one listed before her stands for her, as the start would find no file of hers.
    uint32_t index = currentIndex;
    for (size_t i = 0; i < names.size() && i < currentIndex; ++i) {
        index -= IsUnwritten(names[i]) ? 1 : 0;
    }
    if (currentIndex < names.size() && IsUnwritten(names[currentIndex]) && index > 0) {
        --index;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(kListIndexBytes + names.size() * kListNameBytes);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(index >> (8 * i)));
    }
    for (const std::string& name : names) {
        if (IsUnwritten(name)) {
            continue;
        }
        uint8_t record[kListNameBytes] = {};
        std::memcpy(record, name.data(), name.size() < kListNameBytes ? name.size() : kListNameBytes);
        bytes.insert(bytes.end(), record, record + kListNameBytes);
    }
    // A list that could not be read is not written over.
    FolderChanges::Result result = MoveUnreadableListsAside();
    if (result.IsDone()) {
        result = WriteFile(FilePath(folder, kListBaseName, kListExtension),
                           FilePath(folder, kListBaseName, kListExtension, true), bytes,
                           platform::FileSystem::Temporary::Leftover, "");
    }
    NoteRefusedSave(result, "");
    if (result.outcome == FolderChanges::Outcome::Failed && saveError == 0) {
        saveError = result.error;
    }
    if (result.IsDone()) {
        listOwed = false;
    }
    return result;
}

int ProfileManager::FindName(const std::string& name) const
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ProfileManager::SelectProfile(const char* name)
{
    TakeOver();
    SetAsideUnwritten();
    currentProfile.reset();
    currentUnsaved = false;
    const std::string wanted = PlayerName(name);
    int position = FindName(wanted);
    if (position < 0) {
        return false;
    }
    // A player made here whose file is not written yet goes on from where she was left.
    const auto setAside = std::find_if(unwritten.begin(), unwritten.end(), [&](const Unwritten& entry) {
        return entry.name == wanted && entry.progress;
    });
    const bool loaded = setAside != unwritten.end() || LoadCurrent(wanted);
    if (setAside != unwritten.end()) {
        currentProfile = std::move(setAside->progress);
    }
    // A listed player whose file is gone plays on with a fresh profile: it is the current
    // player now, and the story must not resume the previous player's chapter.
    currentIndex = static_cast<uint32_t>(position);
    Game::GetInstance()->SelectStoryEntryForProfile();
    return loaded;
}

bool ProfileManager::CreateOrSelectProfile(const char* name)
{
    const std::string wanted = PlayerName(name);
    // Selecting a player writes nothing: no earlier failure is told again for it.
    saveError = 0;
    nameRefusal = NameRefusal::None;
    TakeOver();
    if (FindName(wanted) >= 0) {
        return SelectProfile(wanted.c_str());
    }
    // A row of blanks could not be told from an empty one.
    bool visible = false;
    for (char c : wanted) {
        visible = visible || static_cast<unsigned char>(c) > ' ';
    }
    if (!visible) {
        nameRefusal = NameRefusal::Blank;
        return false;
    }
    // A listed player whose file is not written yet has its place all the same.
    const std::string fileName = GetProfileFileName(wanted.c_str());
    for (const std::string& listed : names) {
        if (GetProfileFileName(listed.c_str()) == fileName) {
            nameRefusal = NameRefusal::OtherPlayersFile;
            return false;
        }
    }
    // Nothing a player made is written over: with the list lost, typing one's name again
    // takes the player back as the list would have.
    const PlayerFile file = FindPlayerFile(wanted);
    if (file.kind == PlayerFile::Kind::Unreadable) {
        Report(file.path, "cannot be read (" + file.seen.why + "); kept as it is");
        nameRefusal = NameRefusal::UnreadableFile;
        return false;
    }
    if (file.owner == PlayerFile::Owner::Other) {
        nameRefusal = NameRefusal::OtherPlayersFile;
        return false;
    }
    // What stands at the name is what the new player's saves may replace.
    changes.Remember(PlayerPath(wanted, false), file.atFinal);
    SetAsideUnwritten();
    if (file.kind != PlayerFile::Kind::Missing && file.kind != PlayerFile::Kind::NotAFile) {
        TakeFile(wanted, file);
        names.push_back(wanted);
        currentIndex = static_cast<uint32_t>(names.size() - 1);
        // Only the list is written: the player's file is kept byte for byte.
        const bool listed = WriteList().IsDone();
        TellRefusedWhileHeld();
        Game::GetInstance()->SelectStoryEntryForProfile();
        return listed;
    }
    currentProfile = std::make_unique<Profile>(wanted.c_str());
    currentUnsaved = false;
    // Listed only once her file is written.
    unwritten.push_back({wanted, nullptr});
    const FolderChanges::Result written = WriteCurrentProfile();
    const bool saved = written.IsDone();
    // A player whose file cannot be written plays on unsaved rather than being refused:
    // refused, the name dialog of a folder that cannot be written could never be left.
    names.push_back(wanted);
    currentIndex = static_cast<uint32_t>(names.size() - 1);
    // A write that failed once is tried again before the list is written; one held or refused
    // would be again.
    saveError = 0;
    const bool profileSaved =
        saved || (written.outcome == FolderChanges::Outcome::Failed && !currentUnsaved &&
                  WriteCurrentProfile().IsDone());
    const bool allSaved = WriteList().IsDone() && profileSaved;
    if (refusedWhileHeld) {
        // Made while another game holds the folder: saved once this game is alone.
        refusedWhileHeld = false;
        notices.push_back(wanted + " is not saved yet: another game is saving the players' progress");
    }
    Game::GetInstance()->SelectStoryEntryForProfile();
    return saved || allSaved;
}

bool ProfileManager::DeleteProfile(const char* name)
{
    const std::string wanted = PlayerName(name);
    // The deleted player's last progress is written before it is moved aside.
    saveError = 0;
    TakeOver();
    const bool profileSaved = !currentProfile || currentUnsaved || WriteCurrentProfile().IsDone();
    const int progressError = saveError;
    const int position = FindName(wanted);
    if (position < 0) {
        const bool listed = WriteList().IsDone();
        TellRefusedWhileHeld();
        return listed && profileSaved;
    }
    const std::vector<std::string> listed = names;
    const uint32_t listedIndex = currentIndex;
    names.erase(names.begin() + position);
    // The players behind the deleted one move up; the index follows its player.
    if (static_cast<uint32_t>(position) < currentIndex) {
        --currentIndex;
    }
    // While the list on disk still names the player, their file stays where it is found. Each
    // step goes on from what stands after it, whatever it reported.
    saveError = 0;
    std::string aside;
    std::string why;
    // Why the list naming the player again could not be written, empty when it was.
    std::string unlisted;
    Moved moved = Moved::None;
    const FolderChanges::Result unlisting = WriteList();
    if (!unlisting.IsDone()) {
        why = unlisting.why;
    } else {
        moved = MoveAside(wanted, &aside, &why);
        if (moved == Moved::None) {
            names = listed;
            currentIndex = listedIndex;
            saveError = 0;
            const FolderChanges::Result relisting = WriteList();
            if (!relisting.IsDone()) {
                unlisted = relisting.why;
            }
        }
    }
    // Only the player's progress counts as a save here: the reason a delete failed is its own.
    saveError = progressError;
    refusedWhileHeld = false;
    const std::string file = FilePath(folder, GetProfileFileName(wanted.c_str()), kProfileExtension);
    if (moved == Moved::None) {
        names = listed;
        currentIndex = listedIndex;
        // Told at every try: each is the player's own.
        ReportBadData(file, "not deleted (" + why + "); the player stays in the list");
        if (unlisted.empty()) {
            notices.push_back(wanted + " could not be deleted (" + why + ")");
            return false;
        }
        // The file is where it was, but a start before the next save would not list the player.
        ReportBadData(FilePath(folder, kListBaseName, kListExtension),
                      "could not be written again with " + wanted + " in it (" + unlisted +
                          "); it lacks the player until the next save");
        notices.push_back(wanted + " could not be deleted (" + why +
                          "), and the saved list of players lacks " + wanted +
                          " until the next save (" + unlisted + ")");
        return false;
    }
    // Deleted before her file was written: nothing of hers is kept to be written.
    unwritten.erase(std::remove_if(unwritten.begin(), unwritten.end(),
                                   [&](const Unwritten& entry) { return entry.name == wanted; }),
                    unwritten.end());
    if (moved == Moved::Some) {
        // Neither back nor all aside: the list already lacks the player, and what was moved
        // stays kept; a new player of that name would take back what stayed.
        ReportBadData(file, "deleted, but not all of the player's files could be moved aside (" + why +
                                "); what went stays in " + aside);
        notices.push_back(wanted + " was deleted, but a file of theirs could not be moved aside (" +
                          why + ")");
    }
    if (moved == Moved::All) {
        ReportBadData(file, aside.empty() ? std::string("deleted") : "deleted; the file kept in " + aside);
        notices.push_back(wanted + " was deleted");
    }
    // From now on the player's file place is a new player's of that name. Nothing is lost by
    // it: the page she was deleted from is left only by choosing another player.
    if (currentProfile && wanted == currentProfile->GetName()) {
        currentUnsaved = true;
    }
    return profileSaved;
}

void ProfileManager::Clear()
{
    names.clear();
    unwritten.clear();
    currentProfile.reset();
}
