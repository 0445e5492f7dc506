#include "puzzles/rect_drag.h"

#include <array>

#include <gtest/gtest.h>

namespace {

using Piece = RectDrag::Piece;
using Bounds = RectDrag::Bounds;

// Seven strips of 800 x 50 from y 100 down, free between x -250 and 1050.
RectDrag Strips()
{
    RectDrag drag;
    for (int32_t i = 0; i < 7; ++i) {
        drag.Add(Piece{0, 100 + 50 * i, 800, 50, 0, -1});
    }
    return drag;
}
constexpr Bounds kStripBounds{-250, 0, 1050, 768};
// The plates' frame and their largest step.
constexpr Bounds kFrame{260, 100, 775, 615};
constexpr int32_t kPlateStep = 5;

TEST(RectDragTest, APressGrabsTheFirstPieceHoldingThePointStrictlyInside)
{
    RectDrag drag = Strips();
    struct Case {
        int32_t x;
        int32_t y;
        int32_t grabbed;
    };
    for (const Case& c : {Case{0, 125, -1}, Case{1, 125, 0}, Case{799, 125, 0},
                          Case{800, 125, -1}, Case{400, 150, -1}, Case{400, 151, 1},
                          Case{400, 100, -1}, Case{400, 449, 6}, Case{400, 450, -1}}) {
        EXPECT_EQ(drag.Grab(c.x, c.y), c.grabbed) << c.x << "," << c.y;
        EXPECT_EQ(drag.GetDragged(), c.grabbed);
    }
    // Where two pieces overlap, the one added first is taken.
    RectDrag plates;
    plates.Add(Piece{300, 300, 100, 100, 2, -1});
    plates.Add(Piece{350, 350, 100, 100, 2, -1});
    EXPECT_EQ(plates.Grab(375, 375), 0);
    EXPECT_EQ(plates.GetPreviousX(), 375);
    EXPECT_EQ(plates.GetPreviousY(), 375);
    EXPECT_EQ(plates.Grab(425, 425), 1);
}

TEST(RectDragTest, AStripFollowsThePointerSidewaysAndRestsAtItsLimits)
{
    RectDrag drag = Strips();
    ASSERT_EQ(drag.Grab(400, 175), 1);
    struct Step {
        int32_t px;
        int32_t py;
        bool moved;
        int32_t x;
    };
    const Step steps[] = {
        {400, 175, false, 0},   // the pointer held still: nothing
        {430, 190, true, 30},   // one to one, the vertical motion ignored
        {430, 260, true, 30},   // only vertical: the pointer moved, the strip did not
        {200, 260, true, -200},
        {100, 260, true, -250},  // the left limit
        {-300, 260, true, -250},  // the pointer runs on, the strip rests
        {-290, 260, true, -240},  // and comes back at once by the pointer's motion
        {900, 260, true, 250},   // the right edge stops at 1050
        {880, 260, true, 230},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(drag.FollowHorizontally(s.px, s.py, kStripBounds, nullptr), s.moved)
            << s.px;
        EXPECT_EQ(drag.Get(1)->x, s.x) << s.px;
        EXPECT_EQ(drag.Get(1)->y, 150);
    }
    // The rings have other limits: -295 and 1430 - 1024 = 406.
    RectDrag rings;
    rings.Add(Piece{0, 238, 1024, 87, 0, -1});
    ASSERT_EQ(rings.Grab(500, 239), 0);
    rings.FollowHorizontally(1500, 239, Bounds{-295, 0, 1430, 768}, nullptr);
    EXPECT_EQ(rings.Get(0)->x, 406);
    rings.FollowHorizontally(-2000, 239, Bounds{-295, 0, 1430, 768}, nullptr);
    EXPECT_EQ(rings.Get(0)->x, -295);

    drag.Release();
    EXPECT_FALSE(drag.FollowHorizontally(0, 0, kStripBounds, nullptr));
}

TEST(RectDragTest, APlateMovesAlongTheLargerMotionAtMostFivePixelsAFrame)
{
    RectDrag drag;
    drag.Add(Piece{400, 300, 50, 200, 2, -1});
    ASSERT_EQ(drag.Grab(425, 400), 0);
    struct Step {
        int32_t dx;
        int32_t dy;
        int32_t x;
        int32_t y;
        int32_t axis;
    };
    const Step steps[] = {
        {4, 4, 400, 304, RectDrag::kVertical},   // a tie moves vertically
        {3, -1, 403, 304, RectDrag::kHorizontal},
        {40, 2, 408, 304, RectDrag::kHorizontal},  // at most 5
        {1, -30, 408, 299, RectDrag::kVertical},
    };
    int32_t px = 425;
    int32_t py = 400;
    for (const Step& s : steps) {
        px += s.dx;
        py += s.dy;
        EXPECT_TRUE(drag.SlideBlocked(px, py, kFrame, kPlateStep, nullptr)) << s.dx;
        EXPECT_EQ(drag.Get(0)->x, s.x) << s.dx << "," << s.dy;
        EXPECT_EQ(drag.Get(0)->y, s.y) << s.dx << "," << s.dy;
        EXPECT_EQ(drag.Get(0)->axis, s.axis) << s.dx << "," << s.dy;
        EXPECT_EQ(drag.GetPreviousX(), px);
    }
    EXPECT_FALSE(drag.SlideBlocked(px, py, kFrame, kPlateStep, nullptr));
}

TEST(RectDragTest, AStepOutOfTheFrameIsRefusedAndThePointersLeadKept)
{
    RectDrag drag;
    drag.Add(Piece{262, 300, 200, 50, 2, -1});
    ASSERT_EQ(drag.Grab(300, 325), 0);
    // A fast pointer asks for -5, which would leave the frame: nothing moves, not even the
    // noted pointer, so the lead grows.
    EXPECT_FALSE(drag.SlideBlocked(290, 325, kFrame, kPlateStep, nullptr));
    EXPECT_EQ(drag.Get(0)->x, 262);
    EXPECT_EQ(drag.GetPreviousX(), 300);
    EXPECT_FALSE(drag.SlideBlocked(280, 325, kFrame, kPlateStep, nullptr));
    // Coming back to within 2 pixels of the press point gives a step that fits.
    EXPECT_TRUE(drag.SlideBlocked(299, 325, kFrame, kPlateStep, nullptr));
    EXPECT_EQ(drag.Get(0)->x, 261);
    EXPECT_TRUE(drag.SlideBlocked(298, 325, kFrame, kPlateStep, nullptr));
    EXPECT_EQ(drag.Get(0)->x, 260);
    EXPECT_FALSE(drag.SlideBlocked(297, 325, kFrame, kPlateStep, nullptr));
    EXPECT_EQ(drag.Get(0)->x, 260);
}

TEST(RectDragTest, PlatesWhoseEdgesTouchCannotSlideAlongEachOther)
{
    struct Case {
        int32_t gap;
        bool slides;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        RectDrag drag;
        drag.Add(Piece{300, 300, 100, 50, 2, -1});
        // Directly below the first, c.gap pixels apart; sliding sideways along it.
        drag.Add(Piece{300, 350 + c.gap, 100, 50, 2, -1});
        ASSERT_EQ(drag.Grab(350, 375 + c.gap), 1);
        EXPECT_EQ(drag.SlideBlocked(353, 375 + c.gap, kFrame, kPlateStep, nullptr), c.slides)
            << "gap " << c.gap;
        EXPECT_EQ(drag.Get(1)->x, c.slides ? 303 : 300) << "gap " << c.gap;
    }
}

TEST(RectDragTest, TouchCountsSharedEdgesAndDistanceSumsTheOffsets)
{
    // The keyhole (477, 313, 40, 40): a plate ending exactly on its edge still covers it.
    const Piece keyhole{477, 313, 40, 40, 0, -1};
    struct Case {
        Piece plate;
        bool touches;
    };
    for (const Case& c : {Case{{427, 313, 50, 40, 0, -1}, true},
                          Case{{426, 313, 50, 40, 0, -1}, false},
                          Case{{517, 200, 50, 113, 0, -1}, true},
                          Case{{518, 200, 50, 113, 0, -1}, false},
                          Case{{477, 353, 40, 40, 0, -1}, true},
                          Case{{477, 354, 40, 40, 0, -1}, false}}) {
        EXPECT_EQ(RectDrag::Touch(c.plate, keyhole), c.touches) << c.plate.x << "," << c.plate.y;
        RectDrag one;
        one.Add(c.plate);
        EXPECT_EQ(one.AnyTouches(keyhole), c.touches);
    }
    EXPECT_FALSE(RectDrag().AnyTouches(keyhole));

    RectDrag drag = Strips();
    const std::array<int32_t, 7> targets{-100, 50, 0, 250, -250, 10, -10};
    EXPECT_EQ(drag.HorizontalDistance(targets.data(), 7), 670);
    drag.Get(0)->x = -90;
    EXPECT_EQ(drag.HorizontalDistance(targets.data(), 7), 580);
    EXPECT_EQ(drag.HorizontalDistance(targets.data(), 2), 60);
    EXPECT_EQ(RectDrag().HorizontalDistance(targets.data(), 7), 0);
}

}  // namespace
