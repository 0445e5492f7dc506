// An exclusive lock on a file or a folder, so that one process at a time works on what it
// guards. The lock belongs to the open file, not to the process: two locks on one path exclude
// each other even within one process.
#pragma once

#include <string>

namespace platform {

// The two system calls a lock is taken with, virtual so that tests can refuse either as a
// folder that cannot be listed or a file system without locks does. Each returns -1 with the
// reason in errno.
class LockSystem {
public:
    virtual ~LockSystem() = default;
    virtual int Open(const std::string& path, int flags, int mode);
    virtual int Flock(int fd, int operation);
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the folder at path, opened read-only; nothing is ever made there, and
    // a path that names no folder is refused. With wait, as soon as the holder lets it go.
    // False when it cannot be had, with the system's reason in error (an errno value):
    // EWOULDBLOCK while someone else holds it. A lock held already is kept.
    bool TakeFolder(const std::string& path, bool wait, int* error = nullptr);
    // The same on a lock file, made empty when nothing is there. It is opened for reading and
    // writing: on network file systems an exclusive lock needs a file open for writing. A link
    // at the path is not followed (ELOOP), so that nothing is made outside the folder.
    bool TakeLockFile(const std::string& path, bool wait, int* error = nullptr);
    // The same on a lock file that is there already: nothing is made (ENOENT where none is).
    bool TakeLockFileIfThere(const std::string& path, bool wait, int* error = nullptr);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    bool Take(const std::string& path, int flags, bool wait, int* error);

    int fd = -1;
};

}  // namespace platform
