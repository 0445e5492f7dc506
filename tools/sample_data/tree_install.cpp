#include "tools/sample_data/tree_install.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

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

bool InstallTree(const std::string& fresh, const std::string& target)
{
    std::error_code error;
    if (!fs::is_directory(fresh, error)) {
        return false;
    }
    if (!fs::exists(target, error)) {
        fs::create_directories(fs::path(target).parent_path(), error);
        return std::rename(fresh.c_str(), target.c_str()) == 0;
    }
    if (!SameTree(fresh, target)) {
        // Where the system cannot exchange two folders, the old one goes just before the
        // new one comes: missing only between two renames.
        if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            const std::string old = fresh + ".old";
            fs::remove_all(old, error);
            if (std::rename(target.c_str(), old.c_str()) != 0) {
                return false;
            }
            if (std::rename(fresh.c_str(), target.c_str()) != 0) {
                std::rename(old.c_str(), target.c_str());
                return false;
            }
            fs::remove_all(old, error);
            return true;
        }
    }
    // What lies at fresh now is of no further use: the old tree, or an unchanged copy.
    fs::remove_all(fresh, error);
    return true;
}
