#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

class ScepterPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildBlockSliderPictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// The puzzle is solved with each strip at its target: there, every strip's piece of the
// shaft's centre line must stand at x 399 and 400 of the screen, and nowhere else near.
TEST_F(ScepterPictures, EachStripsShaftMeetsTheMarksAtItsTarget)
{
    const platform::Image strips = fixtures::DecodePicture(dir / "data/gfx/puzzles/Scepter/Sliders.png");
    ASSERT_EQ(strips.width, 800);
    ASSERT_EQ(strips.height, 350);
    constexpr uint32_t kCentreLine = 0xFF6A4A10u;
    for (int i = 0; i < 7; ++i) {
        const int target = puzzle_solutions::kBlockSliderTargetX[static_cast<size_t>(i)];
        const int y = i == 0 ? 42 : 50 * i + 25;
        EXPECT_EQ(fixtures::PixelAt(strips, 399 - target, y), kCentreLine) << "strip " << i;
        EXPECT_EQ(fixtures::PixelAt(strips, 400 - target, y), kCentreLine) << "strip " << i;
        EXPECT_NE(fixtures::PixelAt(strips, 399, y) == kCentreLine, target != 0) << "strip " << i;
        EXPECT_NE(fixtures::PixelAt(strips, 402 - target, y), kCentreLine) << "strip " << i;
    }
}

// The indicator runs under the meter: the meter must be clear where it travels.
TEST_F(ScepterPictures, TheMeterIsOpenWhereTheIndicatorRuns)
{
    const platform::Image meter = fixtures::DecodePicture(dir / "data/gfx/puzzles/Scepter/Meter.png");
    ASSERT_EQ(meter.width, 275);
    ASSERT_EQ(meter.height, 45);
    // The indicator's left edge runs from screen x 270 to 492, its top from y 530.
    for (int x : {20, 120, 260}) {
        EXPECT_EQ(fixtures::PixelAt(meter, x, 30) >> 24, 0u) << x;
    }
    EXPECT_EQ(fixtures::PixelAt(meter, 5, 30) >> 24, 255u);
    const platform::Image frame = fixtures::DecodePicture(dir / "data/gfx/puzzles/Scepter/Foreground.png");
    EXPECT_EQ(fixtures::PixelAt(frame, 200, 275) >> 24, 0u);
}

// The indicator's sprite stands from y 530, the meter's over it from 515 to 560: no row of
// the indicator's picture that shows anything lands below the meter.
TEST_F(ScepterPictures, TheIndicatorEndsInsideTheMeter)
{
    const platform::Image indicator =
        fixtures::DecodePicture(dir / "data/gfx/puzzles/Scepter/Indicator.png");
    ASSERT_EQ(indicator.width, 18);
    ASSERT_EQ(indicator.height, 36);
    int lowest = -1;
    for (int y = 0; y < indicator.height; ++y) {
        for (int x = 0; x < indicator.width; ++x) {
            if (fixtures::PixelAt(indicator, x, y) >> 24 > 0) {
                lowest = y;
            }
        }
    }
    ASSERT_GE(lowest, 0);
    EXPECT_LT(530 + lowest, 560);
    // It still reaches the window's lower edge, at y 557, so that it reads as a pointer.
    EXPECT_GE(530 + lowest, 557);
}

}  // namespace
