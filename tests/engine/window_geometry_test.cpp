#include "engine/window_geometry.h"

#include <gtest/gtest.h>

TEST(WindowGeometry, LargestFourByThreeClientInTheWorkArea)
{
    struct Case {
        platform::Rect work;
        int32_t clientW, clientH, x, y, outerW, outerH;
    };
    const platform::WindowMetrics metrics{3, 3, 23};
    const Case cases[] = {
        {{0, 0, 1920, 1040}, 1341, 1006, 286, 5, 1347, 1035},
        {{0, 0, 1280, 1024}, 1274, 955, 0, 5, 1280, 984},
        {{0, 0, 1024, 738}, 938, 704, 39, 5, 944, 733},
        // Just above the 1.32 test: the client comes out wider than the space.
        {{0, 0, 1331, 1034}, 1333, 1000, -4, 5, 1339, 1029},
        {{100, 40, 1380, 1064}, 1274, 955, 100, 45, 1280, 984},
    };
    for (const Case& c : cases) {
        WindowGeometry g = ComputeWindowGeometry(c.work, metrics);
        EXPECT_EQ(g.clientWidth, c.clientW) << c.work.right;
        EXPECT_EQ(g.clientHeight, c.clientH) << c.work.right;
        EXPECT_EQ(g.x, c.x) << c.work.right;
        EXPECT_EQ(g.y, c.y) << c.work.right;
        EXPECT_EQ(g.outerWidth, c.outerW) << c.work.right;
        EXPECT_EQ(g.outerHeight, c.outerH) << c.work.right;
    }
}

// With the frame a window manager draws (a caption of 19 and borders of 1 here, of 23 and
// 3 above), or none, the window and its frame stand whole in the work area, 5 below its top.
TEST(WindowGeometry, TheWindowAndItsFrameFitTheWorkArea)
{
    const platform::Rect works[] = {{0, 0, 1024, 768},   {0, 0, 1280, 800},  {0, 0, 1920, 1080},
                                    {0, 0, 1280, 1024},  {0, 27, 1366, 768}, {64, 0, 1600, 900}};
    const platform::WindowMetrics frames[] = {{0, 0, 0}, {1, 1, 19}, {3, 3, 23}, {0, 4, 30}};
    for (const platform::Rect& work : works) {
        for (const platform::WindowMetrics& frame : frames) {
            SCOPED_TRACE(testing::Message() << work.right << "x" << work.bottom << " caption "
                                            << frame.captionHeight);
            const WindowGeometry g = ComputeWindowGeometry(work, frame);
            EXPECT_EQ(g.y, work.top + 5);
            EXPECT_LE(g.y + g.outerHeight, work.bottom);
            EXPECT_GE(g.x, work.left);
            EXPECT_LE(g.x + g.outerWidth, work.right);
            EXPECT_EQ(g.outerHeight, g.clientHeight + frame.captionHeight + 2 * frame.frameHeight);
            EXPECT_EQ(g.outerWidth, g.clientWidth + 2 * frame.frameWidth);
            EXPECT_NEAR(g.clientWidth * 3, g.clientHeight * 4, 4);
        }
    }
}
