// A file system that refuses every save at its first step for one reason, as a profiles
// folder the player cannot write does, whoever runs the test; reads work as usual.
#pragma once

#include <cerrno>
#include <string>

#include "engine/platform/files.h"

namespace fixtures {

class RefusingFiles : public platform::FileSystem {
public:
    // An errno value; 0 lets saves through.
    int reason = EACCES;
    int refused = 0;
    // When set, only the saves of paths holding it are refused, as one file's place that
    // cannot be written.
    std::string only;

    int OpenForWriting(const std::string& path) override
    {
        if (reason == 0 || (!only.empty() && path.find(only) == std::string::npos)) {
            return FileSystem::OpenForWriting(path);
        }
        ++refused;
        errno = reason;
        return -1;
    }
};

}  // namespace fixtures
