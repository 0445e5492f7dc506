// Anna's box played on the sample data from the start of its chapter: up the landing into
// Anna's room, whose movie plays first, then the box on the desk, its picture made whole by
// clicks or skipped through the display's SKIP, its solved dialog closed into the opened box,
// the landing's way to the room leading to the room with the box open, and the solve in the
// saved progress log.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sprite_animation.h"
#include "game/profile_file_format.h"
#include "puzzles/anna_box.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "tests/game/chapter_play_fixture.h"
#include "tests/game/puzzle_play_fixture.h"

namespace {

enum class Way { ByPlay, BySkip };

class AnnaBoxPlayThroughTest : public chapter_play::ChapterPlayFixture,
                               public ::testing::WithParamInterface<Way> {
protected:
    AnnaBoxPlayThroughTest() : ChapterPlayFixture("LodgeUpper") {}

    void AddMovies() override { AddShortMovie("./data/gfx/LodgeUpper/C2L5V1/AnnaRoom.avi"); }

    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }
};

TEST_P(AnnaBoxPlayThroughTest, TheBoxOpensAndAnnasRoomBecomesTheOneWithTheBoxOpen)
{
    StartChapter("LodgeUpperHall");
    TravelTo("C2L1V1");
    TravelTo("C2L5V1");
    auto* room = dynamic_cast<LevelAdventure*>(Current());
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->IsMoviePlayed());
    ASSERT_TRUE(harness->StepUntil([&] { return room->GetMovieLayer() == nullptr; }, 600));
    TravelTo("AnnaBox");
    auto* box = dynamic_cast<AnnaBox*>(Current());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());
    EXPECT_STREQ(box->backScene, "C2L5V1");

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        for (const auto& press : puzzle_solutions::kAnnaBoxShortestPresses) {
            ASSERT_EQ(box->GetDialogWindow(), 0);
            ClickAt(262.0f + 100.0f * press.column, 184.0f + 100.0f * press.row);
        }
        EXPECT_TRUE(box->IsWhole());
    } else {
        // The hint has to recharge before SKIP answers.
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(box->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
        EXPECT_FALSE(box->IsWhole());
    }
    ASSERT_NE(box->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("C2AnnaBoxOpen", 60));
    EXPECT_TRUE(box->completed);
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    ASSERT_EQ(Player()->GetProgressLog().size(), logged + 1);
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));

    // Back out through the room with the box open; the landing's way in now leads there too.
    TravelTo("C2L5V2");
    TravelTo("C2L1V1");
    TravelByLinkTo("C2L5V1", "C2L5V2");
    EXPECT_STREQ(chapter->GetChapterName(), "LodgeUpper");

    puzzle_play::ExpectSavedPuzzleSolve(*harness, "AnnaBox", logged);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, AnnaBoxPlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
