// The game on the sample data with a player whose story stands at the start of one chapter:
// the menu, "Start Game", and clicks at points of the 1024 x 768 screen as the polled mouse
// sees them.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace chapter_play {

class ChapterPlayFixture : public ::testing::Test {
protected:
    // The chapter the seeded player's story stands at.
    explicit ChapterPlayFixture(const char* chapterName) : chapterName(chapterName) {}

    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", chapterName));
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        // Every movie plays for ever but the game's intro, which ends on the way to the menu.
        fixtures::AddEndlessSampleMovies(harness->movies);
        AddMovies();
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
    }

    // Before the start: movies the test wants to see end, in place of the endless ones.
    virtual void AddMovies() {}

    // A movie that runs out after a second of the virtual clock.
    void AddShortMovie(const std::string& path)
    {
        platform::HeadlessMovieSpec spec;
        spec.frameCount = 25;
        harness->movies.Add(path, spec);
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // From the logos to the menu, "Start Game", and the chapter's first level shown.
    void StartChapter(const char* firstLevel)
    {
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        EXPECT_STREQ(chapter->GetChapterName(), chapterName);
        ASSERT_TRUE(harness->WaitForLevelShown(firstLevel, 200));
    }

    void PointAt(float x, float y)
    {
        harness->MovePointerToLogical(x, y);
        harness->Step();
    }

    void Press(bool down)
    {
        harness->SetButtons(down ? platform::kMouseLeft : 0);
        harness->Step();
    }

    void ClickAt(float x, float y)
    {
        PointAt(x, y);
        Press(true);
        Press(false);
    }

    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }
    // The link the table leads to `tableTarget`, which the game now points at `level`.
    void TravelByLinkTo(const char* tableTarget, const char* level)
    {
        ASSERT_TRUE(harness->TravelByLinkTo(tableTarget, level, 100));
    }

    // The chapter ended: the next one of the story is loading or shown, and the player's
    // story stands at it.
    bool NextChapterStarts(const char* next)
    {
        const bool started = harness->StepUntil(
            [&] { return chapter->IsActive() && std::string(chapter->GetChapterName()) == next; },
            600);
        Profile* player = game->GetProfileManager()->GetCurrentProfile();
        return started && player && std::string(player->GetChapter()) == next;
    }

    Level* Current() { return chapter->GetCurrentLevel(); }

    const char* chapterName = "";
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

}  // namespace chapter_play
