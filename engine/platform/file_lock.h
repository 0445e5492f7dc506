// An exclusive lock on a file or a folder, so that one process at a time works on what it
// guards. The lock belongs to the open file, not to the process: two locks on one path exclude
// each other even within one process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A folder held open: the files in it are read through it, wherever the folder was moved.
class OpenFolder {
public:
    explicit OpenFolder(int descriptor = -1) : fd(descriptor) {}
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept : fd(other.fd) { other.fd = -1; }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    OpenFolder& operator=(OpenFolder&&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // The bytes of the regular file name in the folder: 0, or the reason they could not be
    // read (an errno value: ENOENT where nothing is there, EINVAL for what is no file).
    int Read(const std::string& name, std::vector<uint8_t>* bytes) const;

private:
    int fd = -1;
};

// The same for a file's path: 0 or the errno value of what failed.
int ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
// Whether a folder stands at path (a link to one counts).
bool IsFolder(const std::string& path);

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
    // writing: on network file systems an exclusive lock needs a file open for writing.
    bool TakeFile(const std::string& path, bool wait, int* error = nullptr);
    // The same on a lock file that is there already: nothing is made (ENOENT where none is).
    bool TakeFileIfThere(const std::string& path, bool wait, int* error = nullptr);
    void Release();
    bool IsHeld() const { return fd >= 0; }
    // Whether path names what is locked still (the same device and inode), not something put
    // in its place since.
    bool IsAt(const std::string& path) const;
    // The locked folder kept open beyond the lock's release, so that the files in it can
    // still be read wherever it was moved; an empty one when nothing is held.
    OpenFolder KeepOpen() const;

private:
    bool Take(const std::string& path, int flags, bool wait, int* error);

    int fd = -1;
};

}  // namespace platform
