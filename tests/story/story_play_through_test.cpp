// The whole sample story played by a new player through the game's menus, clicks, drags and
// keys, chapter after chapter to the end of the last one and back to the menu, with quits,
// restarts of the game and resumes along the way. VELMORA_STORY_FROM=<chapter> starts the
// walk at that chapter (with a seeded player) to work on one chapter.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/story/story_run.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

struct ChapterWalk {
    const char* chapter;
    void (*play)(story::StoryRun&);
    const char* next;
};

constexpr ChapterWalk kStory[] = {
    {"Garden", story::PlayGarden, "LodgeUpper"},
    {"LodgeUpper", story::PlayLodgeUpper, "LodgeGround"},
    {"LodgeGround", story::PlayLodgeGround, "Church"},
    {"Church", story::PlayChurch, "Cellar"},
    {"Cellar", story::PlayCellar, "Huts"},
    {"Huts", story::PlayHuts, "ControlRoom"},
    {"ControlRoom", story::PlayControlRoom, "AnnaTeddys"},
    {"AnnaTeddys", story::PlayAnnaTeddys, ""},
};

TEST(StoryPlayThrough, ANewPlayerPlaysTheWholeStoryToItsEnd)
{
    const char* from = std::getenv("VELMORA_STORY_FROM");
    fixtures::TempDir profiles;
    story::StoryRun run(profiles.Path());
    size_t first = 0;
    if (from && *from) {
        while (first < std::size(kStory) && std::string(kStory[first].chapter) != from) {
            ++first;
        }
        if (first == std::size(kStory)) {
            std::string chapters;
            for (const ChapterWalk& walk : kStory) {
                chapters += chapters.empty() ? "" : ", ";
                chapters += walk.chapter;
            }
            FAIL() << "VELMORA_STORY_FROM names no chapter \"" << from
                   << "\"; the chapters are " << chapters;
        }
        GameHarness seeder(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(seeder.SeedPlayer(story::kPlayer, from));
    }
    ASSERT_NO_FATAL_FAILURE(run.Boot());
    if (first == 0) {
        ASSERT_NO_FATAL_FAILURE(run.CreatePlayer());
    }
    ASSERT_NO_FATAL_FAILURE(run.StartGame());
    for (size_t i = first; i < std::size(kStory); ++i) {
        const ChapterWalk& walk = kStory[i];
        SCOPED_TRACE(walk.chapter);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(walk.play(run));
        const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count() /
                             1000.0;
        std::printf("[ chapter  ] %s played in %.1f s\n", walk.chapter, seconds);
    }
    EXPECT_EQ(run.GetGame()->GetStoryIndex(), -1);
    ASSERT_NO_FATAL_FAILURE(run.Shutdown());
}

}  // namespace
