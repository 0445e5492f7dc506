// An exclusive lock on a file or a folder, so that one process at a time works on what it
// guards. The lock belongs to the open file, not to the process: two locks on one path exclude
// each other even within one process.
#pragma once

#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the file or folder at path, a file made when nothing is there; with
    // wait, as soon as the holder lets it go. False when it cannot be had, with the system's
    // reason in error (an errno value): EWOULDBLOCK while someone else holds it. A lock held
    // already is kept.
    bool Take(const std::string& path, bool wait, int* error = nullptr);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace platform
