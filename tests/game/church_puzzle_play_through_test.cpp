// The chapel wall's tile panel reached by clicks from the Garden's start, its six pairs turned
// (and once skipped), the solved dialog closed into the cabinet, and the solve found in the log
// saved on leaving for the main menu.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/church_puzzle.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/game/timed_play_fixture.h"

namespace {

class ChurchPuzzlePlayThroughTest : public timed_play::TimedPlayFixture {
protected:
    // The gate, the lawn, the pond, the telephone's table, the chapel wall, its panel.
    void ReachThePanel()
    {
        StartIn("");
        TravelTo("C1L3V1");
        TravelTo("C1L4V1");
        TravelTo("C1L6V2");
        TravelTo("C3L6V3");
        TravelTo("ChurchPuzzle");
        ASSERT_TRUE(chapter->GetHud()->IsSkipMode());
    }

    void TurnTile(int32_t cell)
    {
        ClickAt(static_cast<float>(207 + 202 * (cell % 4)),
                static_cast<float>(152 + 202 * (cell / 4)));
    }

    void FindThePairs()
    {
        auto* church = dynamic_cast<ChurchPuzzle*>(chapter->GetCurrentLevel());
        ASSERT_NE(church, nullptr);
        for (const auto& pair : puzzle_solutions::kChurchPairs) {
            TurnTile(pair.first);
            TurnTile(pair.second);
            ASSERT_TRUE(church->IsMatched(pair.first)) << pair.sign;
            ASSERT_TRUE(harness->StepUntil([&] { return !church->IsFadeRunning(); }, 200));
        }
        EXPECT_EQ(church->GetPairsFound(), 6);
    }

    static bool Holds(const std::vector<std::string>& targets, const char* name)
    {
        return std::find(targets.begin(), targets.end(), name) != targets.end();
    }
};

TEST_F(ChurchPuzzlePlayThroughTest, PairedOrSkippedThePanelOpensTheCabinet)
{
    struct Case {
        const char* how;
        bool skip;
    };
    for (const Case& c : {Case{"paired", false}, Case{"skipped", true}}) {
        SCOPED_TRACE(c.how);
        ReachThePanel();
        if (c.skip) {
            Skip();
        } else {
            FindThePairs();
        }
        CloseSolvedInto("ChurchPuzzleCabinet");
        // The wall's close-up now leads into the cabinet, and the way to the wall to its
        // opened view.
        EXPECT_TRUE(Holds(LinkTargets("C3L6V3"), "ChurchPuzzleCabinet"));
        EXPECT_FALSE(Holds(LinkTargets("C3L6V3"), "ChurchPuzzle"));
        EXPECT_TRUE(Holds(LinkTargets("C1L6V2"), "C3L6V4"));
        EXPECT_FALSE(Holds(LinkTargets("C1L6V2"), "C3L6V3"));
        TravelTo("C3L6V4");
        const ProgressEvent last = QuitAndReadLastLogEntry();
        EXPECT_STREQ(last.textA, "PuzzleComplete");
        EXPECT_STREQ(last.textB, "ChurchPuzzle");
        Stop();
    }
}

}  // namespace
