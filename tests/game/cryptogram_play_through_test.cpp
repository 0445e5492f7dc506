// The huts' letter grid played from the start of its chapter: solved by clicks on the letters
// and closed, or skipped through its own HINT button; either way its chapter ends and the
// next one of the story starts.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/cryptogram.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/game/chapter_play_fixture.h"

namespace {

class CryptogramPlayThroughTest : public chapter_play::ChapterPlayFixture {
protected:
    CryptogramPlayThroughTest() : ChapterPlayFixture("Huts") {}

    Cryptogram* Puzzle() { return dynamic_cast<Cryptogram*>(Current()); }
};

TEST_F(CryptogramPlayThroughTest, SolvedByClicksItsCloseEndsTheChapter)
{
    StartChapter("CRYPTOGRAM");
    ASSERT_NE(Puzzle(), nullptr);
    // Each click exchanges a letter with the one below it; these put every column right.
    const std::vector<std::pair<int, int>> clicks{
        {0, 0}, {1, 0}, {0, 0}, {1, 1}, {3, 1}, {0, 2}, {3, 2}, {2, 2}, {1, 2},
        {0, 2}, {0, 3}, {0, 4}, {2, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {1, 5},
        {2, 5}, {3, 5}, {0, 5}, {1, 5}, {2, 5}, {0, 5}, {0, 6}};
    for (const std::pair<int, int>& cell : clicks) {
        ASSERT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
        ClickAt(234.0f + 55.0f * cell.second, 220.0f + 40.0f * cell.first);
    }
    for (int32_t r = 0; r < Cryptogram::kRows; ++r) {
        EXPECT_STREQ(Puzzle()->GetRow(r), puzzle_solutions::kCryptogramWords[size_t(r)]);
    }
    ASSERT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_NE(Puzzle()->GetDialogs().GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Close", 0));
    EXPECT_TRUE(NextChapterStarts("ControlRoom"));
    EXPECT_EQ(game->GetStoryIndex(), 6);
}

TEST_F(CryptogramPlayThroughTest, SkippedThroughItsHintButtonEndsTheChapter)
{
    StartChapter("CRYPTOGRAM");
    ASSERT_NE(Puzzle(), nullptr);
    // "No" first leaves the grid as it was.
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "HINT"));
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "No"));
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "HINT"));
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Yes", 0));
    EXPECT_TRUE(NextChapterStarts("ControlRoom"));
}

TEST_F(CryptogramPlayThroughTest, ItsOwnPauseMenuQuitsToTheMainMenu)
{
    StartChapter("CRYPTOGRAM");
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "MENU"));
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Quit to Main Menu", 0));
    ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() != nullptr; }, 100));
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_EQ(harness->FindLayer("CRYPTOGRAM", "Text"), nullptr);
    EXPECT_STREQ(game->GetProfileManager()->GetCurrentProfile()->GetChapter(), "Huts");
}

}  // namespace
