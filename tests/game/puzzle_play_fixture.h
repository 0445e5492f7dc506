// A puzzle of the sample story played from the start of its chapter through the real game: a
// seeded player's "Start Game", clicks on the views' ways, the display's SKIP, the solved
// dialog closed, and the saved log read back after "Quit to Main Menu".
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sprite_animation.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"
#include "puzzles/knob_drag.h"
#include "puzzles/puzzle.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace puzzle_play {

// Quits to the menu through the display's MENU and reads the saved player "Ann" back: one
// record more than logged, the file as long as its records, the solve of levelName the last
// of them, and no data file missing on the way.
inline void ExpectSavedPuzzleSolve(GameHarness& harness, const char* levelName, size_t logged)
{
    Game* game = harness.GetGame();
    UICanvas* hud = game->GetLevelManager()->GetHud()->GetCanvas();
    ASSERT_TRUE(harness.ClickButton(hud, "MENU", 10));
    ASSERT_TRUE(harness.ClickButton(hud, "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    Profile saved("Ann");
    ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
    ASSERT_EQ(saved.GetProgressLog().size(), logged + 1);
    // Each record of the log takes 1,028 bytes of the file, each level code 269.
    const std::string file = game->GetProfileManager()->GetFolder() + "/" +
                             ProfileManager::GetProfileFileName("Ann") +
                             profile_file::kProfileExtension;
    EXPECT_EQ(std::filesystem::file_size(file),
              profile_file::kEmptyFileBytes +
                  profile_file::kLevelCodeRecordBytes * saved.GetLevelCodes().size() +
                  profile_file::kEventRecordBytes * saved.GetProgressLog().size());
    const ProgressEvent& last = saved.GetProgressLog().back();
    EXPECT_EQ(last.kind, ProgressEventKind::Milestone);
    EXPECT_STREQ(last.textA, "PuzzleComplete");
    EXPECT_STREQ(last.textB, levelName);
    EXPECT_EQ(harness.MissingDataFiles(), std::vector<std::string>{});
}

enum class Way { ByPlay, BySkip };

inline void PrintTo(Way way, std::ostream* out)
{
    *out << (way == Way::ByPlay ? "by play" : "by skip");
}

inline std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
}

// The upper lodge's hall, with the ways to its rooms.
constexpr const char* kHub = "LodgeUpperHall";

class PuzzlePlay : public ::testing::TestWithParam<Way> {
protected:
    // The chapter the player starts and the view it opens on; a test sets them in its
    // constructor when its puzzle lies elsewhere.
    const char* chapterName = "LodgeUpper";
    const char* firstView = kHub;

    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", chapterName));
        fixtures::AddEndlessBackdropMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->WaitForLevelShown(firstView, 200));
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    void Travel(float x, float y, const char* level)
    {
        SCOPED_TRACE(level);
        ASSERT_TRUE(harness->Travel(x, y, level, 100));
    }
    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }
    // The link the table leads to `tableTarget`, which the game now points at `level`.
    void TravelByLinkTo(const char* tableTarget, const char* level)
    {
        ASSERT_TRUE(harness->TravelByLinkTo(tableTarget, level, 100));
    }

    // Holds a knob on the row given and moves the pointer a little each frame, right (+1) or
    // left (-1), until done() holds, as a player watching the puzzle would; then lets go. The
    // press lies level with where the last drag ended when the box allows, so that the press
    // itself turns nothing. afterFrame runs after each moving frame.
    void TurnUntil(const KnobBox& box, float row, int32_t previousX, int32_t direction,
                   const std::function<bool()>& done,
                   const std::function<void()>& afterFrame = [] {})
    {
        float x = static_cast<float>(std::clamp(previousX, box.left + 2, box.right - 2));
        harness->MovePointerToLogical(x, row);
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            x += 4.0f * direction;
            harness->MovePointerToLogical(x, row);
            harness->Step();
            afterFrame();
        }
        harness->SetButtons(0);
        harness->Step();
    }

    // Waits for the hint's recharge, then SKIP and Yes.
    void Skip(const Puzzle& puzzle)
    {
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(puzzle.GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
    }

    // The solved dialog with its flourish, closed into the level that follows, the display and
    // the bar back as they were and one more record in the log.
    void CloseSolved(const Puzzle& puzzle, const char* next, size_t logged)
    {
        ASSERT_NE(puzzle.GetDialogWindow(), 0);
        ASSERT_NE(puzzle.GetWellAnimation(), nullptr);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
        ASSERT_TRUE(harness->WaitForLevel(next, 60));
        EXPECT_TRUE(puzzle.completed);
        EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
        EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
        EXPECT_EQ(Player()->GetProgressLog().size(), logged + 1);
    }

    // Quits to the menu and reads the saved player: the solve is the last record.
    void ExpectSavedSolve(const char* levelName, size_t logged)
    {
        ExpectSavedPuzzleSolve(*harness, levelName, logged);
    }

    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

}  // namespace puzzle_play
