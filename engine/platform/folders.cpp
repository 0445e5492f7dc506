/*
 * Works out the user's known folders from environment variables, and creates, probes and lists
 * folders with POSIX calls. A lookup only composes a path: it neither creates the folder nor tests
 * that it is there. The two application data lookups prefer an XDG variable and fall back on a
 * path under HOME. Nothing is cached, so a changed environment or disk shows in the next call.
 */
#include "engine/platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An environment value that is set, non-empty and absolute.
bool AbsoluteEnv(const char* name, std::string* out)
{
    const char* v = std::getenv(name);
    if (!v || v[0] != '/') {
        return false;
    }
    *out = v;
    return true;
}

bool HomeFolder(std::string* out)
{
    return AbsoluteEnv("HOME", out);
}

}  // namespace

bool Folders::MakeDirectory(const std::string& path)
{
    // Creating first and asking afterwards leaves no gap in which another process could make the
    // folder. EEXIST alone is not enough, as a plain file at path gives it too. A missing parent
    // fails: only the last component is made.
    if (::mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    return errno == EEXIST && IsDirectory(path);
}

bool Folders::HasEntry(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Folders::ListDirectory(const std::string& path)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(path.c_str());
    if (!d) {
        return names;
    }
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") {
            names.push_back(std::move(n));
        }
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool DesktopFolders::GetKnownFolder(KnownFolder folder, std::string* path)
{
    std::string home;
    switch (folder) {
    case KnownFolder::AppData:
        // A relative XDG value counts as unset: with "data" there and HOME "/home/u" the answer is
        // "/home/u/.local/share".
        if (AbsoluteEnv("XDG_DATA_HOME", path)) {
            return true;
        }
        if (!HomeFolder(&home)) {
            return false;
        }
        *path = home + "/.local/share";
        return true;
    case KnownFolder::Documents:
        if (!HomeFolder(&home)) {
            return false;
        }
        *path = home + "/Documents";
        return true;
    case KnownFolder::LocalAppData:
        if (AbsoluteEnv("XDG_STATE_HOME", path)) {
            return true;
        }
        if (!HomeFolder(&home)) {
            return false;
        }
        *path = home + "/.local/state";
        return true;
    case KnownFolder::Home:
        return HomeFolder(path);
    }
    return false;
}

}  // namespace platform
