/*
 * Puts itself in the platform's lock slot for its lifetime and fails the chosen calls with a
 * chosen errno, passing the others to the base class, not to the saved system.
 */
#include "tests/support/refusing_locks.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "engine/platform/platform.h"

namespace fixtures {

RefusingLocks::RefusingLocks() : saved(platform::Get().locks)
{
    platform::Get().locks = this;
}

RefusingLocks::~RefusingLocks()
{
    // Nested instances must end in reverse order, or a dead one would be put back.
    platform::Get().locks = saved;
}

int RefusingLocks::Open(const std::string& path, int flags, int mode)
{
    const auto refused = openErrors.find(path);
    if (refused != openErrors.end() && refused->second != 0) {
        errno = refused->second;
        return -1;
    }
    const int fd = LockSystem::Open(path, flags, mode);
    if (fd >= 0) {
        // Flock gets only a descriptor, so the path is kept here; a reused number overwrites its
        // old path.
        opened[fd] = path;
    }
    return fd;
}

int RefusingLocks::Flock(int fd, int operation)
{
    const auto refused = lockErrors.find(opened[fd]);
    if (refused != lockErrors.end() && refused->second != 0) {
        errno = refused->second;
        return -1;
    }
    if (lockNeedsWriting && (operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return LockSystem::Flock(fd, operation);
}

}  // namespace fixtures
