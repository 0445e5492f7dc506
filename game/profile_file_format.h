// Byte layout of the profile file (".upf") and the profile list (".plf"), shared by the
// game and the data tools. Little-endian, fixed-size fields, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace profile_file {

// Additive shifts that keep the names in a profile file from being read at a glance:
// a byte b is stored as (b - shift) mod 256, over every byte of the field.
constexpr uint8_t kNameShift = 0x35;
constexpr uint8_t kChapterShift = 0x5C;
constexpr uint8_t kLocationShift = 0x17;  // the location and the back scene

constexpr size_t kNameBytes = 11;
constexpr size_t kStringBytes = 256;
constexpr size_t kLevelCodeRecordBytes = 256 + 13;
constexpr size_t kEventRecordBytes = 4 * 256 + 4;

constexpr size_t kNameOffset = 0;
constexpr size_t kMusicOffset = 11;
constexpr size_t kEffectsOffset = 15;
constexpr size_t kVoiceOffset = 19;
constexpr size_t kFullscreenOffset = 23;
constexpr size_t kWidescreenOffset = 24;
constexpr size_t kChapterOffset = 25;
constexpr size_t kLocationOffset = 281;
constexpr size_t kBackSceneOffset = 537;
constexpr size_t kLevelCodeCountOffset = 793;
constexpr size_t kLevelCodesOffset = 797;
// Size of a file with no level codes and no events.
constexpr size_t kEmptyFileBytes = 801;

constexpr const char* kProfileExtension = ".upf";
constexpr const char* kTemporarySuffix = "_tmp";

// The list of players: the current index, then one record per name.
constexpr const char* kListBaseName = "8013572";
constexpr const char* kListExtension = ".plf";
constexpr size_t kListIndexBytes = 4;
constexpr size_t kListNameBytes = 11;

// "<folder>/<baseName><extension>", or with "_tmp" before the extension.
inline std::string FilePath(std::string_view folder, std::string_view baseName,
                            std::string_view extension, bool temporary = false)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += baseName;
    if (temporary) {
        path += kTemporarySuffix;
    }
    path += extension;
    return path;
}

}  // namespace profile_file
