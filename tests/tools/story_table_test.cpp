#include "tools/sample_data/story_table.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scenes/scene_paths.h"

// Every level a declared scene leads to is a scene of its own chapter, or for a link the
// chapter's end: a scene of another chapter would never be built, and the player would be
// stuck in front of the hotspot. Scene names are file and folder names, one per scene.
TEST(StoryTable, EveryTargetIsASceneOfTheSameChapter)
{
    using sample_data::HotspotRow;
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        SCOPED_TRACE(chapter.name);
        ASSERT_FALSE(chapter.scenes.empty());
        std::set<std::string> names;
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            EXPECT_TRUE(IsSafeDataName(scene.name)) << scene.name;
            EXPECT_TRUE(names.insert(scene.name).second) << scene.name << " twice";
        }
        auto isScene = [&names](const char* name) { return names.count(name) == 1; };
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            SCOPED_TRACE(scene.name);
            EXPECT_TRUE(scene.backScene[0] == '\0' || isScene(scene.backScene)) << scene.backScene;
            for (const HotspotRow& h : scene.hotspots) {
                switch (h.kind) {
                case HotspotKind::Link:
                    EXPECT_TRUE(isScene(h.first) ||
                                std::string(h.first) == sample_data::kChapterEnd)
                        << h.first;
                    break;
                case HotspotKind::SceneEntrance:
                    EXPECT_TRUE(isScene(h.first)) << h.first;
                    EXPECT_TRUE(h.second[0] == '\0' || isScene(h.second)) << h.second;
                    break;
                case HotspotKind::ItemSpot:
                    EXPECT_TRUE(h.third[0] == '\0' || isScene(h.third)) << h.third;
                    break;
                case HotspotKind::InfoSpot:
                    break;
                }
            }
        }
    }
}
