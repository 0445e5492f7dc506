// The Cellar: the letter-lock box game, the gold box chosen and opened by its name, which
// ends the chapter.
#include <gtest/gtest.h>

#include "scenes/box/level_box_and_keys.h"
#include "tests/game/box_moves.h"
#include "tests/story/story_run.h"

namespace story {

namespace {

// The box game with its intro window closed and the gold box brought close.
LevelBoxAndKeys* GoldBoxOpen(StoryRun& run)
{
    auto* boxes = dynamic_cast<LevelBoxAndKeys*>(run.Current());
    EXPECT_NE(boxes, nullptr);
    if (!boxes) {
        return nullptr;
    }
    EXPECT_TRUE(boxes->GetDialog().IsOpen());
    run.PressButton("Close", 40);
    EXPECT_FALSE(boxes->GetDialog().IsOpen());
    box_moves::ChooseBox(run.Harness(), *boxes, box_moves::kSampleBoxes[0]);
    EXPECT_EQ(boxes->GetInsertedCount(), 0);
    return boxes;
}

}  // namespace

void PlayCellar(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), "Level01");
    const box_moves::SampleBox& gold = box_moves::kSampleBoxes[0];
    LevelBoxAndKeys* boxes = GoldBoxOpen(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(boxes, nullptr);
    ASSERT_NO_FATAL_FAILURE(box_moves::InsertLetter(run.Harness(), *boxes, gold, 0));
    ASSERT_EQ(boxes->GetInsertedCount(), 1);
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the gold box, its first key in"));

    // The box game starts over with every box closed.
    boxes = GoldBoxOpen(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(boxes, nullptr);
    ASSERT_NO_FATAL_FAILURE(box_moves::SpellFrom(run.Harness(), *boxes, gold, 0));
    ASSERT_TRUE(run.Harness().StepUntil([&] { return boxes->GetDialog().IsOpen(); }, 400));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("Huts"));
}

}  // namespace story
