#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "puzzles/puzzle_solutions.h"
#include "puzzles/telescope_lenses.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

uint32_t Pixel(const platform::Image& image, double x, double y)
{
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) {
        return 0;
    }
    return image.pixels[static_cast<size_t>(iy) * image.width + static_cast<size_t>(ix)];
}

// What the lens sprite shows at a screen point, drawn as the renderer draws it: the sprite's
// rectangle turned about its centre, the texture rectangle spread over it.
uint32_t Shown(const platform::Image& sheet, int32_t lens, int32_t left, float angle, double x,
               double y)
{
    const TelescopeLenses::Rect& start = TelescopeLenses::kLensStart[lens];
    const TelescopeLenses::TextureRect& uv = TelescopeLenses::kLensTexture[lens];
    const double width = TelescopeLenses::kLensWidth;
    const double cx = left + width / 2;
    const double cy = (start.top + start.bottom) / 2.0;
    const double px = cx + std::cos(angle) * (x - cx) + std::sin(angle) * (y - cy);
    const double py = cy - std::sin(angle) * (x - cx) + std::cos(angle) * (y - cy);
    const double u = uv.left + (px - left) / width * (uv.right - uv.left);
    const double v = uv.top + (py - start.top) / width * (uv.bottom - uv.top);
    return Pixel(sheet, u * sheet.width, v * sheet.height);
}

bool IsInk(uint32_t argb)
{
    return (argb >> 24) > 200 && ((argb >> 16) & 0xFF) < 80 && ((argb >> 8) & 0xFF) < 80;
}

int Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

}  // namespace

class TelescopePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildTelescopePictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
        lens = fixtures::DecodePicture(dir / "data/gfx/puzzles/Telescope/lens.png");
    }

    // Of the screen points where lens 0 shows ink, how many show lens 1's ink at the same point
    // and how many six rows lower, with lens 1 turned by angle1.
    void CountInk(float angle1, int* inked0, int* same, int* below) const
    {
        using namespace puzzle_solutions;
        *inked0 = 0;
        *same = 0;
        *below = 0;
        for (int y = 160; y < 440; ++y) {
            for (int x = 500; x < 840; x += 2) {
                if (!IsInk(Shown(lens, 0, kTelescopeSnapLeft0, kTelescopeSnapAngle0, x, y))) {
                    continue;
                }
                ++*inked0;
                *same += IsInk(Shown(lens, 1, kTelescopeSnapLeft1, angle1, x, y));
                *below += IsInk(Shown(lens, 1, kTelescopeSnapLeft1, angle1, x, y + 6));
            }
        }
    }

    fixtures::TempDir dir;
    platform::Image lens;
};

// Each lens fits its texture rectangle: the glass fills the middle, the corners stay clear.
TEST_F(TelescopePictures, EachLensFillsItsTextureRectangle)
{
    ASSERT_EQ(lens.width, 1024);
    ASSERT_EQ(lens.height, 768);
    for (const TelescopeLenses::TextureRect& uv : TelescopeLenses::kLensTexture) {
        const double left = uv.left * lens.width;
        const double top = uv.top * lens.height;
        const double right = uv.right * lens.width;
        const double bottom = uv.bottom * lens.height;
        EXPECT_GT(Pixel(lens, (left + right) / 2, (top + bottom) / 2) >> 24, 0u);
        EXPECT_GT(Pixel(lens, left + 6, (top + bottom) / 2) >> 24, 0u);
        EXPECT_EQ(Pixel(lens, left + 8, top + 8) >> 24, 0u);
        EXPECT_EQ(Pixel(lens, right - 8, bottom - 8) >> 24, 0u);
    }
    EXPECT_EQ(Pixel(lens, 500, 250) >> 24, 0u);
}

// Snapped, the two lenses' stripes of the number interleave: where lens 0 shows ink, lens 1
// shows none but shows it six rows lower. Turned away from its snap, lens 1's stripes no
// longer meet lens 0's.
TEST_F(TelescopePictures, SnappedLensesInterleaveTheStripesOfTheNumber)
{
    int inked0 = 0;
    int same = 0;
    int below = 0;
    CountInk(puzzle_solutions::kTelescopeSnapAngle1, &inked0, &same, &below);
    ASSERT_GT(inked0, 2000);
    EXPECT_LT(same, inked0 / 10);
    EXPECT_GT(below, inked0 * 6 / 10);

    CountInk(puzzle_solutions::kTelescopeSnapAngle1 + 0.3f, &inked0, &same, &below);
    EXPECT_LT(below, inked0 * 4 / 10);
}

// Snapped, each lens's arrow stands at the top of the lens: lens 0's red, lens 1's green.
TEST_F(TelescopePictures, SnappedArrowsPointUp)
{
    using namespace puzzle_solutions;
    const double cx = kTelescopeSnapLeft0 + TelescopeLenses::kLensWidth / 2.0;
    const uint32_t red = Shown(lens, 0, kTelescopeSnapLeft0, kTelescopeSnapAngle0, cx, 100 + 36);
    EXPECT_GT(Channel(red, 16), 150);
    EXPECT_LT(Channel(red, 8), 80);
    const uint32_t green = Shown(lens, 1, kTelescopeSnapLeft1, kTelescopeSnapAngle1, cx, 108 + 30);
    EXPECT_GT(Channel(green, 8), 120);
    EXPECT_LT(Channel(green, 16), 80);
    // At the start both lenses are unturned: the arrows lie elsewhere.
    const uint32_t away = Shown(lens, 0, 100, 0.0f, 296, 100 + 36);
    EXPECT_FALSE(Channel(away, 16) > 150 && Channel(away, 8) < 80);
}

// The housing leaves the lenses' snapped place open and covers the knob panel.
TEST_F(TelescopePictures, TheHousingShowsTheViewAndCoversThePanel)
{
    const platform::Image fg = fixtures::DecodePicture(dir / "data/gfx/puzzles/Telescope/foreground.png");
    for (double y : {120.0, 300.0, 480.0}) {
        EXPECT_EQ(Pixel(fg, 668, y) >> 24, 0u) << y;
        EXPECT_EQ(Pixel(fg, 480, y) >> 24, 0u) << y;
    }
    for (const TelescopeLenses::Rect& knob : TelescopeLenses::kKnobRects) {
        EXPECT_EQ(Pixel(fg, (knob.left + knob.right) / 2.0, (knob.top + knob.bottom) / 2.0) >> 24,
                  255u);
    }
}
