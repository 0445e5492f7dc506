#include "engine/platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool FileLock::Take(const std::string& path, bool wait, int* error)
{
    if (fd >= 0) {
        return true;
    }
    // Read-only is enough to lock, opens a folder too, and works on a lock file another user
    // made; the open never waits on a FIFO found at the name.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int file = ::open(path.c_str(), flags);
    if (file < 0 && errno == ENOENT) {
        file = ::open(path.c_str(), flags | O_CREAT, 0644);
    }
    int reason = file < 0 ? errno : 0;
    if (file >= 0) {
        int locked = -1;
        do {
            locked = ::flock(file, LOCK_EX | (wait ? 0 : LOCK_NB));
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

}  // namespace platform
