// "Start Game" for a player whose saved place the data does not hold: the player is never
// left in front of an empty screen, and keeps the player's file.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/level.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

struct SavedPlace {
    const char* chapter;
    const char* location;
    // The level "Start Game" must show.
    const char* shown;
};

class ResumeTest : public ::testing::TestWithParam<SavedPlace> {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", GetParam().chapter, GetParam().location));
        fixtures::AddSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // "Start Game", then through whatever story and intro come first, skipped, to a level.
    Level* StartAndArrive()
    {
        EXPECT_TRUE(harness->SkipLogos());
        EXPECT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
        if (!game->GetMainMenu()) {
            return nullptr;
        }
        harness->StepFrames(60);
        EXPECT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        LevelManager* chapter = game->GetLevelManager();
        for (int frame = 0; frame < 4000; frame += 10) {
            if (!chapter->IsLoading() && !chapter->IsIntroPlaying() && !chapter->IsFading() &&
                chapter->GetCurrentLevel()) {
                return chapter->GetCurrentLevel();
            }
            if (!harness->ClickButton(game->GetSkipCanvas(), "Skip Story", 0) &&
                !harness->ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0)) {
                harness->StepFrames(10);
            }
        }
        return nullptr;
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
};

TEST_P(ResumeTest, StartGameShowsALevelAndKeepsThePlayer)
{
    Level* shown = StartAndArrive();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->name, GetParam().shown);
    Profile* player = game->GetProfileManager()->GetCurrentProfile();
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetName(), "Ann");
    EXPECT_STREQ(player->GetChapter(), "Garden");
}

// The sample story's first chapter is the Garden, its first view "C1L1V1".
INSTANTIATE_TEST_SUITE_P(
    SavedPlaces, ResumeTest,
    ::testing::Values(SavedPlace{"Garden", "C1L2V1", "C1L2V1"},
                      SavedPlace{"Garden", "NoSuchView", "C1L1V1"},
                      SavedPlace{"NoSuchChapter", "C1L2V1", "C1L1V1"},
                      SavedPlace{"../Chapters/Garden", "C1L2V1", "C1L1V1"},
                      SavedPlace{"../../../../etc/passwd", "C1L2V1", "C1L1V1"}));

}  // namespace
