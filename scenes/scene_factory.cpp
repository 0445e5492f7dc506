/*
 * Turns a path into a level through a chain of lookups: path or type word to class name, class
 * name to index, index to constructor. A link that finds nothing ends the chain with null.
 * Register fills the slots that Find reads, so a class has to be registered before a level of it
 * is asked for.
 */
#include "scenes/scene_factory.h"

#include "scenes/level.h"
#include "scenes/level_type.h"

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

Level* SceneFactory::Construct(const char* chapterNameOrNull, const char* path) const
{
    if (!path) {
        return nullptr;
    }
    // A fixed path keeps this type, and its file's type word is not read here.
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
    // Checked before Construct, because a level made for a full list would have no owner.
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
