#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/frame_ink.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

uint32_t Alpha(const platform::Image& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
}

}  // namespace

class HudAndBarPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildHudAndBarPictures(out);
        // The captions fill the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// The bar is cut from the sheet by fractions: the caps and the sliding part must fill their
// rectangles in the bottom 128 rows, and the 5-pixel gap between the left cap and the bar
// must stay clear, or a sliver of the next piece shows.
TEST_F(HudAndBarPictures, TheBarPiecesFillTheirRectanglesOfTheSheet)
{
    const platform::Image sheet = fixtures::DecodePicture(dir / "data/gfx/Inventory/Inventory.png");
    ASSERT_EQ(sheet.width, 1024);
    ASSERT_EQ(sheet.height, 768);
    for (int x : {0, 90, 181, 187, 500, 836, 837, 1023}) {
        for (int y : {640, 700, 767}) {
            EXPECT_EQ(Alpha(sheet, x, y), 255u) << x << "," << y;
        }
    }
    for (int x = 182; x < 187; ++x) {
        EXPECT_EQ(Alpha(sheet, x, 700), 0u) << x;
    }
}

// Each of the 48 cells of 128 pixels holds a frame of its own.
TEST_F(HudAndBarPictures, TheHintSheetsHoldFortyEightFrames)
{
    for (const char* rel : {"data/gfx/Common/UI/Recharge.png", "data/gfx/Anim/HintAvailable.png"}) {
        SCOPED_TRACE(rel);
        const platform::Image sheet = fixtures::DecodePicture(dir / rel);
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        for (int cell = 0; cell < 48; ++cell) {
            int shown = 0;
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    shown += Alpha(sheet, cell % 8 * 128 + x, cell / 8 * 128 + y) > 0;
                }
            }
            EXPECT_GT(shown, 50) << cell;
        }
    }
    std::vector<uint8_t> sound;
    EXPECT_TRUE(ReadAssetFile((dir / "data/sfx/Common/HintAvailable.ogg").c_str(), &sound));
}

// Shown where the display puts them, every frame of the recharge keeps to the screen, and no
// frame of the ready flourish inks the HINT button's label: the recharge's corner at
// (899, 643), the flourish's at (899, 653), the label one line at (943, 700).
TEST_F(HudAndBarPictures, TheHintFramesStayOnTheScreenAndOffTheLabel)
{
    struct Case {
        const char* sheet;
        int cornerX;
        int cornerY;
        // The screen rectangle no frame may ink.
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"data/gfx/Common/UI/Recharge.png", 899, 643, 899, 768, 1027, 771},
        {"data/gfx/Common/UI/Recharge.png", 899, 643, 1024, 643, 1027, 771},
        {"data/gfx/Anim/HintAvailable.png", 899, 653, 943, 700, 985, 722},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const platform::Image sheet = fixtures::DecodePicture(dir / c.sheet);
        for (int cell = 0; cell < 48; ++cell) {
            int inked = 0;
            for (int y = c.y0; y < c.y1; ++y) {
                for (int x = c.x0; x < c.x1; ++x) {
                    const int cx = x - c.cornerX;
                    const int cy = y - c.cornerY;
                    if (cx >= 0 && cx < 128 && cy >= 0 && cy < 128) {
                        inked += Alpha(sheet, cell % 8 * 128 + cx, cell / 8 * 128 + cy) > 0;
                    }
                }
            }
            EXPECT_EQ(inked, 0) << "frame " << cell;
        }
    }
}

// The game cuts both hint sheets in 128-pixel frames and shows each with linear filtering:
// no frame draws on its cell's outer rows and columns, where it would run into a neighbour's
// or a neighbour's tips would show in it.
TEST_F(HudAndBarPictures, EveryHintFrameDrawsInsideItsCell)
{
    for (const char* rel : {"data/gfx/Common/UI/Recharge.png", "data/gfx/Anim/HintAvailable.png"}) {
        SCOPED_TRACE(rel);
        const platform::Image sheet = fixtures::DecodePicture(dir / rel);
        for (int frame = 0; frame < 48; ++frame) {
            const fixtures::FrameInk ink = fixtures::LookAtFrame(sheet, frame, 128);
            EXPECT_EQ(ink.rim, 0u) << "frame " << frame;
            EXPECT_TRUE(ink.Shows()) << "frame " << frame;
        }
    }
}
