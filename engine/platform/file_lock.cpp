#include "engine/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/platform.h"

namespace platform {

int LockSystem::Open(const std::string& path, int flags, int mode)
{
    return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}

int LockSystem::Flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

namespace {

LockSystem& Locks()
{
    static LockSystem system;
    LockSystem* chosen = Get().locks;
    return chosen ? *chosen : system;
}

// The open never waits on a FIFO found at the name.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The bytes of the file name, opened relative to the folder at (AT_FDCWD: name is a path).
int ReadAt(int at, const std::string& name, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    const int file = ::openat(at, name.c_str(), O_RDONLY | kOpenFlags);
    if (file < 0) {
        return errno;
    }
    struct stat st {};
    int error = ::fstat(file, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    uint8_t buffer[4096];
    ssize_t got = 0;
    while (error == 0 && (got = ::read(file, buffer, sizeof buffer)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + got);
    }
    if (error == 0 && got < 0) {
        error = errno;
    }
    ::close(file);
    return error;
}

}  // namespace

OpenFolder::~OpenFolder()
{
    if (fd >= 0) {
        ::close(fd);
    }
}

int OpenFolder::Read(const std::string& name, std::vector<uint8_t>* bytes) const
{
    if (fd < 0) {
        bytes->clear();
        return EBADF;
    }
    return ReadAt(fd, name, bytes);
}

int ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    return ReadAt(AT_FDCWD, path, bytes);
}

bool IsFolder(const std::string& path)
{
    struct stat there {};
    return ::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode);
}

bool FileLock::TakeFolder(const std::string& path, bool wait, int* error)
{
    // O_DIRECTORY: a file or a FIFO at the path is not locked in its place.
    return Take(path, O_RDONLY | O_DIRECTORY | kOpenFlags, wait, error);
}

bool FileLock::TakeFile(const std::string& path, bool wait, int* error)
{
    return Take(path, O_RDWR | O_CREAT | kOpenFlags, wait, error);
}

bool FileLock::TakeFileIfThere(const std::string& path, bool wait, int* error)
{
    return Take(path, O_RDWR | kOpenFlags, wait, error);
}

bool FileLock::Take(const std::string& path, int flags, bool wait, int* error)
{
    if (fd >= 0) {
        return true;
    }
    LockSystem& locks = Locks();
    int file = locks.Open(path, flags, 0644);
    int reason = file < 0 ? errno : 0;
    if (file >= 0) {
        int locked = -1;
        do {
            locked = locks.Flock(file, LOCK_EX | (wait ? 0 : LOCK_NB));
        } while (locked != 0 && errno == EINTR);
        if (locked == 0) {
            fd = file;
        } else {
            reason = errno;
            ::close(file);
        }
    }
    if (error) {
        *error = reason;
    }
    return fd >= 0;
}

void FileLock::Release()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool FileLock::IsAt(const std::string& path) const
{
    struct stat held {};
    struct stat named {};
    return fd >= 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

OpenFolder FileLock::KeepOpen() const
{
    return OpenFolder(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

}  // namespace platform
