// The profile manager's reading of a player's files: whose a file is, whether it is whole,
// and the copies kept beside a file before it may be written over or when its player goes.
#include <cerrno>
#include <cstring>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"

using namespace profile_file;

namespace {

// Copies kept of one player's file; past this many the file is kept as it is instead.
constexpr int kMaxSideFiles = 100;

// The system's reason a file that is there could not be read; a file too large to take has
// none of its own.
std::string ReadFailure(int error)
{
    return error != 0 ? std::strerror(error) : "too large or cut short while read";
}

}  // namespace

void ProfileManager::Tell(const std::string& file, const std::string& problem,
                          const std::string& message)
{
    ReportBadData(file, problem);
    notices.push_back(message);
}

std::vector<std::string> ProfileManager::TakeNotices()
{
    std::vector<std::string> taken;
    taken.swap(notices);
    return taken;
}

std::string ProfileManager::KeepDamagedCopy(const std::string& fileName,
                                            const std::vector<uint8_t>& bytes, std::string* why)
{
    if (heldElsewhere) {
        *why = "another game is saving the players";
        return {};
    }
    const std::string copy = SidePath(fileName, "damaged", &bytes);
    if (copy.empty()) {
        *why = "too many copies";
        return {};
    }
    platform::FileSystem* files = platform::Get().files;
    // A copy found holding these bytes was kept by an earlier start.
    if (files->IsRegularFile(copy)) {
        return copy;
    }
    int error = 0;
    const std::string scratch = FilePath(folder, fileName + "_damaged", kProfileExtension, true);
    if (!files->WriteFileAtomically(copy, scratch, bytes.data(), bytes.size(), &error)) {
        *why = std::strerror(error);
        return {};
    }
    return copy;
}

std::string ProfileManager::SidePath(const std::string& fileName, const char* label,
                                     const std::vector<uint8_t>* bytes) const
{
    platform::FileSystem* files = platform::Get().files;
    for (int n = 1; n <= kMaxSideFiles; ++n) {
        const std::string base = fileName + "_" + label + (n > 1 ? std::to_string(n) : "");
        const std::string path = FilePath(folder, base, kProfileExtension);
        if (!files->IsRegularFile(path)) {
            return path;
        }
        // The same bytes kept once already are not kept again.
        std::vector<uint8_t> held;
        if (bytes && files->ReadWholeFile(path, &held) && held == *bytes) {
            return path;
        }
    }
    return {};
}

bool ProfileManager::LoadCurrent(const std::string& name)
{
    currentProfile = std::make_unique<Profile>(name.c_str());
    currentUnsaved = false;
    platform::FileSystem* files = platform::Get().files;
    const std::string fileName = GetProfileFileName(name.c_str());
    // The reader takes the temporary file when the final one is missing.
    for (bool temporary : {false, true}) {
        const std::string path = FilePath(folder, fileName, kProfileExtension, temporary);
        if (!files->IsRegularFile(path)) {
            continue;
        }
        std::vector<uint8_t> bytes;
        errno = 0;
        if (!files->ReadWholeFile(path, &bytes)) {
            const std::string why = ReadFailure(errno);
            currentUnsaved = true;
            Tell(path, "cannot be read (" + why + "); kept as it is, the player plays unsaved",
                 name + "'s progress cannot be read (" + why + "): this game is not saved");
            return false;
        }
        char owner[Profile::kNameSize] = {};
        const bool whole = Profile::ReadFileOwner(bytes.data(), bytes.size(), owner);
        if (whole && name != owner) {
            currentUnsaved = true;
            Tell(path, "holds another player; kept as it is, the player plays unsaved",
                 name + "'s file holds another player: this game is not saved");
            return false;
        }
        if (!whole && !bytes.empty()) {
            // Read as far as it goes; what it held stays on disk whatever the saves write.
            std::string why;
            const std::string copy = KeepDamagedCopy(fileName, bytes, &why);
            if (copy.empty()) {
                currentUnsaved = true;
                Tell(path, "damaged: not a whole player file; no copy could be kept (" + why +
                               "), so it is kept as it is and the player plays unsaved",
                     name + "'s progress is damaged and could not be copied: this game is not saved");
            } else {
                Tell(path, "damaged: not a whole player file; read as far as it goes, its bytes kept in " +
                               copy,
                     name + "'s progress was damaged: what could be read goes on, the rest is kept");
            }
        } else if (bytes.empty()) {
            Tell(path, "empty: the player starts afresh",
                 name + "'s progress was lost: the file was empty");
        }
        currentProfile->ReadFileBytes(bytes.data(), bytes.size());
        return true;
    }
    return false;
}

ProfileManager::NameRefusal ProfileManager::ReadPlayerFile(const std::string& name,
                                                          std::vector<uint8_t>* bytes) const
{
    bytes->clear();
    const std::string fileName = GetProfileFileName(name.c_str());
    // A listed player whose file is not written yet has its place all the same.
    for (const std::string& listed : names) {
        if (listed != name && GetProfileFileName(listed.c_str()) == fileName) {
            return NameRefusal::OtherPlayersFile;
        }
    }
    platform::FileSystem* files = platform::Get().files;
    // The reader falls back to the temporary file, so a save cut short holds the place too.
    for (bool temporary : {false, true}) {
        const std::string path = FilePath(folder, fileName, kProfileExtension, temporary);
        if (!files->IsRegularFile(path)) {
            continue;
        }
        errno = 0;
        if (!files->ReadWholeFile(path, bytes)) {
            ReportBadData(path, "cannot be read (" + ReadFailure(errno) + "); kept as it is");
            bytes->clear();
            return NameRefusal::UnreadableFile;
        }
        char owner[Profile::kNameSize] = {};
        if (!Profile::ReadFileOwner(bytes->data(), bytes->size(), owner)) {
            bytes->clear();
            // With no final file, a temporary one cut short is a first save that never
            // finished: it holds nothing a player made.
            if (temporary) {
                ReportBadData(path, "a first save cut short; replaced by the new player");
                return NameRefusal::None;
            }
            ReportBadData(path, "damaged: not a whole player file; kept as it is");
            return NameRefusal::DamagedFile;
        }
        if (name != owner) {
            bytes->clear();
            return NameRefusal::OtherPlayersFile;
        }
        return NameRefusal::None;
    }
    return NameRefusal::None;
}

void ProfileManager::MoveAside(const std::string& name)
{
    if (heldElsewhere) {
        return;
    }
    platform::FileSystem* files = platform::Get().files;
    const std::string fileName = GetProfileFileName(name.c_str());
    bool moved = false;
    for (bool temporary : {false, true}) {
        const std::string path = FilePath(folder, fileName, kProfileExtension, temporary);
        if (!files->IsRegularFile(path)) {
            continue;
        }
        // Another player's file in that place stays theirs.
        std::vector<uint8_t> bytes;
        char owner[Profile::kNameSize] = {};
        if (files->ReadWholeFile(path, &bytes) &&
            Profile::ReadFileOwner(bytes.data(), bytes.size(), owner) && name != owner) {
            continue;
        }
        const std::string aside = SidePath(fileName, "deleted", nullptr);
        if (aside.empty() || !files->Rename(path, aside)) {
            if (saveError == 0) {
                saveError = aside.empty() ? EEXIST : errno;
            }
            continue;
        }
        moved = true;
    }
    if (moved) {
        files->SyncDirectory(folder);
    }
}

bool ProfileManager::LoadProfileList()
{
    platform::FileSystem* files = platform::Get().files;
    std::vector<uint8_t> bytes;
    std::string path;
    bool read = false;
    for (bool temporary : {false, true}) {
        path = FilePath(folder, kListBaseName, kListExtension, temporary);
        errno = 0;
        read = files->ReadWholeFile(path, &bytes);
        const int error = errno;
        if (read) {
            break;
        }
        // Every name the player would choose from is lost with it.
        if (files->IsRegularFile(path)) {
            Tell(path, "cannot be read (" + ReadFailure(error) + ")",
                 "The list of players cannot be read (" + ReadFailure(error) +
                     "): type your name again to go on");
        }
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
    for (size_t pos = kListIndexBytes; bytes.size() - pos >= kListNameBytes; pos += kListNameBytes) {
        const char* record = reinterpret_cast<const char*>(bytes.data() + pos);
        names.emplace_back(record, BoundedLength(record, kListNameBytes));
    }
    if ((bytes.size() - kListIndexBytes) % kListNameBytes != 0) {
        Tell(path, "damaged: its last name is cut short and not read",
             "A name in the list of players was cut short: type it again to go on");
    }
    return true;
}
