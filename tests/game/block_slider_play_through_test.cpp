// The scepter played from the start of its chapter: solved by dragging its seven strips into
// place and closed, or skipped through its own HINT button; either way its chapter ends and
// the next one of the story starts.
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/block_slider.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/game/chapter_play_fixture.h"
#include "tests/harness/drawn_sprites.h"

namespace {

// The scepter's art is drawn for the top-left 800 x 600 of the screen; right of it lies the
// margin.
constexpr float kFrameRight = 800.0f;

class BlockSliderPlayThroughTest : public chapter_play::ChapterPlayFixture {
protected:
    BlockSliderPlayThroughTest() : ChapterPlayFixture("ControlRoom") {}

    BlockSlider* Puzzle() { return dynamic_cast<BlockSlider*>(Current()); }
};

TEST_F(BlockSliderPlayThroughTest, SolvedByDraggingTheStripsItsCloseEndsTheChapter)
{
    StartChapter("BLOCKSLIDER");
    ASSERT_NE(Puzzle(), nullptr);
    for (int i = 0; i < BlockSlider::kStripCount; ++i) {
        ASSERT_FALSE(Puzzle()->GetDialogs().IsDialogOpen()) << "strip " << i;
        const float y = 125.0f + 50.0f * i;
        const float to = 400.0f + puzzle_solutions::kBlockSliderTargetX[size_t(i)];
        PointAt(400.0f, y);
        Press(true);
        // The strip follows the pointer a frame at a time, off its row too.
        PointAt((400.0f + to) / 2.0f, y + 30.0f);
        PointAt(to, y);
        harness->Step();
        Press(false);
        EXPECT_NEAR(Puzzle()->GetStrips().Get(i)->x,
                    puzzle_solutions::kBlockSliderTargetX[size_t(i)], 1)
            << "strip " << i;
    }
    EXPECT_LT(Puzzle()->Distance(), puzzle_solutions::kBlockSliderSolvedBelow);
    ASSERT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    // The whole picture stands in the game's frame: no strip reaches into the margin.
    const std::vector<DrawnSprite> strips =
        DrawnSprites(harness->GetRenderer(), "BLOCKSLIDER", "Sliders");
    ASSERT_EQ(strips.size(), size_t(BlockSlider::kStripCount));
    for (const DrawnSprite& strip : strips) {
        EXPECT_LE(strip.x1, kFrameRight) << "strip at y " << strip.y0;
    }
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Close", 0));
    EXPECT_TRUE(NextChapterStarts("AnnaTeddys"));
    EXPECT_EQ(game->GetStoryIndex(), 7);
}

TEST_F(BlockSliderPlayThroughTest, SkippedThroughItsHintButtonEndsTheChapter)
{
    StartChapter("BLOCKSLIDER");
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "MENU"));
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Resume Game"));
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "HINT"));
    ASSERT_TRUE(harness->ClickButton(Puzzle()->GetCanvas(), "Yes", 0));
    EXPECT_TRUE(NextChapterStarts("AnnaTeddys"));
}

}  // namespace
