#include "game/folder_changes.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/platform.h"

namespace {

// The reason a step that failed left, or an input/output error when it left none.
int StepError()
{
    return errno != 0 ? errno : EIO;
}

FolderChanges::Result Failure(int error)
{
    FolderChanges::Result result;
    result.outcome = FolderChanges::Outcome::Failed;
    result.error = error;
    result.why = std::strerror(error);
    return result;
}

}  // namespace

FolderChanges::Seen FolderChanges::Seen::File(std::vector<uint8_t> fileBytes)
{
    Seen seen;
    seen.kind = Kind::File;
    seen.bytes = std::move(fileBytes);
    return seen;
}

FolderChanges::Seen FolderChanges::Look(const std::string& path)
{
    platform::FileSystem* files = platform::Get().files;
    const std::string name = files->Resolve(path);
    Seen seen;
    if (!files->IsRegularFile(name)) {
        seen.kind = platform::Get().folders->HasEntry(name) ? Seen::Kind::NotAFile : Seen::Kind::Missing;
        return seen;
    }
    errno = 0;
    if (!files->ReadWholeFile(name, &seen.bytes)) {
        seen.kind = Seen::Kind::Unreadable;
        seen.why = errno != 0 ? std::strerror(errno) : "too large or cut short while read";
        seen.bytes.clear();
        return seen;
    }
    seen.kind = Seen::Kind::File;
    return seen;
}

void FolderChanges::Remember(const std::string& path, Seen seen)
{
    left[path] = std::move(seen);
}

const FolderChanges::Seen& FolderChanges::Recorded(const std::string& path) const
{
    static const Seen nothing;
    const auto found = left.find(path);
    return found != left.end() ? found->second : nothing;
}

FolderChanges::Result FolderChanges::Refusal(const std::string& path, const Seen& now, const Seen& before)
{
    using Kind = Seen::Kind;
    Result result;
    result.outcome = Outcome::Refused;
    result.at = path;
    switch (now.kind) {
    case Kind::Unreadable:
        result.why = "cannot be read to be checked (" + now.why + ")";
        result.unread = true;
        break;
    case Kind::Missing:
        result.why = "gone since this game last read or wrote it";
        break;
    case Kind::NotAFile:
        result.why = "not a regular file now (a folder, a FIFO or a device)";
        break;
    case Kind::File:
        result.why = before.kind == Kind::File || before.kind == Kind::Unreadable
                         ? "not the bytes this game last read or wrote there"
                         : "made since this game found no file there";
        break;
    }
    return result;
}

bool FolderChanges::MayWriteOver(const std::string& path, const Seen& now, bool goneIsFree) const
{
    if (now == Recorded(path)) {
        return true;
    }
    // With its folder gone too there is nothing there to save over: the write fails and says
    // why, and a folder put back as it was is saved into again.
    const std::string folder = platform::Get().files->Resolve(platform::DirectoryOf(path));
    return now.kind == Seen::Kind::Missing && (goneIsFree || !platform::Get().folders->HasEntry(folder));
}

FolderChanges::Result FolderChanges::Write(const std::string& path, const std::string& scratch,
                                           const std::vector<uint8_t>& bytes,
                                           platform::FileSystem::Temporary temporary, bool goneIsFree)
{
    const Seen now = Look(path);
    if (!MayWriteOver(path, now, goneIsFree)) {
        return Refusal(path, now, Recorded(path));
    }
    platform::FileSystem* files = platform::Get().files;
    int error = 0;
    if (!files->WriteFileAtomically(path, scratch, bytes.data(), bytes.size(), &error, temporary)) {
        // Either what stood before or these bytes may stand, depending on the step that failed:
        // these bytes standing in place of others are a write done, and anything else leaves
        // the record as it was. The same bytes written again and failed tell the failure.
        const Seen written = Seen::File(bytes);
        if (now == written || Look(path) != written) {
            return Failure(error != 0 ? error : EIO);
        }
        files->SyncDirectory(files->Resolve(platform::DirectoryOf(path)));
    }
    left[path] = Seen::File(bytes);
    return {};
}

FolderChanges::Result FolderChanges::Move(const std::string& from, const std::string& to)
{
    const Seen now = Look(from);
    if (now.kind == Seen::Kind::Missing) {
        // Nothing to move.
        left[from] = now;
        return {};
    }
    if (now != Recorded(from)) {
        return Refusal(from, now, Recorded(from));
    }
    const Seen atTo = Look(to);
    if (atTo.kind != Seen::Kind::Missing) {
        return Refusal(to, atTo, Seen());
    }
    platform::FileSystem* files = platform::Get().files;
    errno = 0;
    if (!files->Rename(files->Resolve(from), files->Resolve(to))) {
        const int error = StepError();
        // Moved all the same when nothing stands at from and what stood there is at to.
        if (Look(from).kind != Seen::Kind::Missing || Look(to) != now) {
            return Failure(error);
        }
    }
    files->SyncDirectory(files->Resolve(platform::DirectoryOf(from)));
    left[from] = Seen();
    left[to] = now;
    return {};
}

FolderChanges::Result FolderChanges::Remove(const std::string& path)
{
    const Seen now = Look(path);
    if (now.kind != Seen::Kind::Missing) {
        if (now != Recorded(path)) {
            return Refusal(path, now, Recorded(path));
        }
        platform::FileSystem* files = platform::Get().files;
        errno = 0;
        if (!files->Remove(files->Resolve(path))) {
            const int error = StepError();
            if (Look(path).kind != Seen::Kind::Missing) {
                return Failure(error);
            }
        }
    }
    left[path] = Seen();
    return {};
}
