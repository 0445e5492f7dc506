#include "tools/sample_data/chapters.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/strings.h"
#include "scenes/chapter_file.h"
#include "scenes/scene_factory.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/scene_art.h"

namespace sample_data {

namespace {

// The first fixed path the factory makes that class from, or null.
const char* FixedPathOf(const char* className)
{
    for (const SceneFactory::FixedPath& fixed : SceneFactory::kFixedPaths) {
        if (std::strcmp(fixed.className, className) == 0) {
            return fixed.path;
        }
    }
    return nullptr;
}

bool WriteChapter(SampleWriter& out, const StoryChapter& chapter)
{
    ChapterFile file;
    CopyString(file.chapterName, chapter.name);
    CopyString(file.introMovie, chapter.introMovie);
    CopyString(file.firstLevel, chapter.scenes.empty() ? "" : chapter.scenes[0].name);
    bool ok = true;
    for (const SceneRow& scene : chapter.scenes) {
        if (scene.fixedClass[0] != '\0') {
            const char* path = FixedPathOf(scene.fixedClass);
            ok = path && ok;
            if (path) {
                file.paths.push_back(path);
            }
            continue;
        }
        // Scene-file paths are written the way the game opens them.
        file.paths.push_back("./" + SceneFilePath(chapter.name, scene.name));
        ok = WriteScene(out, chapter.name, scene) && ok;
    }
    const std::string text = EncodeChapterFile(file);
    return out.WritePlain(std::string("data/Chapters/") + chapter.name + ".chp",
                          std::vector<uint8_t>(text.begin(), text.end())) &&
           ok;
}

}  // namespace

bool BuildChapters(SampleWriter& out)
{
    bool ok = true;
    for (const StoryChapter& chapter : kSampleChapters) {
        ok = WriteChapter(out, chapter) && ok;
    }
    return ok;
}

}  // namespace sample_data
