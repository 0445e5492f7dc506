// Which class a path makes, read without making it; apart from the constructing code so that
// the sample builder links it without the levels.
#include "scenes/scene_factory.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/platform.h"
#include "scenes/scene_file.h"

const char* SceneFactory::FixedPathClass(std::string_view path)
{
    for (const FixedPath& fixed : kFixedPaths) {
        if (path == fixed.path) {
            return fixed.className;
        }
    }
    return nullptr;
}

const char* SceneFactory::TypeClass(int type)
{
    // Word 1 gives entry 0 and word 4 entry 3. The 0 that ReadTypeWord returns for an unreadable
    // file stops here instead of indexing entry -1.
    if (type < 1 || type > static_cast<int>(kTypeClasses.size())) {
        return nullptr;
    }
    return kTypeClasses[static_cast<size_t>(type - 1)];
}

int SceneFactory::ReadTypeWord(std::string_view path)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes) || bytes.size() < 8) {
        return 0;
    }
    // Lowest byte first, so 03 00 00 00 is 3 on any host. Each byte is widened before its shift,
    // as a plain int shifted by 24 could run into the sign bit.
    const uint32_t word = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                          static_cast<uint32_t>(bytes[6]) << 16 |
                          static_cast<uint32_t>(bytes[7]) << 24;
    return static_cast<int>(static_cast<int32_t>(word));
}

std::string SceneFactory::PeekLevelName(std::string_view path)
{
    const char* fixed = FixedPathClass(path);
    // Box files are fixed paths too, but their level name is still read from the file.
    if (fixed && std::string_view(fixed) != "LevelBoxAndKeys") {
        return {};
    }
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes) ||
        bytes.size() <= SceneFile::kLevelNameOffset) {
        return {};
    }
    const char* field = reinterpret_cast<const char*>(bytes.data()) + SceneFile::kLevelNameOffset;
    // The size check above leaves at least one byte here: a file of 300 bytes gives 36, a long one
    // 255. Without a NUL among them, the whole stretch is the name.
    const size_t room = std::min(bytes.size() - SceneFile::kLevelNameOffset,
                                 SceneFile::kShortText - 1);
    return std::string(field, std::find(field, field + room, '\0'));
}
