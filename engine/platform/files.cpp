#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace platform {

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegular(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of dir whose name equals name without regard to case; the first by name
// order when several do, so the choice does not depend on the directory's order.
bool FindCaseInsensitive(const std::string& dir, const std::string& name, std::string* found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        return false;
    }
    bool any = false;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0 && (!any || *found > e->d_name)) {
            *found = e->d_name;
            any = true;
        }
    }
    ::closedir(d);
    return any;
}

// Every entry of dir whose name equals name without regard to case, the exact spelling first
// and the others by name order.
std::vector<std::string> CaseVariants(const std::string& dir, const std::string& name)
{
    std::vector<std::string> variants;
    if (Exists(dir + name)) {
        variants.push_back(name);
    }
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        return variants;
    }
    std::vector<std::string> others;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0 && name != e->d_name) {
            others.push_back(e->d_name);
        }
    }
    ::closedir(d);
    std::sort(others.begin(), others.end());
    variants.insert(variants.end(), others.begin(), others.end());
    return variants;
}

// The existing path below dir that spells parts[i..] without regard to case, trying each
// spelling of a folder in turn: a tree may hold "Puzzles" and "puzzles" side by side, and the
// file may be in either.
bool MatchBelow(const std::string& dir, const std::vector<std::string>& parts, size_t i,
                std::string* out)
{
    if (i == parts.size()) {
        *out = dir;
        return true;
    }
    const bool last = i + 1 == parts.size();
    if (parts[i] == "..") {
        return MatchBelow(dir + (last ? ".." : "../"), parts, i + 1, out);
    }
    for (const std::string& variant : CaseVariants(dir, parts[i])) {
        const std::string next = dir + variant;
        if (last) {
            *out = next;
            return true;
        }
        struct stat st;
        if (::stat(next.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            MatchBelow(next + "/", parts, i + 1, out)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void FileSystem::AddSystemFolder(std::string folder)
{
    if (folder.empty() || folder[0] != '/' ||
        std::find(systemFolders.begin(), systemFolders.end(), folder) != systemFolders.end()) {
        return;
    }
    systemFolders.push_back(std::move(folder));
}

size_t FileSystem::SystemPrefixLength(std::string_view path) const
{
    size_t longest = std::string_view::npos;
    for (const std::string& folder : systemFolders) {
        const bool starts = path.substr(0, folder.size()) == folder &&
                            (path.size() == folder.size() || folder.back() == '/' ||
                             path[folder.size()] == '/');
        if (starts && (longest == std::string_view::npos || folder.size() > longest)) {
            longest = folder.size();
        }
    }
    return longest;
}

std::string FileSystem::Resolve(std::string_view path) const
{
    // Only the game's own names spell folders with '\': a system folder's name may hold one.
    const size_t kept = SystemPrefixLength(path);
    if (kept == path.size()) {
        return std::string(path);
    }
    std::string p(kept == std::string_view::npos ? path : path.substr(kept));
    for (char& c : p) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string out;
    size_t pos = 0;
    if (kept != std::string_view::npos) {
        out = std::string(path.substr(0, kept));
        if (out.back() != '/') {
            out += '/';
        }
    } else if (!p.empty() && p[0] == '/') {
        out = "/";
        pos = 1;
    } else if (!baseDir.empty()) {
        out = baseDir;
        if (out.back() != '/') {
            out += '/';
        }
    }
    const std::string root = out;
    std::vector<std::string> parts;
    bool matching = true;  // once a component is missing, the rest cannot exist either
    while (pos <= p.size()) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) {
            end = p.size();
        }
        std::string part = p.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") {
            if (end == p.size() && out.empty()) {
                out = ".";
            }
            continue;
        }
        parts.push_back(part);
        std::string dir = out.empty() ? std::string() : out;
        std::string candidate = dir + part;
        if (matching && part != ".." && !Exists(candidate)) {
            std::string found;
            if (FindCaseInsensitive(dir.empty() ? "." : dir, part, &found)) {
                candidate = dir + found;
            } else {
                matching = false;
            }
        }
        out = candidate;
        if (end < p.size()) {
            out += '/';
        }
    }
    // A folder spelled the first way may not hold the rest: the other spellings are tried
    // before the path counts as missing.
    std::string other;
    if (!matching && MatchBelow(root, parts, 0, &other)) {
        return other;
    }
    return out;
}

void FileSystem::RecordMissing(std::string_view path) const
{
    if (missingLog) {
        std::lock_guard<std::mutex> lock(missingLog->mutex);
        missingLog->paths.emplace_back(path);
    }
}

bool FileSystem::IsRegularFile(std::string_view path) const
{
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FileSystem::OpenRegularFile(std::string_view path, uint64_t* size) const
{
    // Opening a FIFO without a writer, or some devices, would wait for ever: the open never
    // waits, and what it opened is checked before any read. Regular files ignore the flag.
    int fd = ::open(Resolve(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        RecordMissing(path);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        RecordMissing(path);
        return -1;
    }
    if (size) {
        *size = static_cast<uint64_t>(st.st_size);
    }
    return fd;
}

bool FileSystem::ReadWholeFile(std::string_view path, std::vector<uint8_t>* out) const
{
    out->clear();
    uint64_t size = 0;
    int fd = OpenRegularFile(path, &size);
    if (fd < 0) {
        return false;
    }
    if (size > kMaxFileSize) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    *out = std::move(bytes);
    return true;
}

bool FileSystem::WriteFileAtomically(std::string_view finalPath, std::string_view tmpPath,
                                     const void* data, size_t size, int* error, Temporary temporary)
{
    std::string finalName = Resolve(finalPath);
    std::string tmpName = Resolve(tmpPath);
    // The reason of the first step that fails; a step that fails without one counts as an
    // input/output error.
    int reason = 0;
    auto step = [&reason](bool ok) {
        if (!ok && reason == 0) {
            reason = errno != 0 ? errno : EIO;
        }
        errno = 0;
        return ok;
    };
    // With no file at the final name (or one the caller knows is not whole) the reader takes
    // the temporary one, which may then be the only copy of the data: it stays until a whole
    // new file stands at the final name. It and a temporary file kept for the caller are never
    // written over: the new file goes under a scratch name of its own.
    const bool tmpIsFile = IsRegular(tmpName);
    const bool readersCopy =
        tmpIsFile && (temporary == Temporary::ReadersCopy ||
                      (temporary == Temporary::Leftover && !IsRegular(finalName)));
    const bool keepTemporary = readersCopy || (tmpIsFile && temporary == Temporary::Kept);
    const std::string scratch = keepTemporary ? tmpName + kScratchSuffix : tmpName;
    errno = 0;
    int fd = OpenForWriting(scratch);
    if (!step(fd >= 0)) {
        if (error) {
            *error = reason;
        }
        return false;
    }
    bool ok = step(Write(fd, data, size)) && step(Sync(fd));
    ok = step(Close(fd)) && ok;
    // A rename over the old file replaces it in one step, so the final file is
    // either the old one or the new one, complete, whatever happens.
    ok = ok && step(Rename(scratch, finalName));
    if (error) {
        *error = reason;
    }
    if (!ok) {
        Remove(scratch);
        return false;
    }
    SyncDirectory(DirectoryOf(finalName));
    // Stale now: the final name holds the newer data, and the reader takes that first.
    if (readersCopy) {
        Remove(tmpName);
    }
    return true;
}

int FileSystem::OpenForWriting(const std::string& path)
{
    // The file is always made afresh: whatever stands at its name (a leftover of an
    // interrupted save, or a FIFO that would block the open) goes first, and the open only
    // creates, so it never waits on or writes through something else. The save never
    // gives it a name whose file a reader would take.
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool FileSystem::Write(int fd, const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool FileSystem::Sync(int fd)
{
    return ::fsync(fd) == 0;
}

bool FileSystem::Close(int fd)
{
    return ::close(fd) == 0;
}

bool FileSystem::Rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileSystem::SyncDirectory(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform
