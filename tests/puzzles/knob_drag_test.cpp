#include "puzzles/knob_drag.h"

#include <gtest/gtest.h>

namespace {

// Two boxes that overlap, a knob on a whole middle row and one on a half row.
const KnobDrag::Boxes kBoxes{{
    {100, 100, 200, 200, 150.0f},
    {150, 150, 260, 260, 205.0f},
    {300, 100, 400, 233, 166.5f},
    {0, 0, 0, 0, 0.0f},
}};

TEST(KnobDrag, FindKnobTakesStrictBoundsAndTheLastBoxThatHoldsThePoint)
{
    const KnobDrag drag(kBoxes);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t knob;
    };
    const Case cases[] = {
        {100, 120, -1}, {101, 120, 0}, {199, 199, 1}, {160, 160, 1}, {155, 140, 0},
        {200, 140, -1}, {120, 100, -1}, {120, 101, 0}, {259, 259, 1}, {260, 200, -1},
        {350, 232, 2},  {350, 233, -1}, {0, 0, -1},    {50, 50, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drag.FindKnob(c.x, c.y), c.knob) << c.x << "," << c.y;
    }
}

TEST(KnobDrag, EachFrameTurnsOneStepByTheSideThePointerMovedTo)
{
    struct Case {
        int32_t fromX;
        int32_t toX;
        int32_t y;
        int32_t direction;
    };
    // The step ignores how far the pointer went and which side of the middle row it is on.
    const Case cases[] = {
        {300, 301, 120, 1},  {300, 900, 120, 1},   {300, 299, 120, -1}, {300, 0, 190, -1},
        {300, 301, 190, 1},  {300, 300, 120, 0},   {300, 340, 150, 0},  {300, 260, 150, 0},
        {-20, -10, 149, 1},  {-10, -20, 151, -1},
    };
    for (const Case& c : cases) {
        KnobDrag drag(kBoxes);
        drag.SetActiveKnob(0);
        drag.Step(c.fromX, 0);
        const float before = drag.GetAngle(0);
        EXPECT_EQ(drag.Step(c.toX, c.y), c.direction) << c.fromX << " to " << c.toX << " y " << c.y;
        EXPECT_FLOAT_EQ(drag.GetAngle(0) - before, c.direction * KnobDrag::kTurnStep);
        EXPECT_EQ(drag.GetPreviousX(), c.toX);
        EXPECT_EQ(drag.GetAngle(1), 0.0f);
    }
}

TEST(KnobDrag, AHalfMiddleRowNeverStopsTheKnob)
{
    KnobDrag drag(kBoxes);
    drag.SetActiveKnob(2);
    for (int32_t y = 160; y <= 170; ++y) {
        EXPECT_EQ(drag.Step(y * 10, y), 1) << y;
    }
}

TEST(KnobDrag, TenFramesToTheRightTurnTwoTenthsOfARadian)
{
    KnobDrag drag(kBoxes);
    drag.SetActiveKnob(1);
    for (int frame = 1; frame <= 10; ++frame) {
        drag.Step(frame * 3, 100);
    }
    EXPECT_NEAR(drag.GetAngle(1), 0.2f, 1e-5f);
    for (int frame = 1; frame <= 25; ++frame) {
        drag.Step(30 - frame, 100);
    }
    EXPECT_NEAR(drag.GetAngle(1), -0.3f, 1e-5f);
}

// Only the drag frame writes the pointer's x: grabbing and letting go keep the x at which the
// last drag ended, so a new drag's first frame compares with that (0 before the first drag).
TEST(KnobDrag, TheFirstFrameOfADragComparesWithWhereTheLastDragEnded)
{
    KnobDrag drag(kBoxes);
    EXPECT_EQ(drag.GetPreviousX(), 0);
    drag.SetActiveKnob(0);
    EXPECT_EQ(drag.GetPreviousX(), 0);
    // The pointer has not moved since the press, yet it lies right of 0.
    EXPECT_EQ(drag.Step(180, 120), 1);
    EXPECT_EQ(drag.Step(170, 120), -1);
    drag.SetActiveKnob(-1);
    EXPECT_EQ(drag.GetActiveKnob(), -1);
    EXPECT_EQ(drag.GetPreviousX(), 170);

    // No knob held: the pointer's moves are not followed at all.
    EXPECT_EQ(drag.Step(500, 120), 0);
    EXPECT_EQ(drag.GetPreviousX(), 170);
    EXPECT_NEAR(drag.GetAngle(0), 0.0f, 1e-6f);

    drag.SetActiveKnob(1);
    EXPECT_EQ(drag.Step(170, 190), 0);
    EXPECT_EQ(drag.Step(171, 190), 1);
    drag.SetActiveKnob(-1);
    drag.SetActiveKnob(0);
    EXPECT_EQ(drag.Step(160, 120), -1);
}

TEST(KnobDrag, AKnobOutsideTheFourIsRefused)
{
    KnobDrag drag(kBoxes);
    drag.SetActiveKnob(3);
    drag.SetActiveKnob(4);
    EXPECT_EQ(drag.GetActiveKnob(), 3);
    drag.SetActiveKnob(-2);
    EXPECT_EQ(drag.GetActiveKnob(), 3);
    EXPECT_EQ(drag.GetAngle(4), 0.0f);
    EXPECT_EQ(drag.GetAngle(-1), 0.0f);
}

}  // namespace
