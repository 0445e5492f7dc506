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

uint32_t Alpha(const platform::Image& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
}

class CryptogramPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildCryptogramPictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// The sheet cuts into 7 x 5 tiles of 55 x 40, each a letter on its own card; the frame over
// the board is open over every tile, so no letter is hidden.
TEST_F(CryptogramPictures, TheLetterTilesFillTheSheetAndTheFrameLeavesThemOpen)
{
    const platform::Image letters = fixtures::DecodePicture(dir / "data/gfx/puzzles/Cryptogram/Text.png");
    ASSERT_EQ(letters.width, 385);
    ASSERT_EQ(letters.height, 200);
    const platform::Image frame = fixtures::DecodePicture(dir / "data/gfx/puzzles/Cryptogram/Foreground.png");
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(Alpha(letters, 55 * c + 6, 40 * r + 6), 255u) << r << "," << c;
            EXPECT_EQ(Alpha(frame, 207 + 55 * c + 27, 200 + 40 * r + 20), 0u) << r << "," << c;
        }
    }
    EXPECT_EQ(Alpha(frame, 200, 300), 255u);
}

}  // namespace
