// The real file system, logging each rename and folder sync, where the renames a test picks
// fail, as in a folder whose side names cannot be taken or whose list cannot be replaced, or
// report a failure though they are done.
#pragma once

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/files.h"

namespace fixtures {

class RefusingRenames : public platform::FileSystem {
public:
    // The renames that fail with reason; none when empty.
    std::function<bool(const std::string& from, const std::string& to)> refuses;
    int reason = EACCES;
    // The refused renames that are done all the same, as on NFS when the reply is lost.
    std::function<bool(const std::string& from, const std::string& to)> lands;
    // "rename <from> <to>" and "sync <folder>", in the order asked, refused renames too.
    std::vector<std::string> log;

    // Every rename to a name holding part fails.
    void RefuseTo(const std::string& part)
    {
        refuses = [part](const std::string&, const std::string& to) {
            return to.find(part) != std::string::npos;
        };
    }

    bool Rename(const std::string& from, const std::string& to) override
    {
        log.push_back("rename " + from + " " + to);
        if (refuses && refuses(from, to)) {
            if (lands && lands(from, to)) {
                FileSystem::Rename(from, to);
            }
            errno = reason;
            return false;
        }
        return FileSystem::Rename(from, to);
    }
    bool SyncDirectory(const std::string& path) override
    {
        log.push_back("sync " + path);
        return FileSystem::SyncDirectory(path);
    }
};

}  // namespace fixtures
