// The Church: the chapel's scattered things carried back to their places above, which ends
// the chapter.
#include <cstddef>

#include <gtest/gtest.h>

#include "scenes/match/level_match.h"
#include "tests/game/match_moves.h"
#include "tests/story/story_run.h"

namespace story {

namespace {

// The altar with its intro window closed, nothing carried yet.
LevelMatch* OpenAltar(StoryRun& run)
{
    auto* altar = dynamic_cast<LevelMatch*>(run.Current());
    EXPECT_NE(altar, nullptr);
    if (!altar) {
        return nullptr;
    }
    EXPECT_TRUE(altar->IsDialogOpen());
    EXPECT_EQ(altar->GetMatchedCount(), 0);
    run.PressButton("Close", 10);
    EXPECT_FALSE(altar->IsDialogOpen());
    return altar;
}

}  // namespace

void PlayChurch(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), "ChapelAltar");
    LevelMatch* altar = OpenAltar(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(altar, nullptr);
    ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, 0));
    ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, 1));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the chapel, a cross and the bell in place"));

    // The scene starts over.
    altar = OpenAltar(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(altar, nullptr);
    for (size_t i = 0; i < altar->GetObjects().size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, i));
    }
    ASSERT_TRUE(altar->IsDialogOpen());
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("Cellar"));
}

}  // namespace story
