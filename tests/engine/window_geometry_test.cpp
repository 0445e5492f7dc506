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
        {{0, 0, 1920, 1040}, 1341, 1006, 289, 5, 1347, 1035},
        {{0, 0, 1280, 1024}, 1274, 955, 3, 5, 1280, 984},
        {{0, 0, 1024, 738}, 938, 704, 42, 5, 944, 733},
        // Just above the 1.32 test: the client comes out wider than the space.
        {{0, 0, 1331, 1034}, 1333, 1000, -1, 5, 1339, 1029},
        {{100, 40, 1380, 1064}, 1274, 955, 103, 45, 1280, 984},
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
