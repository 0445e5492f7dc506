/*
 * Turns the story table's chapters into files: the scenes first, then a chapter file listing their
 * paths in table order. Failures are gathered, so one bad scene does not stop the remaining scenes
 * or chapters.
 */
#include "tools/sample_data/chapters.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/strings.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/scene_factory.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/scene_art.h"

namespace sample_data {

bool WriteChapter(SampleWriter& out, const StoryChapter& chapter)
{
    ChapterFile file;
    CopyString(file.chapterName, chapter.name);
    CopyString(file.introMovie, chapter.introMovie);
    CopyString(file.firstLevel, chapter.scenes.empty() ? "" : chapter.scenes[0].name);
    bool ok = true;
    for (const SceneRow& scene : chapter.scenes) {
        // Such a row is listed by its fixed path, and no scene is written for it.
        if (RowIsSelfDrawnGame(scene)) {
            file.paths.push_back(std::string("./") + scene.fixedPath);
            continue;
        }
        // Scene-file paths are written the way the game opens them.
        file.paths.push_back("./" + RowFilePath(chapter.name, scene));
        // WriteScene stands before ok so that it still runs after an earlier failure.
        ok = WriteScene(out, chapter, scene) && ok;
    }
    // The game reads no further than its chapter file's capacity: the rest would be lost.
    if (file.paths.size() > ChapterFile::kMaxPaths) {
        // Exactly kMaxPaths entries still fit. By now the scenes are already written; just the
        // chapter file is withheld.
        std::fprintf(stderr, "velmora_sample_data: %s: %zu scenes, but a chapter file holds %zu\n",
                     chapter.name, file.paths.size(), ChapterFile::kMaxPaths);
        return false;
    }
    const std::string text = EncodeChapterFile(file);
    // The chapter file is written even if a scene failed; ok then makes the result false.
    return out.WritePlain(std::string("data/Chapters/") + chapter.name + ".chp",
                          std::vector<uint8_t>(text.begin(), text.end())) &&
           ok;
}

bool BuildChapters(SampleWriter& out)
{
    bool ok = true;
    for (const StoryChapter& chapter : kSampleChapters) {
        ok = WriteChapter(out, chapter) && ok;
    }
    return ok;
}

}  // namespace sample_data
