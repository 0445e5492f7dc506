#include "tools/sample_data/tree_install.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "engine/platform/file_lock.h"
#include "engine/platform/files.h"

namespace {

namespace fs = std::filesystem;

// Every file below root by its relative path, with its bytes; false when one cannot be read.
bool ReadTree(const fs::path& root, std::map<std::string, std::vector<uint8_t>>* files)
{
    platform::FileSystem reader;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error)) {
            continue;
        }
        std::vector<uint8_t>& bytes = (*files)[fs::relative(it->path(), root).generic_string()];
        if (!reader.ReadWholeFile(it->path().string(), &bytes)) {
            return false;
        }
    }
    return !error;
}

bool SameTree(const fs::path& a, const fs::path& b)
{
    std::map<std::string, std::vector<uint8_t>> first;
    std::map<std::string, std::vector<uint8_t>> second;
    return ReadTree(a, &first) && ReadTree(b, &second) && first == second;
}

}  // namespace

bool ExchangeFolders(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

bool RenameFolder(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string OldTreePlace(const std::string& target)
{
    return target + ".old";
}

bool InstallTree(const std::string& fresh, const std::string& target, const FolderMoves& moves)
{
    std::error_code error;
    if (!fs::is_directory(fresh, error)) {
        return false;
    }
    if (!fs::exists(target, error)) {
        fs::create_directories(fs::path(target).parent_path(), error);
        return moves.rename(fresh, target);
    }
    if (!SameTree(fresh, target) && !moves.exchange(fresh, target)) {
        // Where the system cannot exchange two folders, the old one goes just before the
        // new one comes: missing only between two renames.
        const std::string old = OldTreePlace(target);
        // One left there by an earlier failure is stale: a whole tree stands at target.
        fs::remove_all(old, error);
        if (!moves.rename(target, old)) {
            return false;
        }
        if (!moves.rename(fresh, target)) {
            // Where even this fails, the old tree stays whole at old for a person to take.
            moves.rename(old, target);
            return false;
        }
        fs::remove_all(old, error);
        return true;
    }
    // What lies at fresh now is of no further use: the old tree, or an unchanged copy.
    fs::remove_all(fresh, error);
    return true;
}

bool UpdateTree(const std::string& folder, bool (*build)(const std::string& outFolder),
                const FolderMoves& moves)
{
    std::error_code error;
    fs::create_directories(fs::path(folder).parent_path(), error);
    const std::string lockPath = folder + ".lock";
    platform::FileLock lock;
    int lockError = 0;
    bool locked = lock.TakeLockFile(lockPath, false, &lockError);
    if (!locked && lockError == EWOULDBLOCK) {
        // A build that waits says so, or it looks hung for as long as the other one runs.
        std::fprintf(stderr,
                     "velmora_sample_data: waiting for %s, held by another build of the sample "
                     "tree\n",
                     lockPath.c_str());
        locked = lock.TakeLockFile(lockPath, true);
    }
    if (!locked) {
        std::fprintf(stderr, "velmora_sample_data: cannot lock %s\n", lockPath.c_str());
        return false;
    }
    // Cleared first: a build stopped part way leaves its scratch folder behind.
    const std::string scratch = folder + ".new";
    fs::remove_all(scratch, error);
    bool ok = build(scratch);
    if (ok) {
        const std::string target = folder + "/data";
        ok = InstallTree(scratch + "/data", target, moves);
        if (!ok) {
            std::fprintf(stderr, "velmora_sample_data: cannot put %s/data in place of %s\n",
                         scratch.c_str(), target.c_str());
            if (!fs::exists(target, error) && fs::exists(OldTreePlace(target), error)) {
                std::fprintf(stderr, "velmora_sample_data: the previous tree is kept in %s\n",
                             OldTreePlace(target).c_str());
            }
        }
    }
    // A failed build's scratch folder stays for a look at what it wrote.
    if (ok) {
        fs::remove_all(scratch, error);
    }
    return ok;
}
