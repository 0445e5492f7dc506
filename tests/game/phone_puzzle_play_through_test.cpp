// The garden telephone reached by clicks from the Garden's start, dialled by dragging a finger
// hole (and once skipped), its solved dialog closed into the opened view, and the solve found
// in the log saved on leaving for the main menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/phone_puzzle.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/game/timed_play_fixture.h"

namespace {

// The middle of each finger hole on the screen, by digit.
constexpr float kHoles[10][2] = {{549, 381}, {608, 277}, {586, 231}, {543, 202}, {497, 202},
                                 {454, 226}, {432, 270}, {432, 320}, {454, 361}, {499, 381}};

class PhonePuzzlePlayThroughTest : public timed_play::TimedPlayFixture {
protected:
    // From the gate straight to the lawn, through its entrance to the pond, on to the table
    // and into the telephone's close-up.
    void ReachThePhone()
    {
        StartIn("");
        ASSERT_STREQ(CurrentName(), "C1L1V1");
        TravelTo("C1L3V1");
        TravelTo("C1L4V1");
        TravelTo("C1L6V2");
        TravelTo("Phone_Puzzle");
        ASSERT_TRUE(chapter->GetHud()->IsSkipMode());
    }

    void DialNumber()
    {
        auto* phone = dynamic_cast<Phone_Puzzle*>(chapter->GetCurrentLevel());
        ASSERT_NE(phone, nullptr);
        for (int32_t digit : puzzle_solutions::kPhoneDigits) {
            DragFrom(kHoles[digit][0], kHoles[digit][1], 0, -6);
            ASSERT_TRUE(harness->StepUntil([&] { return !phone->IsTurning(); }, 200)) << digit;
        }
        EXPECT_EQ(phone->GetRightCount(), 5);
    }
};

TEST_F(PhonePuzzlePlayThroughTest, DialledOrSkippedTheTelephoneOpensAndTheGardenMovesOn)
{
    struct Case {
        const char* how;
        bool skip;
    };
    for (const Case& c : {Case{"dialled", false}, Case{"skipped", true}}) {
        SCOPED_TRACE(c.how);
        ReachThePhone();
        if (c.skip) {
            Skip();
        } else {
            DialNumber();
        }
        CloseSolvedInto("C1L6V3");
        EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
        // Every way back to the table now leads to the opened one.
        for (const std::string& target : LinkTargets("C3L6V3")) {
            EXPECT_NE(target, "C1L6V2");
        }
        EXPECT_EQ(LinkTargets("C3L6V3").back(), "C1L6V3");
        const ProgressEvent last = QuitAndReadLastLogEntry();
        EXPECT_STREQ(last.textA, "PuzzleComplete");
        EXPECT_STREQ(last.textB, "Phone_Puzzle");
        EXPECT_EQ(last.kind, ProgressEventKind::Milestone);
        Stop();
    }
}

}  // namespace
