#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "puzzles/knobs_gauges.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/sample_groups.h"

namespace {

uint32_t Pixel(const platform::Image& image, double x, double y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)];
}

bool IsGreen(uint32_t argb)
{
    const int r = (argb >> 16) & 0xFF;
    const int g = (argb >> 8) & 0xFF;
    const int b = argb & 0xFF;
    return g > 140 && r < 110 && b < 110;
}

}  // namespace

class KnobsPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildKnobsPictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// A needle at angle a points along (sin a, -cos a) from its gauge's centre: the green band
// must cover exactly the card's window there, or the picture shows a wrong answer.
TEST_F(KnobsPictures, EachGaugeShowsTheCardsWindowInGreenWhereTheNeedlePoints)
{
    using namespace puzzle_solutions;
    const platform::Image bg = fixtures::DecodePicture(dir / "data/gfx/puzzles/Knobs/bg.png");
    ASSERT_EQ(bg.width, 1024);
    ASSERT_EQ(bg.height, 768);
    const float middle = (kKnobsWindowLow + kKnobsWindowHigh) / 2;
    struct Probe {
        float angle;
        bool green;
    };
    const Probe probes[] = {{middle, true},
                            {kKnobsWindowLow + 0.05f, true},
                            {kKnobsWindowHigh - 0.05f, true},
                            {kKnobsWindowLow - 0.12f, false},
                            {kKnobsWindowHigh + 0.12f, false},
                            {-2.25f, false},
                            {0.0f, false}};
    for (int32_t gauge = 0; gauge < KnobsGauges::kNeedles; ++gauge) {
        const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(gauge);
        const double cx = (rect.left + rect.right) / 2.0;
        const double cy = (rect.top + rect.bottom) / 2.0;
        for (const Probe& probe : probes) {
            const double x = cx + 50 * std::sin(probe.angle);
            const double y = cy - 50 * std::cos(probe.angle);
            EXPECT_EQ(IsGreen(Pixel(bg, x, y)), probe.green)
                << "gauge " << gauge << " angle " << probe.angle;
        }
    }
}

// The knobs are cut from the sheet by fractions: each knob fills the middle of its cell and the
// rest of the sheet stays clear, or the knobs show slivers of each other.
TEST_F(KnobsPictures, TheKnobSheetHoldsBothKnobsInTheirCells)
{
    const platform::Image sheet = fixtures::DecodePicture(dir / "data/gfx/puzzles/Knobs/Knobs.png");
    for (const KnobsGauges::TextureRect* uv :
         {&KnobsGauges::kLargeKnob, &KnobsGauges::kSmallKnob}) {
        const double left = uv->left * sheet.width;
        const double top = uv->top * sheet.height;
        const double right = uv->right * sheet.width;
        const double bottom = uv->bottom * sheet.height;
        EXPECT_EQ(Pixel(sheet, (left + right) / 2, (top + bottom) / 2) >> 24, 255u);
        EXPECT_EQ(Pixel(sheet, left + 1, top + 1) >> 24, 0u);
        EXPECT_EQ(Pixel(sheet, right - 2, bottom - 2) >> 24, 0u);
    }
    EXPECT_EQ(Pixel(sheet, 300, 500) >> 24, 0u);
    EXPECT_EQ(Pixel(sheet, 400, 300) >> 24, 0u);
}

// The needle turns about the middle of its picture and points up at angle 0.
TEST_F(KnobsPictures, TheNeedlePointsUpFromTheMiddleOfItsPicture)
{
    const platform::Image needle = fixtures::DecodePicture(dir / "data/gfx/puzzles/Knobs/needle.png");
    const double cx = needle.width / 2.0;
    const double cy = needle.height / 2.0;
    EXPECT_EQ(Pixel(needle, cx, cy) >> 24, 255u);
    EXPECT_GT(Pixel(needle, cx, cy * 0.3) >> 24, 200u);
    EXPECT_EQ(Pixel(needle, cx, cy * 1.8) >> 24, 0u);
    EXPECT_EQ(Pixel(needle, cx * 1.7, cy) >> 24, 0u);
    EXPECT_EQ(Pixel(needle, cx * 0.3, cy) >> 24, 0u);
}

// Valve C stands at (144, 531)-(309, 691), by the MENU panel's corner at (182, 640): the small
// knob's disc as the game cuts it from the sheet and lays it there stays clear of the panel,
// and so does valve D, which shows the same knob.
TEST_F(KnobsPictures, TheSmallKnobKeepsClearOfTheMenuPanel)
{
    const platform::Image sheet = fixtures::DecodePicture(dir / "data/gfx/puzzles/Knobs/Knobs.png");
    const KnobsGauges::TextureRect& uv = KnobsGauges::kSmallKnob;
    const KnobBox& valveC = KnobsGauges::kKnobBoxes[2];
    const double left = uv.left * sheet.width;
    const double top = uv.top * sheet.height;
    const double sx = (valveC.right - valveC.left) / ((uv.right - uv.left) * sheet.width);
    const double sy = (valveC.bottom - valveC.top) / ((uv.bottom - uv.top) * sheet.height);
    const sample_data::ScreenRect& menu = sample_data::kMenuPanel;
    int under = 0;
    int shown = 0;
    for (int y = static_cast<int>(top); y < static_cast<int>(uv.bottom * sheet.height); ++y) {
        for (int x = static_cast<int>(left); x < static_cast<int>(uv.right * sheet.width); ++x) {
            if ((Pixel(sheet, x, y) >> 24) == 0) {
                continue;
            }
            ++shown;
            const double screenX = valveC.left + (x - left) * sx;
            const double screenY = valveC.top + (y - top) * sy;
            under += screenX < menu.x + menu.w && screenY >= menu.y;
        }
    }
    EXPECT_GT(shown, 2000);
    EXPECT_EQ(under, 0);
}

// Each gauge's name and band stand beside it, the lowest's above the SKIP panel: light text on
// the wall to the right of every gauge, none below y 640.
TEST_F(KnobsPictures, EveryGaugeIsLabelledClearOfThePanels)
{
    const platform::Image bg = fixtures::DecodePicture(dir / "data/gfx/puzzles/Knobs/bg.png");
    const auto lightIn = [&](int x0, int y0, int x1, int y1) {
        int light = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                light += ((Pixel(bg, x, y) >> 8) & 0xFF) > 200;
            }
        }
        return light;
    };
    for (int32_t gauge = 0; gauge < KnobsGauges::kNeedles; ++gauge) {
        const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(gauge);
        const int cy = (rect.top + rect.bottom) / 2;
        EXPECT_GT(lightIn(840, cy - 72, 1020, cy - 20), 100) << "gauge " << gauge + 1;
    }
    EXPECT_EQ(lightIn(840, 640, 1024, 768), 0);
}
