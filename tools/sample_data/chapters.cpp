#include "tools/sample_data/chapters.h"

#include <string>
#include <vector>

#include "engine/strings.h"
#include "scenes/chapter_file.h"
#include "scenes/level_type.h"
#include "scenes/scene_file.h"
#include "scenes/scene_records.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

std::string ViewPath(const SampleChapter& chapter, const char* view)
{
    return std::string("data/levels/") + chapter.name + "/" + view + ".lvl";
}

Hotspot Link(const char* target, int32_t direction, float x, float y)
{
    Hotspot link;
    link.active = 1;
    link.kind = static_cast<int32_t>(HotspotKind::Link);
    link.direction = direction;
    CopyString(link.firstText, target);
    link.x = x;
    link.y = y;
    link.width = 160.0f;
    link.height = 160.0f;
    return link;
}

// A view with its background and links: forward to the next view, back to the one before,
// and from the last view to the end of the chapter.
SceneFile View(const SampleChapter& chapter, size_t index, size_t count)
{
    SceneFile view;
    view.type = static_cast<int32_t>(LevelType::Adventure);
    CopyString(view.levelName, chapter.views[index]);
    CopyString(view.backgroundPicture, kViewBackground);
    if (index + 1 < count) {
        view.hotspots.push_back(Link(chapter.views[index + 1], 1, 432.0f, 300.0f));
    } else {
        view.hotspots.push_back(Link("ChapterEnd", 1, 432.0f, 300.0f));
    }
    if (index > 0) {
        view.hotspots.push_back(Link(chapter.views[index - 1], 7, 60.0f, 300.0f));
    }
    return view;
}

bool Background(SampleWriter& out, const SampleChapter& chapter, const char* view, size_t index)
{
    CairoPicture picture(1024, 768);
    // A different hue per chapter, a little lighter for each further view.
    const uint32_t shade = static_cast<uint32_t>(0x30 + 0x18 * index);
    const uint32_t hue = static_cast<uint32_t>(std::string(chapter.name).size() * 23 % 0x60);
    picture.FillRect(0, 0, 1024, 768, 0xFF000000u | (shade + hue) << 16 | shade << 8 | 0x40u);
    picture.FillRect(432, 300, 160, 160, 0xFF8090A0u);
    picture.CenteredText(chapter.name, 512, 200, 64, 0xFFF0E8D0u);
    picture.CenteredText(view, 512, 600, 32, 0xFFD0D8E8u, false);
    return out.WritePicture(
        std::string("data/gfx/") + chapter.name + "/" + view + "/" + kViewBackground, picture);
}

bool WriteChapter(SampleWriter& out, const SampleChapter& chapter)
{
    ChapterFile file;
    CopyString(file.chapterName, chapter.name);
    CopyString(file.introMovie, chapter.introMovie);
    CopyString(file.firstLevel, chapter.views[0]);
    size_t count = 0;
    while (count < chapter.views.size() && chapter.views[count][0] != '\0') {
        ++count;
    }
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        const std::string path = ViewPath(chapter, chapter.views[i]);
        // Scene-file paths are written the way the game opens them.
        file.paths.push_back("./" + path);
        ok = out.WritePlain(path, EncodeSceneFile(View(chapter, i, count))) && ok;
        ok = Background(out, chapter, chapter.views[i], i) && ok;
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
    for (const SampleChapter& chapter : kSampleChapters) {
        ok = WriteChapter(out, chapter) && ok;
    }
    return ok;
}

}  // namespace sample_data
