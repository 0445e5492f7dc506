#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

int Brightness(uint32_t argb)
{
    return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
}

class AnnaBoxPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildAnnaBoxPictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// The game cuts the picture into 6 x 5 tiles of its own size; each tile carries a dark plate
// with its row's number in the same corner, and the grid's lines fall on the tiles' edges.
TEST_F(AnnaBoxPictures, EveryTileCarriesItsPlateAndTheGridLinesFallOnTheTileEdges)
{
    const platform::Image tiles = fixtures::DecodePicture(dir / "data/gfx/puzzles/AnnaBox/BoxPicture.jpg");
    ASSERT_EQ(tiles.width, 600);
    ASSERT_EQ(tiles.height, 500);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            // JPEG blurs the edge: the plate's corner is read a few pixels in.
            EXPECT_LT(Brightness(fixtures::PixelAt(tiles, 100 * c + 7, 100 * r + 7)), 120) << r << "," << c;
        }
    }
    const platform::Image grid = fixtures::DecodePicture(dir / "data/gfx/puzzles/AnnaBox/Grid.png");
    ASSERT_EQ(grid.width, 600);
    ASSERT_EQ(grid.height, 500);
    for (int edge : {100, 200, 300, 400}) {
        EXPECT_GT(fixtures::PixelAt(grid, edge, 50) >> 24, 128u) << edge;
        EXPECT_GT(fixtures::PixelAt(grid, 50, edge) >> 24, 128u) << edge;
    }
    EXPECT_EQ(fixtures::PixelAt(grid, 150, 150) >> 24, 0u);
}

}  // namespace
