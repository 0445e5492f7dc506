/*
 * Takes exclusive flock locks and holds each one by keeping its file descriptor open. The public
 * Take methods differ only in their open flags; Take opens, locks and stores the descriptor in fd
 * only on success, so a non-negative fd means the lock is held.
 */
#include "engine/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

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
    // Serves when the platform supplies no lock system of its own.
    static LockSystem system;
    LockSystem* chosen = Get().locks;
    return chosen ? *chosen : system;
}

// The open never waits on a FIFO found at the name.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

bool FileLock::TakeFolder(const std::string& path, bool wait, int* error)
{
    // O_DIRECTORY: a file or a FIFO at the path is not locked in its place.
    return Take(path, O_RDONLY | O_DIRECTORY | kOpenFlags, wait, error);
}

bool FileLock::TakeLockFile(const std::string& path, bool wait, int* error)
{
    return Take(path, O_RDWR | O_CREAT | O_NOFOLLOW | kOpenFlags, wait, error);
}

bool FileLock::TakeLockFileIfThere(const std::string& path, bool wait, int* error)
{
    return Take(path, O_RDWR | O_NOFOLLOW | kOpenFlags, wait, error);
}

bool FileLock::Take(const std::string& path, int flags, bool wait, int* error)
{
    // A lock already held returns early and leaves *error unwritten.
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
            // Saved before the close, which may change errno.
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
        // Makes a second Release harmless and lets the object take a lock again.
        fd = -1;
    }
}

}  // namespace platform
