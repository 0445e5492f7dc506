// The ring lock played on the sample data from the start of its chapter: along the landing to
// the lock, its five rings slid onto the gold line by dragging or the lock skipped through the
// display's SKIP, its solved dialog closed into the landing with the way down, whose movie then
// ends the chapter, and the next chapter of the story starting.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sprite_animation.h"
#include "puzzles/puzzle_solutions.h"
#include "puzzles/ring_puzzle.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "tests/game/chapter_play_fixture.h"
#include "tests/support/saved_progress.h"

namespace {

enum class Way { ByPlay, BySkip };

class RingPuzzlePlayThroughTest : public chapter_play::ChapterPlayFixture,
                                  public ::testing::WithParamInterface<Way> {
protected:
    RingPuzzlePlayThroughTest() : ChapterPlayFixture("LodgeUpper") {}

    void AddMovies() override { AddShortMovie("./data/gfx/LodgeUpper/C2L1V2/Downstairs.avi"); }

    // Takes a ring by its middle and slides it in steps of at most 40 pixels onto its mark.
    void SlideOntoMark(RingPuzzle& lock, int32_t ring)
    {
        const float y = 238.0f + 87.0f * ring + 43.0f;
        float x = 500.0f;
        PointAt(x, y);
        Press(true);
        ASSERT_EQ(lock.GetDraggedRing(), ring);
        for (int step = 0; step < 40 && lock.GetRingX(ring) !=
                                            puzzle_solutions::kRingTargetX[ring]; ++step) {
            const int32_t left = puzzle_solutions::kRingTargetX[ring] - lock.GetRingX(ring);
            x += static_cast<float>(std::max(-40, std::min(40, left)));
            PointAt(x, y + 2.0f * (step % 3));
        }
        EXPECT_EQ(lock.GetRingX(ring), puzzle_solutions::kRingTargetX[ring]);
        Press(false);
    }

    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }
};

TEST_P(RingPuzzlePlayThroughTest, TheLockOpensTheWayDownAndItsMovieEndsTheChapter)
{
    StartChapter("LodgeUpperHall");
    TravelTo("C2L1V1");
    TravelTo("RingPuzzle");
    auto* lock = dynamic_cast<RingPuzzle*>(Current());
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());
    EXPECT_STREQ(lock->backScene, "C2L1V1");

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        EXPECT_EQ(lock->GetLockAngle(), 0.0f);
        for (int32_t ring = 0; ring < RingPuzzle::kRingCount; ++ring) {
            ASSERT_EQ(lock->GetDialogWindow(), 0) << ring;
            SlideOntoMark(*lock, ring);
        }
        EXPECT_EQ(lock->GetDistance(), 0);
        EXPECT_FLOAT_EQ(lock->GetLockAngle(), RingPuzzle::kMaxLockAngle);
        ASSERT_NE(lock->GetDialogWindow(), 0);
    } else {
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(lock->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
    }
    ASSERT_NE(lock->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("C2L1V2", 60));
    EXPECT_TRUE(lock->completed);
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    auto* downstairs = dynamic_cast<LevelAdventure*>(Current());
    ASSERT_NE(downstairs, nullptr);
    EXPECT_TRUE(downstairs->IsMoviePlayed());
    // The solve is logged after the switch; the movie's milestone only once it has played.
    ASSERT_EQ(Player()->GetProgressLog().size(), logged + 1);
    const ProgressEvent& last = Player()->GetProgressLog().back();
    EXPECT_EQ(last.kind, ProgressEventKind::Milestone);
    EXPECT_STREQ(last.textA, "PuzzleComplete");
    EXPECT_STREQ(last.textB, "RingPuzzle");

    // Once the movie has played the chapter ends and the story goes on; the new chapter
    // starts with its own log, saved.
    ASSERT_TRUE(NextChapterStarts("LodgeGround"));
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    Profile saved("Ann");
    ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
    EXPECT_STREQ(saved.GetChapter(), "LodgeGround");
    for (const ProgressEvent& event : saved.GetProgressLog()) {
        EXPECT_STRNE(event.textB, "RingPuzzle");
    }
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherWay, RingPuzzlePlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
