// The real file system, logging each rename and folder sync, where the renames and removes a
// test picks fail, as in a folder whose side names cannot be taken or whose list cannot be
// replaced, or report a failure though they are done, wholly or in part.
#pragma once

#include <cerrno>
#include <filesystem>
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
    // What such a rename leaves: the move made, or only one half of it.
    enum class Landing { Moved, SourceGone, CopyMade };
    Landing landing = Landing::Moved;
    // The removes that fail with reason, and whether they are done all the same.
    std::function<bool(const std::string& path)> refusesRemove;
    bool removeLands = false;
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
                std::error_code ignored;
                switch (landing) {
                case Landing::Moved:
                    FileSystem::Rename(from, to);
                    break;
                case Landing::SourceGone:
                    std::filesystem::remove(from, ignored);
                    break;
                case Landing::CopyMade:
                    std::filesystem::copy_file(from, to, ignored);
                    break;
                }
            }
            errno = reason;
            return false;
        }
        return FileSystem::Rename(from, to);
    }
    bool Remove(const std::string& path) override
    {
        if (refusesRemove && refusesRemove(path)) {
            if (removeLands) {
                FileSystem::Remove(path);
            }
            errno = reason;
            return false;
        }
        return FileSystem::Remove(path);
    }
    bool SyncDirectory(const std::string& path) override
    {
        log.push_back("sync " + path);
        return FileSystem::SyncDirectory(path);
    }
};

}  // namespace fixtures
