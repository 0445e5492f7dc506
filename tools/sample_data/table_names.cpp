#include "tools/sample_data/table_names.h"

#include <algorithm>
#include <cstring>

#include "tools/sample_data/items.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

namespace {

// Every name a hotspot holds that the tables lack, and what its label would be drawn from and
// they lack: a target that is no scene of the chapter, or one without a title for the label,
// an entrance's alternate scene or an item spot's next level that is no scene of the chapter,
// an item no sample item has, a tooltip left empty. A label of the row's own checks no title.
std::vector<std::string> MissingFor(const StoryChapter& chapter, const HotspotRow& row)
{
    std::vector<std::string> missing;
    const auto scene = [&](const char* name, bool titled) {
        const SceneRow* target = FindScene(chapter, name);
        if (!target) {
            missing.push_back("no scene \"" + std::string(name) + "\" in " + chapter.name);
        } else if (titled && target->title[0] == '\0') {
            missing.push_back("no title for \"" + std::string(name) + "\"");
        }
    };
    switch (row.kind) {
    case HotspotKind::Link:
        if (std::strcmp(row.first, kChapterEnd) != 0) {
            scene(row.first, !row.label);
        }
        break;
    case HotspotKind::SceneEntrance:
        scene(row.first, !row.label);
        if (row.second[0] != '\0') {
            scene(row.second, false);
        }
        break;
    case HotspotKind::ItemSpot:
        if (!SampleItemName(row.second)) {
            missing.push_back("no item \"" + std::string(row.second) + "\"");
        }
        if (row.third[0] != '\0') {
            scene(row.third, false);
        }
        break;
    case HotspotKind::InfoSpot:
        if (!row.label && row.first[0] == '\0') {
            missing.push_back("no text for an info spot");
        }
        break;
    }
    return missing;
}

// The names of the scene's own fields the tables lack: the scene its way back leads to, the
// item it gives when finished, the movie of its first visit, and for each match target the
// object that fits it.
std::vector<std::string> MissingForScene(const StoryChapter& chapter, const SceneRow& scene)
{
    std::vector<std::string> missing;
    if (scene.backScene[0] != '\0' && !FindScene(chapter, scene.backScene)) {
        missing.push_back("no scene \"" + std::string(scene.backScene) + "\" in " + chapter.name);
    }
    if (scene.rewardItem[0] != '\0' && !SampleItemName(scene.rewardItem)) {
        missing.push_back("no item \"" + std::string(scene.rewardItem) + "\"");
    }
    if (scene.initialMovie[0] != '\0' &&
        !FindViewMovie(chapter.name, scene.name, scene.initialMovie)) {
        missing.push_back("no movie \"" + std::string(scene.initialMovie) + "\" for view " +
                          scene.name + " in " + chapter.name);
    }
    for (const ObjectRow& target : scene.targets) {
        const auto fits = [&target](const ObjectRow& object) {
            return std::strcmp(object.internalName, target.displayName) == 0;
        };
        if (std::none_of(scene.objects.begin(), scene.objects.end(), fits)) {
            missing.push_back("no object \"" + std::string(target.displayName) + "\" for a place");
        }
    }
    return missing;
}

}  // namespace

std::vector<std::string> MissingNames(const StoryChapter& chapter, const SceneRow& scene)
{
    std::vector<std::string> missing = MissingForScene(chapter, scene);
    for (const HotspotRow& row : scene.hotspots) {
        for (const std::string& name : MissingFor(chapter, row)) {
            missing.push_back(name);
        }
    }
    return missing;
}

}  // namespace sample_data
