// The profile manager's reading of a player's files: whose a file is, whether it is whole,
// and the copies kept beside a file before it may be written over or when its player goes.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"

using namespace profile_file;

namespace {

// Copies kept of one file; past this many the file is kept as it is instead.
constexpr int kMaxSideFiles = 100;

}  // namespace

bool ProfileManager::Report(const std::string& file, const std::string& problem)
{
    const std::string line = file + ": " + problem;
    if (std::find(told.begin(), told.end(), line) != told.end()) {
        return false;
    }
    told.push_back(line);
    ReportBadData(file, problem);
    return true;
}

void ProfileManager::Tell(const std::string& file, const std::string& problem,
                          const std::string& message)
{
    if (Report(file, problem)) {
        notices.push_back(message);
    }
}

std::vector<std::string> ProfileManager::TakeNotices()
{
    std::vector<std::string> taken;
    taken.swap(notices);
    return taken;
}

FolderChanges::Result ProfileManager::KeepDamagedCopy(const std::string& name,
                                                      const std::vector<uint8_t>& bytes,
                                                      std::string* copy)
{
    const std::string fileName = GetProfileFileName(name.c_str());
    *copy = SidePath(fileName, "damaged", kProfileExtension, &bytes);
    FolderChanges::Result result;
    if (copy->empty()) {
        result.outcome = FolderChanges::Outcome::Failed;
        result.why = "too many copies";
        return result;
    }
    // A copy found holding these bytes was kept by an earlier start.
    if (FolderChanges::Look(*copy).kind == FolderChanges::Seen::Kind::File) {
        return result;
    }
    return WriteFile(*copy, FilePath(folder, fileName + "_damaged", kProfileExtension, true), bytes,
                     platform::FileSystem::Temporary::Leftover, name);
}

std::string ProfileManager::SidePath(const std::string& baseName, const char* label,
                                     const char* extension, const std::vector<uint8_t>* bytes) const
{
    platform::FileSystem* files = platform::Get().files;
    for (int n = 1; n <= kMaxSideFiles; ++n) {
        const std::string base = baseName + "_" + label + (n > 1 ? std::to_string(n) : "");
        const std::string path = FilePath(folder, base, extension);
        // A folder or a FIFO at a name is passed over like a file.
        if (!platform::Get().folders->HasEntry(files->Resolve(path))) {
            return path;
        }
        // The same bytes kept once already are not kept again.
        if (bytes && FolderChanges::Look(path) == FolderChanges::Seen::File(*bytes)) {
            return path;
        }
    }
    return {};
}

ProfileManager::PlayerFile ProfileManager::ReadPlayerFile(const std::string& name,
                                                          bool temporary) const
{
    using Kind = PlayerFile::Kind;
    using Seen = FolderChanges::Seen;
    PlayerFile file;
    file.temporary = temporary;
    file.path = platform::Get().files->Resolve(PlayerPath(name, temporary));
    file.seen = FolderChanges::Look(PlayerPath(name, temporary));
    switch (file.seen.kind) {
    case Seen::Kind::Missing:
        file.kind = Kind::Missing;
        return file;
    case Seen::Kind::NotAFile:
        file.kind = Kind::NotAFile;
        return file;
    case Seen::Kind::Unreadable:
        file.kind = Kind::Unreadable;
        return file;
    case Seen::Kind::File:
        break;
    }
    const std::vector<uint8_t>& bytes = file.seen.bytes;
    char owner[Profile::kNameSize] = {};
    if (Profile::ReadFileOwner(bytes.data(), bytes.size(), owner)) {
        file.owner = name == owner ? PlayerFile::Owner::Player : PlayerFile::Owner::Other;
    }
    if (bytes.empty()) {
        file.kind = Kind::Empty;
    } else {
        file.kind = Profile::IsWholeFile(bytes.data(), bytes.size()) ? Kind::Whole : Kind::Damaged;
    }
    return file;
}

ProfileManager::PlayerFile ProfileManager::FindPlayerFile(const std::string& name) const
{
    using Kind = PlayerFile::Kind;
    PlayerFile final = ReadPlayerFile(name, false);
    FolderChanges::Seen atFinal = final.seen;
    PlayerFile temporary;
    if (final.kind != Kind::Unreadable) {
        temporary = ReadPlayerFile(name, true);
    }
    // A cut copy under the temporary name that is not taken goes at the next save: its bytes
    // are kept first. A file too short to name its player is theirs.
    const bool keepTemporary =
        temporary.kind == Kind::Damaged && temporary.owner != PlayerFile::Owner::Other;
    PlayerFile taken;
    if (final.kind == Kind::Whole || final.kind == Kind::Unreadable) {
        taken = std::move(final);
    } else if (final.kind == Kind::Empty || final.kind == Kind::Damaged) {
        // A save stopped before its rename, and the final file damaged since, leaves the
        // player's whole progress under the temporary name; of two cut copies the one holding
        // more whole fields goes further, and an empty final file holds nothing. Another
        // player's final file is not passed over.
        const bool own = temporary.owner == PlayerFile::Owner::Player &&
                         final.owner != PlayerFile::Owner::Other;
        const bool further =
            temporary.kind == Kind::Damaged &&
            (final.kind == Kind::Empty ||
             Profile::CountWholeFields(temporary.seen.bytes.data(), temporary.seen.bytes.size()) >
                 Profile::CountWholeFields(final.seen.bytes.data(), final.seen.bytes.size()));
        if (own && (temporary.kind == Kind::Whole || further)) {
            taken = std::move(temporary);
            taken.passedOver.push_back({final.path, std::move(final.seen.bytes)});
        } else {
            taken = std::move(final);
        }
    } else if (temporary.kind != Kind::Missing && temporary.kind != Kind::NotAFile) {
        // The reader takes the temporary file when no file stands at the final name.
        taken = std::move(temporary);
    } else {
        taken = final.kind == Kind::NotAFile || temporary.kind == Kind::Missing ? std::move(final)
                                                                                : std::move(temporary);
    }
    if (keepTemporary && !taken.temporary) {
        taken.passedOver.push_back({temporary.path, temporary.seen.bytes});
    }
    taken.atFinal = std::move(atFinal);
    return taken;
}

platform::FileSystem::Temporary ProfileManager::TemporaryUse(const std::string& name) const
{
    using Temporary = platform::FileSystem::Temporary;
    // Another player's bytes under that name are not this player's save to write over.
    if (ReadPlayerFile(name, true).owner == PlayerFile::Owner::Other) {
        return Temporary::Kept;
    }
    // The copy the reader takes stays until the final name holds the new file.
    return FindPlayerFile(name).temporary ? Temporary::ReadersCopy : Temporary::Leftover;
}

void ProfileManager::TakeFile(const std::string& name, const PlayerFile& file)
{
    currentProfile = std::make_unique<Profile>(name.c_str());
    currentUnsaved = false;
    owedCopies.clear();
    // What the copies passed over held stays on disk once a save replaces them.
    const bool whole = file.kind == PlayerFile::Kind::Whole;
    const std::string read =
        "read from " + file.path + (whole ? ", the whole copy of its last save" : " instead");
    for (const PlayerFile::PassedOver& passed : file.passedOver) {
        if (passed.bytes.empty()) {
            Report(passed.path, "empty; " + read);
            continue;
        }
        std::string copy;
        const FolderChanges::Result kept = KeepDamagedCopy(name, passed.bytes, &copy);
        if (kept.outcome == FolderChanges::Outcome::Held) {
            owedCopies.push_back({passed.path, passed.bytes});
            Report(passed.path, "damaged: not a whole player file; its bytes are copied at the "
                                "first save this game may make; " + read);
        } else if (!kept.IsDone()) {
            currentUnsaved = true;
            Tell(passed.path,
                 "damaged: not a whole player file; no copy could be kept (" + kept.why +
                     "), so it is kept as it is; " + read + ", the player plays unsaved",
                 name + "'s progress is damaged and could not be copied: this game is not saved");
        } else {
            Report(passed.path,
                   "damaged: not a whole player file; its bytes kept in " + copy + "; " + read);
        }
    }
    if (file.kind == PlayerFile::Kind::Damaged) {
        // Read as far as it goes; what it held stays on disk whatever the saves write.
        std::string copy;
        const FolderChanges::Result kept = KeepDamagedCopy(name, file.seen.bytes, &copy);
        if (kept.outcome == FolderChanges::Outcome::Held) {
            owedCopies.push_back({file.path, file.seen.bytes});
            Tell(file.path,
                 "damaged: not a whole player file; read as far as it goes, its bytes copied at "
                 "the first save this game may make",
                 name + "'s progress was damaged: what could be read goes on, the rest is kept");
        } else if (!kept.IsDone()) {
            currentUnsaved = true;
            Tell(file.path,
                 "damaged: not a whole player file; no copy could be kept (" + kept.why +
                     "), so it is kept as it is and the player plays unsaved",
                 name + "'s progress is damaged and could not be copied: this game is not saved");
        } else {
            Tell(file.path,
                 "damaged: not a whole player file; read as far as it goes, its bytes kept in " + copy,
                 name + "'s progress was damaged: what could be read goes on, the rest is kept");
        }
    } else if (file.kind == PlayerFile::Kind::Empty) {
        Tell(file.path, "empty: the player starts afresh",
             name + "'s progress was lost: the file was empty");
    }
    currentProfile->ReadFileBytes(file.seen.bytes.data(), file.seen.bytes.size());
    KeepUnfinishedSave(name);
}

FolderChanges::Result ProfileManager::KeepOwedCopies(const std::string& name)
{
    while (!owedCopies.empty()) {
        const OwedCopy& owed = owedCopies.front();
        std::string copy;
        FolderChanges::Result kept = KeepDamagedCopy(name, owed.bytes, &copy);
        if (kept.outcome == FolderChanges::Outcome::Held) {
            return kept;
        }
        if (!kept.IsDone()) {
            currentUnsaved = true;
            Tell(owed.path,
                 "damaged: not a whole player file; no copy could be kept (" + kept.why +
                     "), so it is kept as it is and the player plays unsaved",
                 name + "'s progress is damaged and could not be copied: this game is not saved");
            owedCopies.clear();
            return kept;
        }
        Report(owed.path, "damaged: not a whole player file; its bytes kept in " + copy);
        owedCopies.erase(owedCopies.begin());
    }
    return {};
}

FolderChanges::Result ProfileManager::KeepUnfinishedSave(const std::string& name)
{
    const std::string path = PlayerPath(name, true) + platform::FileSystem::kScratchSuffix;
    FolderChanges::Seen seen = FolderChanges::Look(path);
    if (seen.kind != FolderChanges::Seen::Kind::File) {
        return {};
    }
    // A save of this player would make the file afresh under that name; the bytes there are
    // of one that did not end, never read, and may be the only copy of its progress.
    const std::string shown = platform::Get().files->Resolve(path);
    const std::vector<uint8_t> bytes = seen.bytes;
    changes.Remember(path, std::move(seen));
    std::string copy;
    if (!bytes.empty()) {
        FolderChanges::Result kept = KeepDamagedCopy(name, bytes, &copy);
        // While another game holds the folder they are kept at the first save this game makes.
        if (kept.outcome == FolderChanges::Outcome::Held) {
            return kept;
        }
        if (!kept.IsDone()) {
            currentUnsaved = true;
            Tell(shown,
                 "left by a save that did not end; no copy could be kept (" + kept.why +
                     "), so it is kept as it is and the player plays unsaved",
                 name + "'s unfinished save could not be copied: this game is not saved");
            return kept;
        }
    }
    // Kept, or nothing to keep: a save may make the file afresh.
    if (RemoveFile(path, name).IsDone()) {
        Report(shown, "left by a save that did not end; " +
                          (bytes.empty() ? std::string("it holds nothing") : "its bytes kept in " + copy) +
                          ", and removed");
    }
    return {};
}

bool ProfileManager::LoadCurrent(const std::string& name, PlayerFile::Kind* found)
{
    const PlayerFile file = FindPlayerFile(name);
    // The player's saves replace what stands at the final name now, and nothing else.
    changes.Remember(PlayerPath(name, false), file.atFinal);
    if (found) {
        *found = file.kind;
    }
    currentProfile = std::make_unique<Profile>(name.c_str());
    currentUnsaved = false;
    switch (file.kind) {
    case PlayerFile::Kind::Missing:
        KeepUnfinishedSave(name);
        return false;
    case PlayerFile::Kind::NotAFile:
        Tell(file.path, "not a regular file (a folder, a FIFO or a device); nothing is read from it",
             name + "'s progress cannot be read: something that is not a file has its place");
        return false;
    case PlayerFile::Kind::Unreadable:
        currentUnsaved = true;
        Tell(file.path, "cannot be read (" + file.seen.why + "); kept as it is, the player plays unsaved",
             name + "'s progress cannot be read (" + file.seen.why + "): this game is not saved");
        return false;
    default:
        break;
    }
    if (file.owner == PlayerFile::Owner::Other) {
        currentUnsaved = true;
        Tell(file.path, "holds another player; kept as it is, the player plays unsaved",
             name + "'s file holds another player: this game is not saved");
        return false;
    }
    TakeFile(name, file);
    return true;
}

ProfileManager::Moved ProfileManager::MoveAside(const std::string& name, std::string* aside,
                                                std::string* why)
{
    using Kind = PlayerFile::Kind;
    const std::string fileName = GetProfileFileName(name.c_str());
    std::vector<std::string> paths;
    for (bool temporary : {false, true}) {
        const PlayerFile file = ReadPlayerFile(name, temporary);
        // A file too short to name its player is this player's, as the start takes it too.
        if (file.kind == Kind::Missing || file.kind == Kind::NotAFile ||
            file.owner == PlayerFile::Owner::Other) {
            continue;
        }
        const std::string path = PlayerPath(name, temporary);
        // The final file goes as this game last read or wrote it; the temporary one, which
        // only a save that did not end leaves, as it is read now.
        if (temporary || !changes.IsRecorded(path)) {
            changes.Remember(path, file.seen);
        }
        paths.push_back(path);
    }
    // A save that did not end left its bytes there: a new player's save would make that file
    // afresh.
    const std::string scratch = PlayerPath(name, true) + platform::FileSystem::kScratchSuffix;
    FolderChanges::Seen left = FolderChanges::Look(scratch);
    if (left.kind == FolderChanges::Seen::Kind::File) {
        changes.Remember(scratch, std::move(left));
        paths.push_back(scratch);
    }
    std::vector<std::pair<std::string, std::string>> moved;
    for (const std::string& path : paths) {
        const std::string to = SidePath(fileName, "deleted", kProfileExtension, nullptr);
        FolderChanges::Result result;
        if (to.empty()) {
            result.outcome = FolderChanges::Outcome::Failed;
            result.why = "too many copies";
        } else {
            result = MoveFile(path, to, name);
        }
        if (!result.IsDone()) {
            *why = result.why;
            // All or none: what went aside comes back.
            for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
                if (!MoveFile(back->second, back->first, name).IsDone()) {
                    return Moved::Some;
                }
            }
            aside->clear();
            return Moved::None;
        }
        if (moved.empty()) {
            *aside = to;
        }
        moved.emplace_back(path, to);
    }
    return Moved::All;
}

FolderChanges::Result ProfileManager::MoveUnreadableListsAside()
{
    FolderChanges::Result result;
    while (!unreadableLists.empty()) {
        const std::string path = unreadableLists.front();
        const std::string shown = platform::Get().files->Resolve(path);
        if (FolderChanges::Look(path).kind != FolderChanges::Seen::Kind::Missing) {
            const std::string aside = SidePath(kListBaseName, "unreadable", kListExtension, nullptr);
            if (aside.empty()) {
                result.outcome = FolderChanges::Outcome::Failed;
                result.error = EEXIST;
                result.why = std::strerror(EEXIST);
                return result;
            }
            // Only what was found unreadable goes aside: a list another game wrote since stays.
            result = MoveFile(path, aside, "");
            if (!result.IsDone()) {
                return result;
            }
            Report(shown, "moved to " + aside + " before a new list is written");
        }
        unreadableLists.erase(unreadableLists.begin());
    }
    return result;
}

bool ProfileManager::LoadProfileList()
{
    platform::FileSystem* files = platform::Get().files;
    std::vector<uint8_t> bytes;
    std::string path;
    std::string why;
    bool toldNow = false;
    bool read = false;
    for (bool temporary : {false, true}) {
        const std::string list = FilePath(folder, kListBaseName, kListExtension, temporary);
        path = files->Resolve(list);
        FolderChanges::Seen seen = FolderChanges::Look(list);
        if (seen.kind == FolderChanges::Seen::Kind::File) {
            bytes = seen.bytes;
            read = true;
        } else if (seen.kind == FolderChanges::Seen::Kind::Unreadable) {
            // It may hold every name the player would choose from: it is never written over.
            if (std::find(unreadableLists.begin(), unreadableLists.end(), list) == unreadableLists.end()) {
                unreadableLists.push_back(list);
            }
            why = seen.why;
            toldNow = Report(path, "cannot be read (" + why + "); kept, never written over") || toldNow;
        }
        // The list this game goes on from is what its saves may replace; one that could not be
        // read goes aside only as it was found.
        if (!temporary || seen.kind == FolderChanges::Seen::Kind::Unreadable) {
            changes.Remember(list, std::move(seen));
        }
        if (read) {
            break;
        }
    }
    if (toldNow) {
        notices.push_back("The list of players cannot be read (" + why + "): it is kept, " +
                          (read ? "the names come from its last save" : "type your name again to go on"));
    }
    if (!read) {
        return false;
    }
    names.clear();
    if (bytes.size() < kListIndexBytes) {
        Tell(path, bytes.empty() ? "empty: no player is listed" : "damaged: cut short before its first name",
             "The list of players was lost: type your name again to go on");
        return true;
    }
    currentIndex = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                   static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    // Trailing bytes shorter than a record are not a name.
    const uint32_t listedIndex = currentIndex;
    uint32_t record = 0;
    for (size_t pos = kListIndexBytes; bytes.size() - pos >= kListNameBytes;
         pos += kListNameBytes, ++record) {
        const char* text = reinterpret_cast<const char*>(bytes.data() + pos);
        std::string name(text, BoundedLength(text, kListNameBytes));
        // Two rows of one name share one file: deleting either would take it from the other.
        const int first = FindName(name);
        if (record == listedIndex) {
            currentIndex = static_cast<uint32_t>(first >= 0 ? first : static_cast<int>(names.size()));
        }
        if (first >= 0) {
            Report(path, "lists " + name + " more than once; the player is listed once");
            continue;
        }
        names.push_back(std::move(name));
    }
    if ((bytes.size() - kListIndexBytes) % kListNameBytes != 0) {
        Tell(path, "damaged: its last name is cut short and not read",
             "A name in the list of players was cut short: type it again to go on");
    }
    return true;
}
