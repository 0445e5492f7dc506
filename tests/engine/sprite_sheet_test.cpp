/*
 * Checks how a frame number and a cell size map to texture coordinates on a 1024 by 768 sheet, and
 * how many whole cells fit.
 */
#include "engine/sprite_sheet.h"

#include <gtest/gtest.h>

TEST(SpriteSheet, CellsRunRowByRowOverTheSheet)
{
    struct Case {
        int n;
        int s;
        float u, v, du, dv;
    };
    // Cells of 100 make ten columns and seven rows, so frame 15 is column 5 of row 1. Size 0 and
    // size 800, taller than the sheet, give zeros.
    const Case cases[] = {
        {9, 128, 0.125f, 1.0f / 6.0f, 0.125f, 1.0f / 6.0f},
        {0, 128, 0.0f, 0.0f, 0.125f, 1.0f / 6.0f},
        {47, 128, 0.875f, 5.0f / 6.0f, 0.125f, 1.0f / 6.0f},
        // Seven rows of 100: rows start every seventh of the sheet, cells are 100/768 high.
        {15, 100, 0.5f, 1.0f / 7.0f, 100.0f / 1024.0f, 100.0f / 768.0f},
        {0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {3, 800, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that the zeros are really written.
        float u = -1, v = -1, du = -1, dv = -1;
        GetSheetCellUV(c.n, &u, &v, &du, &dv, c.s);
        EXPECT_FLOAT_EQ(u, c.u) << c.n << "/" << c.s;
        EXPECT_FLOAT_EQ(v, c.v) << c.n << "/" << c.s;
        EXPECT_FLOAT_EQ(du, c.du) << c.n << "/" << c.s;
        EXPECT_FLOAT_EQ(dv, c.dv) << c.n << "/" << c.s;
    }
    EXPECT_EQ(GetSheetFrameCount(128), 48);
    EXPECT_EQ(GetSheetFrameCount(100), 70);
    EXPECT_EQ(GetSheetFrameCount(1000), 0);
}
