#include "tools/sample_data/story_table.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scenes/chapter_file.h"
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

// A chapter file holds a bounded number of scene paths and drops the rest, so a chapter that
// grows past it would lose its last scenes without a word.
TEST(StoryTable, EveryChapterFitsInItsChapterFile)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        EXPECT_LE(chapter.scenes.size(), ChapterFile::kMaxPaths) << chapter.name;
    }
}

// The Garden is the chapter a new player learns the views on: between its views every kind of
// hotspot and every direction code a link can have is there to be tried, the views the game
// knows by name are present with what the game loads for them, and an item lies somewhere.
TEST(StoryTable, TheGardenShowsEveryHotspotKindAndDirection)
{
    const sample_data::StoryChapter& garden = sample_data::kSampleChapters[0];
    ASSERT_STREQ(garden.name, "Garden");
    EXPECT_GE(garden.scenes.size(), 5u);
    ASSERT_FALSE(garden.scenes.empty());
    EXPECT_STREQ(garden.scenes[0].name, "C1L1V1");
    std::set<int> kinds;
    std::set<int32_t> directions;
    std::set<std::string> overlays;
    std::set<std::string> movieViews;
    size_t placements = 0;
    for (const sample_data::SceneRow& scene : garden.scenes) {
        for (const sample_data::HotspotRow& h : scene.hotspots) {
            kinds.insert(static_cast<int>(h.kind));
            if (h.kind == HotspotKind::Link) {
                directions.insert(h.direction);
            }
        }
        if (scene.pictures.overlay) {
            overlays.insert(scene.name);
        }
        if (scene.initialMovie[0] != '\0') {
            movieViews.insert(scene.name);
        }
        placements += scene.placements.size();
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(directions, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}));
    // The views the game loads an overlay for, of those in the chapter.
    EXPECT_EQ(overlays, (std::set<std::string>{"C1L1V1", "C1L2V1", "C1L3V2", "C1L6V4"}));
    // The views whose movies hand over Anna's letter and the hook.
    EXPECT_EQ(movieViews, (std::set<std::string>{"C1L3V2", "C3L9V2"}));
    EXPECT_GE(placements, 1u);
}
