#include "scenes/scene_factory.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/platform.h"
#include "scenes/level.h"
#include "scenes/level_type.h"
#include "scenes/scene_file.h"

namespace {

int ClassIndex(std::string_view className)
{
    for (size_t i = 0; i < SceneFactory::kClassNames.size(); ++i) {
        if (className == SceneFactory::kClassNames[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool SceneFactory::Register(std::string_view className, LevelConstructor constructor)
{
    const int index = ClassIndex(className);
    if (index < 0) {
        return false;
    }
    constructors[static_cast<size_t>(index)] = constructor;
    return true;
}

LevelConstructor SceneFactory::Find(std::string_view className) const
{
    const int index = ClassIndex(className);
    return index < 0 ? nullptr : constructors[static_cast<size_t>(index)];
}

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
    const uint32_t word = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                          static_cast<uint32_t>(bytes[6]) << 16 |
                          static_cast<uint32_t>(bytes[7]) << 24;
    return static_cast<int>(static_cast<int32_t>(word));
}

std::string SceneFactory::PeekLevelName(std::string_view path)
{
    const char* fixed = FixedPathClass(path);
    if (fixed && std::string_view(fixed) != "LevelBoxAndKeys") {
        return {};
    }
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes) ||
        bytes.size() <= SceneFile::kLevelNameOffset) {
        return {};
    }
    const char* field = reinterpret_cast<const char*>(bytes.data()) + SceneFile::kLevelNameOffset;
    const size_t room = std::min(bytes.size() - SceneFile::kLevelNameOffset,
                                 SceneFile::kShortText - 1);
    return std::string(field, std::find(field, field + room, '\0'));
}

Level* SceneFactory::Construct(const char* chapterNameOrNull, const char* path) const
{
    if (!path) {
        return nullptr;
    }
    int type = static_cast<int>(LevelType::MiniGame);
    const char* className = FixedPathClass(path);
    if (!className) {
        type = ReadTypeWord(path);
        className = TypeClass(type);
    }
    const LevelConstructor constructor = className ? Find(className) : nullptr;
    if (!constructor) {
        return nullptr;
    }
    Level* level = constructor(chapterNameOrNull, path);
    if (level) {
        level->SetType(type);
    }
    return level;
}

Level* SceneFactory::CreateLevel(const char* chapterNameOrNull, const char* path,
                                 std::vector<Level*>& levels) const
{
    if (levels.size() >= kMaxLevels) {
        return nullptr;
    }
    Level* level = Construct(chapterNameOrNull, path);
    if (!level) {
        return nullptr;
    }
    level->OnLeave();
    levels.push_back(level);
    return level;
}
