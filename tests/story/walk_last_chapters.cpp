// The last three chapters, each a single game: the huts' letter grid, the control room's
// scepter strips and Anna's teddies, the hidden-object scene whose end window ends the story.
#include <gtest/gtest.h>

#include "puzzles/block_slider.h"
#include "puzzles/cryptogram.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/collect/level_collect.h"
#include "scenes/manager/level_manager.h"
#include "tests/story/story_run.h"

namespace story {

void PlayHuts(StoryRun& run)
{
    ASSERT_NE(dynamic_cast<Cryptogram*>(run.Current()), nullptr);
    // Two letters exchanged in the first column, then the grid left and taken up again.
    run.ClickAt(234, 220);
    run.ClickAt(234, 260);
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the letter grid, two letters moved"));
    ASSERT_NE(dynamic_cast<Cryptogram*>(run.Current()), nullptr);
    // Its own HINT offers to solve it.
    ASSERT_NO_FATAL_FAILURE(run.PressButton("HINT"));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Yes", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("ControlRoom"));
}

// Drags the scepter's strips from `first` to before `end` onto their marks.
void DragStrips(StoryRun& run, int first, int end)
{
    for (int i = first; i < end; ++i) {
        SCOPED_TRACE(i);
        auto* slider = dynamic_cast<BlockSlider*>(run.Current());
        ASSERT_NE(slider, nullptr);
        ASSERT_FALSE(slider->GetDialogs().IsDialogOpen());
        const float y = 125.0f + 50.0f * static_cast<float>(i);
        run.Drag(400.0f, y, 400.0f + puzzle_solutions::kBlockSliderTargetX[size_t(i)], y);
    }
}

void PlayControlRoom(StoryRun& run)
{
    ASSERT_NO_FATAL_FAILURE(DragStrips(run, 0, 3));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the scepter, three strips in place"));
    // The strips start over.
    ASSERT_NO_FATAL_FAILURE(DragStrips(run, 0, BlockSlider::kStripCount));
    auto* slider = dynamic_cast<BlockSlider*>(run.Current());
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->GetDialogs().IsDialogOpen());
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("AnnaTeddys"));
}

void PlayAnnaTeddys(StoryRun& run)
{
    auto* teddies = dynamic_cast<LevelCollect*>(run.Current());
    ASSERT_NE(teddies, nullptr);
    ASSERT_TRUE(teddies->IsWindowOpen());
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 10));
    ASSERT_NO_FATAL_FAILURE(run.FindObjects(4));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("Anna's teddies, four found"));
    teddies = dynamic_cast<LevelCollect*>(run.Current());
    ASSERT_NE(teddies, nullptr);
    EXPECT_FALSE(teddies->IsWindowOpen());
    ASSERT_NO_FATAL_FAILURE(run.FindObjects(-1));
    ASSERT_TRUE(run.Harness().StepUntil([&] { return teddies->IsWindowOpen(); }, 20));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded(""));
}

}  // namespace story
