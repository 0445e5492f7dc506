/*
 * Checks the table of tiles for puzzles in which two tiles of one column change places. Two
 * geometries, 100-pixel squares and 55 x 40 cells, show how a point becomes a pair of cells and
 * how a cell becomes a screen rectangle and a picture part. With a null layer SwapCells()
 * exchanges table entries alone, so the table can be tested without a renderer. The last test
 * starts an engine and uses sprite numbers as tiles, to see the sprites move along with the table.
 */
#include "puzzles/swap_grid.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

// The lid of the box: 5 rows of 6 cells of 100 pixels; the letter grid: 5 rows of 7, 55 x 40.
SwapGrid BoxGrid() { return SwapGrid(212, 134, 100, 100, 5, 6); }
// Covers x from 207 to 592 and y from 200 to 400, since 7 x 55 = 385 and 5 x 40 = 200.
SwapGrid LetterGrid() { return SwapGrid(207, 200, 55, 40, 5, 7); }

// Each cell holds the number of its own row, so a column reads as the rows its tiles came from.
void FillWithHomeRows(SwapGrid& grid)
{
    for (int32_t r = 0; r < grid.GetRows(); ++r) {
        for (int32_t c = 0; c < grid.GetColumns(); ++c) {
            grid.SetTile(r, c, r);
        }
    }
}

std::vector<int32_t> Column(const SwapGrid& grid, int32_t column)
{
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < grid.GetRows(); ++r) {
        rows.push_back(grid.GetTile(r, column));
    }
    return rows;
}

TEST(SwapGridTest, APressPicksTheCellAndItsNeighbourBelowWithTheEdgesAsTheyCount)
{
    struct Case {
        bool letters;
        int32_t x;
        int32_t y;
        bool hit;
        SwapGrid::Swap swap;
    };
    // The cell is the offset from the corner divided by the cell size, rounded down: x = 591 in
    // the letters gives 384 / 55 = 6, while 592 gives 7, past the last column. The bottom edge
    // differs from the right one: y = 634 in the box still counts as row 4, and 635 misses.
    const Case cases[] = {
        // The box: the top-left corner is inside, the right edge is past the last column.
        {false, 212, 134, true, {0, 1, 0}},
        {false, 211, 134, false, {}},
        {false, 212, 133, false, {}},
        {false, 811, 134, true, {0, 1, 5}},
        {false, 812, 300, false, {}},
        {false, 300, 634, true, {3, 4, 0}},
        {false, 300, 635, false, {}},
        // A tile of the bottom row pairs with the one above, as a press on that one would.
        {false, 262, 584, true, {3, 4, 0}},
        {false, 262, 484, true, {3, 4, 0}},
        {false, 562, 284, true, {1, 2, 3}},
        // The letters: 55 pixels a column, 40 a row.
        {true, 261, 220, true, {0, 1, 0}},
        {true, 262, 220, true, {0, 1, 1}},
        {true, 591, 220, true, {0, 1, 6}},
        {true, 592, 220, false, {}},
        {true, 206, 220, false, {}},
        {true, 300, 400, true, {3, 4, 1}},
        {true, 300, 401, false, {}},
        {true, 300, 199, false, {}},
        {true, 300, 279, true, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        const SwapGrid grid = c.letters ? LetterGrid() : BoxGrid();
        // Filled with -1 so that a hit that wrote no result would fail the comparisons. After a
        // miss the contents are not looked at.
        SwapGrid::Swap swap{-1, -1, -1};
        EXPECT_EQ(grid.PickSwap(c.x, c.y, &swap), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(swap.rowA, c.swap.rowA) << c.x << "," << c.y;
            EXPECT_EQ(swap.rowB, c.swap.rowB) << c.x << "," << c.y;
            EXPECT_EQ(swap.column, c.swap.column) << c.x << "," << c.y;
        }
    }
}

TEST(SwapGridTest, TheStartExchangesLeaveEachColumnShuffledTheSameWay)
{
    SwapGrid grid = LetterGrid();
    FillWithHomeRows(grid);
    // Table order matters where two exchanges share a row: swapping rows 0-1 and then 1-2 turns 0,
    // 1, 2 into 1, 2, 0, while the other order gives 2, 0, 1.
    for (const SwapGrid::Swap& s : SwapGrid::kStartSwaps) {
        ASSERT_TRUE(grid.SwapCells(nullptr, s.rowA, s.rowB, s.column));
    }
    // One list per column, read from the top: 2, 1, 0, 3, 4 means that the tiles of rows 0 and 2
    // have changed places.
    const std::array<std::vector<int32_t>, 6> expected{{{2, 1, 0, 3, 4},
                                                        {0, 2, 1, 4, 3},
                                                        {2, 1, 3, 4, 0},
                                                        {1, 0, 2, 3, 4},
                                                        {2, 1, 4, 3, 0},
                                                        {3, 4, 1, 0, 2}}};
    for (int32_t c = 0; c < 6; ++c) {
        EXPECT_EQ(Column(grid, c), expected[static_cast<size_t>(c)]) << "column " << c;
    }
    // No exchange touches the seventh column: a tile never leaves its column.
    EXPECT_EQ(Column(grid, 6), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(SwapGridTest, CellsOutsideTheGridAreRefusedAndReadAsNothing)
{
    SwapGrid grid = BoxGrid();
    FillWithHomeRows(grid);
    // The box has rows 0 to 4 and columns 0 to 5, so each call has one index outside: row 5,
    // column 6, row -1.
    EXPECT_FALSE(grid.SwapCells(nullptr, 4, 5, 0));
    EXPECT_FALSE(grid.SwapCells(nullptr, 0, 1, 6));
    EXPECT_FALSE(grid.SwapCells(nullptr, -1, 0, 0));
    EXPECT_EQ(grid.GetTile(0, 6), -1);
    EXPECT_EQ(grid.GetTile(5, 0), -1);
    // A write outside the grid is dropped, and column 5 beside it keeps its home rows.
    grid.SetTile(0, 6, 99);
    EXPECT_EQ(Column(grid, 5), (std::vector<int32_t>{0, 1, 2, 3, 4}));

    // A grid larger than the tables is cut to them instead of writing past them.
    SwapGrid big(0, 0, 10, 10, 9, 9);
    EXPECT_EQ(big.GetRows(), SwapGrid::kMaxRows);
    EXPECT_EQ(big.GetColumns(), SwapGrid::kMaxColumns);
    // Cell (8, 8) belongs to the 9 x 9 asked for but not to the size after the cut, so nothing is
    // stored and it reads as -1.
    big.SetTile(8, 8, 1);
    EXPECT_EQ(big.GetTile(8, 8), -1);
}

TEST(SwapGridTest, CellsAndTheirPicturePartsFollowTheGeometry)
{
    const SwapGrid grid = LetterGrid();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // x0 = 207 + 6 x 55 = 537 and y0 = 200 + 4 x 40 = 360; the far edges lie one cell further.
    grid.GetCellRect(4, 6, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, 537.0f);
    EXPECT_FLOAT_EQ(y0, 360.0f);
    EXPECT_FLOAT_EQ(x1, 592.0f);
    EXPECT_FLOAT_EQ(y1, 400.0f);
    // Picture parts are fractions of the grid's own size, 385 x 200, and leave out its screen
    // corner: column 3 starts at 3 x 55 = 165.
    grid.GetCellUV(2, 3, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, 165.0f / 385.0f);
    EXPECT_FLOAT_EQ(x1, 220.0f / 385.0f);
    EXPECT_FLOAT_EQ(y0, 80.0f / 200.0f);
    EXPECT_FLOAT_EQ(y1, 120.0f / 200.0f);
}

TEST(SwapGridTest, AnExchangeMovesBothSpritesIntoTheirNewCells)
{
    // Declared before the harness so that it is destroyed after it: the directory outlasts the
    // engine that reads from it.
    fixtures::TempDir data;
    ASSERT_TRUE(tools::WriteAsset(data / "data/tiles.png",
                                  tools::EncodePng(8, 8, std::vector<uint32_t>(64, ~0u))));
    EngineHarness harness(data.Path());
    ASSERT_TRUE(harness.Start());
    Renderer* renderer = harness.GetRenderer();
    ASSERT_EQ(renderer->AddLayer("GRID", "Tiles", "./data/tiles.png"), 0);
    Layer* layer = renderer->FindLayer("GRID", "Tiles");
    SwapGrid grid = BoxGrid();
    for (int32_t r = 0; r < 5; ++r) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        grid.GetCellRect(r, 2, &x0, &y0, &x1, &y1);
        grid.GetCellUV(r, 2, &u0, &v0, &u1, &v1);
        // The tile is the sprite's number, which tells SwapCells() what to move in the layer.
        grid.SetTile(r, 2, layer->AddSprite(x0, y0, x1, y1, u0, v0, u1, v1, 0.0f));
    }
    const int32_t upper = grid.GetTile(3, 2);
    const int32_t lower = grid.GetTile(4, 2);
    ASSERT_TRUE(grid.SwapCells(layer, 3, 4, 2));
    EXPECT_EQ(grid.GetTile(3, 2), lower);
    EXPECT_EQ(grid.GetTile(4, 2), upper);
    const SpriteVertex* moved = layer->GetSpriteVertices(upper);
    ASSERT_NE(moved, nullptr);
    // Vertices carry a half-pixel shift, taken off before comparing. The tile from row 3 now
    // starts at 134 + 4 x 100 = 534 and its partner at 434, while x stays at 212 + 2 x 100 = 412.
    EXPECT_FLOAT_EQ(moved[0].x - 0.5f, 412.0f);
    EXPECT_FLOAT_EQ(moved[0].y - 0.5f, 534.0f);
    EXPECT_FLOAT_EQ(moved[4].y - 0.5f, 634.0f);
    const SpriteVertex* other = layer->GetSpriteVertices(lower);
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other[0].y - 0.5f, 434.0f);
    renderer->RemoveLayer("GRID", "Tiles");
}

}  // namespace
