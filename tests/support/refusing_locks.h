// Locks taken as other file systems and folders allow them, whoever runs the test (root opens
// any folder): an open or a lock of one path refused for a reason, or a file system where every
// exclusive lock, a folder's too, needs its descriptor open for writing (EBADF otherwise). In
// use from construction to destruction.
#pragma once

#include <map>
#include <string>

#include "engine/platform/file_lock.h"

namespace fixtures {

class RefusingLocks : public platform::LockSystem {
public:
    RefusingLocks();
    ~RefusingLocks() override;
    RefusingLocks(const RefusingLocks&) = delete;
    RefusingLocks& operator=(const RefusingLocks&) = delete;

    // errno values; 0 lets the call through.
    void RefuseOpen(const std::string& path, int error) { openErrors[path] = error; }
    void RefuseLock(const std::string& path, int error) { lockErrors[path] = error; }
    // An exclusive lock on a descriptor opened read-only, a folder's included, fails with EBADF.
    bool lockNeedsWriting = false;

    int Open(const std::string& path, int flags, int mode) override;
    int Flock(int fd, int operation) override;

private:
    std::map<std::string, int> openErrors;
    std::map<std::string, int> lockErrors;
    std::map<int, std::string> opened;
    platform::LockSystem* saved;
};

}  // namespace fixtures
