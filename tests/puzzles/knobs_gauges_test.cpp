/*
 * Checks the arithmetic that links four knobs to four needles, with no level or renderer involved.
 * Each call of Turn stands for one frame and moves two needles by fixed amounts, while a needle at
 * the end of its sweep stays put and its partner goes on. That makes the order of turns matter,
 * and the helpers and the last test rely on it to bring all needles where they are wanted. The
 * knobs' press boxes and the needles' places are checked as plain data.
 */
#include "puzzles/knobs_gauges.h"

#include <array>

#include <gtest/gtest.h>

#include "puzzles/puzzle_solutions.h"

namespace {

// Goes frame by frame because the stops act on each frame: one large move would not give the same
// angles once a needle is held.
void TurnFrames(KnobsGauges& gauges, int32_t knob, int32_t direction, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        gauges.Turn(knob, direction);
    }
}

// Every needle well inside its sweep, so that no move of one frame is held back.
KnobsGauges MidSweep()
{
    KnobsGauges gauges;
    // Knob 3 goes first, while needle 3 rests on its lower stop and loses nothing to the downward
    // push. The needles end near -0.15, 0.45, -0.15 and 0.55.
    TurnFrames(gauges, 3, 1, 40);
    TurnFrames(gauges, 2, 1, 40);
    TurnFrames(gauges, 1, 1, 30);
    TurnFrames(gauges, 0, 1, 30);
    for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
        EXPECT_GT(gauges.GetNeedleAngle(needle), -2.0f) << needle;
        EXPECT_LT(gauges.GetNeedleAngle(needle), 2.0f) << needle;
    }
    return gauges;
}

TEST(KnobsGauges, OneFrameOfEachKnobMovesItsNeedlesByTheirOwnAmounts)
{
    struct Case {
        int32_t knob;
        int32_t direction;
        std::array<float, 4> moves;
    };
    // The amounts differ by direction for knobs 1 and 2, so a turn forth and back does not restore
    // their needles. An unknown knob, or a direction other than 1 and -1, moves nothing.
    const Case cases[] = {
        {0, 1, {0.05f, 0.0f, -0.01f, 0.0f}},  {0, -1, {-0.05f, 0.0f, 0.01f, 0.0f}},
        {1, 1, {0.02f, 0.05f, 0.0f, 0.0f}},   {1, -1, {-0.04f, -0.05f, 0.0f, 0.0f}},
        {2, 1, {0.0f, 0.03f, 0.0f, 0.07f}},   {2, -1, {0.0f, -0.07f, 0.0f, -0.03f}},
        {3, 1, {0.0f, 0.0f, 0.06f, -0.03f}},  {3, -1, {0.0f, 0.0f, -0.06f, 0.03f}},
        {3, 0, {0.0f, 0.0f, 0.0f, 0.0f}},     {4, 1, {0.0f, 0.0f, 0.0f, 0.0f}},
        {-1, -1, {0.0f, 0.0f, 0.0f, 0.0f}},   {1, 2, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    const KnobsGauges start = MidSweep();
    for (const Case& c : cases) {
        // A fresh copy for each case, so that moves do not add up.
        KnobsGauges gauges = start;
        gauges.Turn(c.knob, c.direction);
        for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
            EXPECT_NEAR(gauges.GetNeedleAngle(needle) - start.GetNeedleAngle(needle),
                        c.moves[needle], 1e-5f)
                << "knob " << c.knob << " direction " << c.direction << " needle " << needle;
        }
    }
}

TEST(KnobsGauges, ANeedleAtTheEndOfItsSweepStaysThereWhileItsPartnerMoves)
{
    KnobsGauges gauges;
    for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
        EXPECT_EQ(gauges.GetNeedleAngle(needle), -2.25f);
    }
    // At the start knob 3 can only push needle 3 further down: it stays, needle 2 rises.
    gauges.Turn(3, 1);
    EXPECT_EQ(gauges.GetNeedleAngle(3), -2.25f);
    EXPECT_NEAR(gauges.GetNeedleAngle(2), -2.19f, 1e-5f);

    TurnFrames(gauges, 3, 1, 59);
    // Needle 0 needs 90 frames to cross from -2.25 to 2.25 and is held for the other 30, yet
    // needle 2 falls through all 120: from 1.35 to 0.15.
    TurnFrames(gauges, 0, 1, 120);
    EXPECT_EQ(gauges.GetNeedleAngle(0), 2.25f);
    EXPECT_NEAR(gauges.GetNeedleAngle(2), 0.15f, 1e-4f);
    gauges.Turn(0, 1);
    EXPECT_EQ(gauges.GetNeedleAngle(0), 2.25f);
    EXPECT_NEAR(gauges.GetNeedleAngle(2), 0.14f, 1e-4f);
    // Frames spent against the stop are not stored up: the first one back already moves the
    // needle.
    gauges.Turn(0, -1);
    EXPECT_NEAR(gauges.GetNeedleAngle(0), 2.2f, 1e-5f);
    EXPECT_NEAR(gauges.GetNeedleAngle(2), 0.15f, 1e-4f);
}

TEST(KnobsGauges, OnlyNeedlesStrictlyInsideTheWindowCount)
{
    const KnobsGauges gauges;
    EXPECT_FALSE(gauges.AllInside(-2.25f, 0.0f));
    EXPECT_TRUE(gauges.AllInside(-2.26f, -2.24f));
    EXPECT_FALSE(gauges.AllInside(-2.3f, -2.25f));

    KnobsGauges threeLow;
    // Lifts needle 2 alone to -2.19, so a window ending at -2.24 misses just that needle and fails
    // as a whole.
    threeLow.Turn(3, 1);
    EXPECT_FALSE(threeLow.AllInside(-2.3f, -2.24f));
    EXPECT_TRUE(threeLow.AllInside(-2.3f, -2.18f));
}

// The press boxes are the pictures' rectangles, strict on every side; where two overlap the
// later knob takes the press.
TEST(KnobsGauges, KnobBoxesTakePressesInsideTheirRectanglesWithTheLaterKnobWinning)
{
    const KnobDrag drag(KnobsGauges::kKnobBoxes);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t knob;
    };
    const Case cases[] = {
        {385, 300, -1}, {386, 300, 0}, {386, 216, 0}, {386, 215, -1}, {386, 454, 0},
        {386, 455, -1}, {631, 300, 0}, {632, 300, -1}, {220, 400, 3}, {200, 540, 2},
        {-9, 306, 1},   {100, 545, -1}, {308, 690, 2}, {372, 437, 3}, {700, 120, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drag.FindKnob(c.x, c.y), c.knob) << c.x << "," << c.y;
    }
    for (const KnobBox& box : KnobsGauges::kKnobBoxes) {
        // The halving is done in integers, so the middle row is always a whole one that the
        // pointer can stand on.
        EXPECT_EQ(box.middleRow, static_cast<float>(box.top + (box.bottom - box.top) / 2));
    }
}

TEST(KnobsGauges, NeedlesStandOneUnderTheOtherOnTheRight)
{
    const std::array<KnobsGauges::Rect, 4> expected{{
        {700, 75, 789, 165}, {700, 255, 789, 345}, {700, 435, 789, 525}, {700, 615, 789, 705}}};
    for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
        const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(needle);
        EXPECT_EQ(rect.left, expected[needle].left);
        EXPECT_EQ(rect.top, expected[needle].top);
        EXPECT_EQ(rect.right, expected[needle].right);
        EXPECT_EQ(rect.bottom, expected[needle].bottom);
    }
}

// The card's window lies inside the sweep and a player can set all four needles into it at
// once: each knob in turn, the one whose partner needle is still held at its stop first.
TEST(KnobsGauges, TheCardsWindowCanBeReachedByTurningTheKnobs)
{
    using namespace puzzle_solutions;
    EXPECT_NEAR(kKnobsWindowLow, 0.45f, 1e-5f);
    EXPECT_NEAR(kKnobsWindowHigh, 0.9f, 1e-5f);
    EXPECT_LT(-KnobsGauges::kNeedleLimit, kKnobsWindowLow);
    EXPECT_LT(kKnobsWindowHigh, KnobsGauges::kNeedleLimit);

    KnobsGauges gauges;
    // Needle 2 is taken past the window to 1.11 on purpose, because knob 0 lowers it again later.
    // Knobs 2 and 1 then bring needle 3 to 0.69 and needle 1 to 0.66.
    TurnFrames(gauges, 3, 1, 56);
    TurnFrames(gauges, 2, 1, 42);
    TurnFrames(gauges, 1, 1, 33);
    EXPECT_FALSE(gauges.AllInside(kKnobsWindowLow, kKnobsWindowHigh));
    // After 38 frames needle 0 is at 0.31, still too low. Seven more bring it to 0.66, while
    // needle 2 comes down to 0.66 as well.
    TurnFrames(gauges, 0, 1, 38);
    EXPECT_FALSE(gauges.AllInside(kKnobsWindowLow, kKnobsWindowHigh));
    TurnFrames(gauges, 0, 1, 7);
    EXPECT_TRUE(gauges.AllInside(kKnobsWindowLow, kKnobsWindowHigh));
}

}  // namespace
