/*
 * Guards save files by comparing what stands on disk with what this game last read or wrote there.
 * Look takes a snapshot of a path, Remember and Wrote record the acceptable snapshots, and
 * IsAsLeft looks again and accepts a match with one of them. A path may have several acceptable
 * states after a failed write.
 */
#include "game/save_check.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/platform.h"

SaveCheck::Seen SaveCheck::Seen::File(std::vector<uint8_t> fileBytes)
{
    Seen seen;
    seen.kind = Kind::File;
    seen.bytes = std::move(fileBytes);
    return seen;
}

// An Unreadable snapshot is not even equal to itself, so it can never let a save through. The
// reason text plays no part in the comparison.
bool SaveCheck::Seen::operator==(const Seen& other) const
{
    // What could not be read cannot be told from what another game wrote since.
    return kind == other.kind && kind != Kind::Unreadable && bytes == other.bytes;
}

SaveCheck::Seen SaveCheck::Look(const std::string& path)
{
    platform::FileSystem* files = platform::Get().files;
    const std::string name = files->Resolve(path);
    Seen seen;
    if (!files->IsRegularFile(name)) {
        seen.kind = platform::Get().folders->HasEntry(name) ? Seen::Kind::NotAFile : Seen::Kind::Missing;
        return seen;
    }
    // Cleared so that an old error is not reported when the read fails without setting errno.
    errno = 0;
    if (!files->ReadWholeFile(name, &seen.bytes)) {
        seen.kind = Seen::Kind::Unreadable;
        seen.why = errno != 0 ? std::strerror(errno) : "too large or cut short while read";
        // Drops whatever part was read before the failure.
        seen.bytes.clear();
        return seen;
    }
    seen.kind = Seen::Kind::File;
    return seen;
}

void SaveCheck::Remember(const std::string& path, Seen seen)
{
    std::vector<Seen>& mine = left[path];
    mine.clear();
    mine.push_back(std::move(seen));
}

// A success leaves one acceptable state. A failure adds the new bytes to the earlier ones; for a
// path without a record, a default Missing snapshot stands for what was there before.
void SaveCheck::Wrote(const std::string& path, const std::vector<uint8_t>& bytes, bool written)
{
    std::vector<Seen>& mine = left[path];
    if (written) {
        mine.clear();
    } else if (mine.empty()) {
        mine.emplace_back();
    }
    mine.push_back(Seen::File(bytes));
}

bool SaveCheck::IsAsLeft(const std::string& path, bool goneIsFree, std::string* why) const
{
    const Seen now = Look(path);
    const auto found = left.find(path);
    // One default snapshot, which is Missing: a path without a record is expected to be empty.
    const std::vector<Seen> nothing(1);
    const std::vector<Seen>& mine = found != left.end() ? found->second : nothing;
    for (const Seen& seen : mine) {
        if (seen == now) {
            return true;
        }
    }
    // With its folder gone too there is nothing there to save over: the write fails and says
    // why, and a folder put back as it was is saved into again.
    const size_t slash = path.rfind('/');
    // For a path such as "saves/a.dat" the slash is at 5 and the folder checked is "saves". A path
    // without a slash, or with its last one at 0, has no folder to check.
    if (now.kind == Seen::Kind::Missing &&
        (goneIsFree || (slash != std::string::npos && slash > 0 &&
                        !platform::Get().folders->HasEntry(
                            platform::Get().files->Resolve(path.substr(0, slash)))))) {
        return true;
    }
    using Kind = Seen::Kind;
    // There is always a first element, since Remember and Wrote both leave at least one snapshot.
    const Kind before = mine.front().kind;
    switch (now.kind) {
    case Kind::Unreadable:
        *why = "cannot be read to be checked (" + now.why + ")";
        break;
    case Kind::Missing:
        *why = "gone since this game last read or wrote it";
        break;
    case Kind::NotAFile:
        *why = "not a regular file now (a folder, a FIFO or a device)";
        break;
    case Kind::File:
        *why = before == Kind::File || before == Kind::Unreadable
                   ? "not the bytes this game last read or wrote there"
                   : "made since this game found no file there";
        break;
    }
    return false;
}
