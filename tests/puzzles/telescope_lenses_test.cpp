/*
 * Checks the arithmetic of the two telescope lenses without an engine or pictures. Knobs 0 and 1
 * slide lens 0 and lens 1, knobs 2 and 3 turn them, one fixed step per Turn() call, so a test
 * reaches a state by counting frames. IsSolved() judges the state within tolerances, and Snap()
 * replaces it with the exact solution. Snap() also works on new lenses, which gives the tolerance
 * test its starting point. The last test checks where a press takes hold of a knob.
 */
#include "puzzles/telescope_lenses.h"

#include <gtest/gtest.h>

#include "puzzles/puzzle_solutions.h"

namespace {

// A frame is worth 4 pixels of sliding or 0.04 of turning; 0 frames leave the lenses as they are.
void TurnFrames(TelescopeLenses& lenses, int32_t knob, int32_t direction, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        lenses.Turn(knob, direction);
    }
}

TEST(TelescopeLenses, EachKnobSlidesOrTurnsItsOwnLens)
{
    struct Case {
        int32_t knob;
        int32_t direction;
        int32_t left0;
        int32_t left1;
        float angle0;
        float angle1;
    };
    // The lenses start at 100 and 500 with angle 0. One step below 0 wraps to 6.28 - 0.04 = 6.24.
    // Direction 0 and knob number 4 must change nothing.
    const Case cases[] = {
        {0, 1, 104, 500, 0.0f, 0.0f},    {0, -1, 96, 500, 0.0f, 0.0f},
        {1, 1, 100, 504, 0.0f, 0.0f},    {1, -1, 100, 496, 0.0f, 0.0f},
        {2, 1, 100, 500, 0.04f, 0.0f},   {2, -1, 100, 500, 6.24f, 0.0f},
        {3, 1, 100, 500, 0.0f, 0.04f},   {3, -1, 100, 500, 0.0f, 6.24f},
        {3, 0, 100, 500, 0.0f, 0.0f},    {4, 1, 100, 500, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TelescopeLenses lenses;
        lenses.Turn(c.knob, c.direction);
        SCOPED_TRACE(testing::Message() << "knob " << c.knob << " direction " << c.direction);
        EXPECT_EQ(lenses.GetLensRect(0).left, c.left0);
        // The right edge is checked too, because a slide has to move both edges and keep the width
        // of 392.
        EXPECT_EQ(lenses.GetLensRect(0).right, c.left0 + 392);
        EXPECT_EQ(lenses.GetLensRect(1).left, c.left1);
        EXPECT_EQ(lenses.GetLensRect(1).right, c.left1 + 392);
        EXPECT_EQ(lenses.GetLensRect(0).top, 100);
        EXPECT_EQ(lenses.GetLensRect(1).top, 108);
        EXPECT_NEAR(lenses.GetLensAngle(0), c.angle0, 1e-5f);
        EXPECT_NEAR(lenses.GetLensAngle(1), c.angle1, 1e-5f);
    }
}

TEST(TelescopeLenses, TenFramesOfKnobZeroSlideLensZeroFortyPixelsWithoutABound)
{
    TelescopeLenses lenses;
    TurnFrames(lenses, 0, 1, 10);
    EXPECT_EQ(lenses.GetLensRect(0).left, 140);
    EXPECT_EQ(lenses.GetLensRect(0).right, 532);
    // 140 - 100 x 4 = -260: a lens may slide past 0. Lens 1 likewise goes on to 500 + 200 x 4 =
    // 1300.
    TurnFrames(lenses, 0, -1, 100);
    EXPECT_EQ(lenses.GetLensRect(0).left, -260);
    TurnFrames(lenses, 1, 1, 200);
    EXPECT_EQ(lenses.GetLensRect(1).left, 1300);
}

TEST(TelescopeLenses, AnglesWrapByOneTurnBothWays)
{
    TelescopeLenses lenses;
    TurnFrames(lenses, 3, -1, 3);
    EXPECT_NEAR(lenses.GetLensAngle(1), 6.28f - 0.12f, 1e-4f);
    // A full turn itself is not above a full turn: it stays until the next step up.
    TurnFrames(lenses, 3, 1, 3);
    EXPECT_NEAR(lenses.GetLensAngle(1), 6.28f, 1e-4f);
    lenses.Turn(3, 1);
    EXPECT_NEAR(lenses.GetLensAngle(1), 0.04f, 1e-4f);
    // 158 steps up pass 6.28 once: the angle starts again at the excess.
    TurnFrames(lenses, 2, 1, 158);
    EXPECT_NEAR(lenses.GetLensAngle(0), 0.04f, 1e-3f);
    // Another 400 steps add 16, more than two full turns, so the range is checked across repeated
    // wraps.
    for (int frame = 0; frame < 400; ++frame) {
        lenses.Turn(2, 1);
        EXPECT_GE(lenses.GetLensAngle(0), 0.0f);
        EXPECT_LE(lenses.GetLensAngle(0), 6.28f);
    }
}

// From the snapped state, knob frames move one measure at a time past its bound; each case
// leaves the other measures inside theirs.
TEST(TelescopeLenses, EachToleranceOfTheSolvedTestHoldsOnItsOwn)
{
    struct Frames {
        int32_t knob;
        int32_t direction;
        int count;
    };
    struct Case {
        const char* what;
        Frames first;
        Frames second;
        bool solved;
    };
    // The gap between the lenses counts, not their places: sliding both by 200 pixels stays
    // solved, and 12 pixels off passes where 16 fails. Angles are tested singly and as a sum. In
    // "lens 0 below its bound" lens 1 gains the 0.24 that lens 0 loses, so the sum is unchanged.
    // In "sum too small" each lens loses 0.16, which its own bound allows, and the total of 0.32
    // fails.
    const Case cases[] = {
        {"exact", {0, 1, 0}, {0, 1, 0}, true},
        {"offset +12", {0, 1, 3}, {0, 1, 0}, true},
        {"offset +16", {0, 1, 4}, {0, 1, 0}, false},
        {"offset -12", {1, 1, 3}, {0, 1, 0}, true},
        {"offset -16", {0, -1, 2}, {1, 1, 2}, false},
        {"both slid together", {0, 1, 50}, {1, 1, 50}, true},
        {"lens 0 below its bound", {2, -1, 6}, {3, 1, 6}, false},
        {"lens 0 just above it", {2, -1, 4}, {3, 1, 4}, true},
        {"lens 1 below its bound", {3, -1, 6}, {2, 1, 6}, false},
        {"lens 1 just above it", {3, -1, 4}, {2, 1, 4}, true},
        {"sum too small", {2, -1, 4}, {3, -1, 4}, false},
        {"sum just inside below", {2, -1, 2}, {3, -1, 2}, true},
        {"sum too large", {2, 1, 5}, {3, 1, 1}, false},
        {"sum just inside above", {2, 1, 2}, {3, 1, 2}, true},
    };
    for (const Case& c : cases) {
        TelescopeLenses lenses;
        lenses.Snap();
        TurnFrames(lenses, c.first.knob, c.first.direction, c.first.count);
        TurnFrames(lenses, c.second.knob, c.second.direction, c.second.count);
        EXPECT_EQ(lenses.IsSolved(), c.solved) << c.what;
    }
}

TEST(TelescopeLenses, SnappingPutsBothLensesExactlyWhereTheSolutionSays)
{
    using namespace puzzle_solutions;
    TelescopeLenses lenses;
    EXPECT_FALSE(lenses.IsSolved());
    // Both lenses end at 480, from 100 + 95 x 4 and 500 - 5 x 4. The angles become 29 x 0.04 =
    // 1.16 and 52 x 0.04 = 2.08.
    TurnFrames(lenses, 0, 1, 95);
    TurnFrames(lenses, 1, -1, 5);
    TurnFrames(lenses, 2, 1, 29);
    TurnFrames(lenses, 3, 1, 52);
    ASSERT_TRUE(lenses.IsSolved());
    lenses.Snap();
    EXPECT_TRUE(lenses.IsSolved());
    EXPECT_EQ(lenses.GetLensRect(0).left, kTelescopeSnapLeft0);
    EXPECT_EQ(lenses.GetLensRect(0).right, kTelescopeSnapLeft0 + 392);
    EXPECT_EQ(lenses.GetLensRect(1).left, kTelescopeSnapLeft1);
    EXPECT_EQ(lenses.GetLensRect(1).right, kTelescopeSnapLeft1 + 392);
    EXPECT_EQ(lenses.GetLensRect(0).top, 100);
    EXPECT_EQ(lenses.GetLensRect(1).bottom, 500);
    // Compared without a tolerance: Snap() has to store the solution's own values, not come close
    // to them.
    EXPECT_EQ(lenses.GetLensAngle(0), kTelescopeSnapAngle0);
    EXPECT_EQ(lenses.GetLensAngle(1), kTelescopeSnapAngle1);
}

TEST(TelescopeLenses, KnobThreeTakesPressesOnlyAboveTheFootOfItsPicture)
{
    const KnobDrag drag(TelescopeLenses::kKnobBoxes);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t knob;
    };
    // Box edges do not count: x = 120 and 165 miss, 121 and 166 hit. Knob 3 answers down to y =
    // 615, although its picture reaches further.
    const Case cases[] = {
        {200, 610, 3}, {200, 615, 3}, {200, 616, -1}, {200, 620, -1}, {120, 250, -1},
        {121, 250, 0}, {232, 315, 0}, {121, 400, 1},  {100, 632, 2},  {161, 560, -1},
        {165, 560, -1}, {166, 560, 3}, {176, 340, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drag.FindKnob(c.x, c.y), c.knob) << c.x << "," << c.y;
    }
    for (int32_t knob = 0; knob < KnobDrag::kKnobs; ++knob) {
        // The middle row comes from the picture's height and not from the press box, which matters
        // for knob 3 with its shorter box.
        const TelescopeLenses::Rect& rect = TelescopeLenses::kKnobRects[knob];
        EXPECT_EQ(TelescopeLenses::kKnobBoxes[knob].middleRow,
                  rect.top + (rect.bottom - rect.top) * 0.5f)
            << knob;
    }
}

}  // namespace
