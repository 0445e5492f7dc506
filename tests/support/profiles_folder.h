// A profiles folder inside a test's own temporary folder, the one the game finds while this
// lives, with the names the game gives the files in it and the list's bytes as it writes them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/headless/headless_folders.h"
#include "engine/platform/platform.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"
#include "tests/support/temp_dir.h"

namespace fixtures {

// The list file: the current index, then one record a name.
inline std::vector<uint8_t> ListBytes(uint32_t index, const std::vector<std::string>& names)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(index >> (8 * i)));
    }
    for (const std::string& name : names) {
        std::vector<uint8_t> record(profile_file::kListNameBytes, 0);
        std::copy(name.begin(), name.end(), record.begin());
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// One of the platform's seams in use while this lives; what stood before stands again after.
template <typename Seam, Seam* platform::Platform::*kMember>
class InUse {
public:
    explicit InUse(Seam* seam) : saved(platform::Get().*kMember) { platform::Get().*kMember = seam; }
    ~InUse() { platform::Get().*kMember = saved; }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    Seam* saved = nullptr;
};

// The file system the game's reads and saves go through, the folders it finds its own in.
using FilesInUse = InUse<platform::FileSystem, &platform::Platform::files>;
using FoldersInUse = InUse<platform::Folders, &platform::Platform::folders>;

class ProfilesFolder {
public:
    std::string Path() const { return dir / "appdata/Velmora/TAVEXO/Profiles"; }
    std::string In(const std::string& name) const { return Path() + "/" + name; }
    std::string ListFile() const { return In("8013572.plf"); }
    std::string PlayerFile(const char* player) const
    {
        return In(ProfileManager::GetProfileFileName(player) + ".upf");
    }
    // "<file name>_<label>[n].upf": the temporary copy, or one kept out of the readers' way.
    std::string SideFile(const char* player, const char* label, int n = 1) const
    {
        return In(ProfileManager::GetProfileFileName(player) + "_" + label +
                  (n > 1 ? std::to_string(n) : "") + ".upf");
    }
    // Where a save beside a kept temporary copy writes before its rename.
    std::string ScratchFile(const char* player) const
    {
        return SideFile(player, "tmp") + platform::FileSystem::kScratchSuffix;
    }

    // The bytes at path, none when nothing can be read there.
    static std::vector<uint8_t> Read(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        platform::FileSystem().ReadWholeFile(path, &bytes);
        return bytes;
    }
    // Everything the game made goes, for the next case of a table.
    void Clear() const { std::filesystem::remove_all(dir / "appdata"); }

private:
    TempDir dir;
    platform::HeadlessFolders folders{dir.Path()};
    FoldersInUse inUse{&folders};
};

}  // namespace fixtures
