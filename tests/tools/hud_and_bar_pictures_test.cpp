#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/sprite_sheet.h"
#include "engine/ui/ui_canvas.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/frame_ink.h"
#include "tests/support/sampled_picture.h"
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

// The display's HINT, 100 across at (913, 662), plain and hovered, and the recharge's first
// frame at (899, 643) over it, both as the renderer shows them: every pixel the button shows
// lies under the ring or inside it, so the ring goes round the button and no corner stands
// out past it.
TEST_F(HudAndBarPictures, TheRechargeRingGoesRoundTheHintButton)
{
    sample_data::SampleWriter out(dir.Path());
    const bool built = sample_data::BuildUIPictures(out);
    cairo_debug_reset_static_data();
    FcFini();
    ASSERT_TRUE(built);
    const platform::Image sheet = fixtures::DecodePicture(dir / "data/gfx/Common/UI/LevelUI.png");
    const platform::Image rings = fixtures::DecodePicture(dir / "data/gfx/Common/UI/Recharge.png");
    constexpr int kButtonX = 913;
    constexpr int kButtonY = 662;
    constexpr int kButtonSize = 100;
    constexpr int kRingX = 899;
    constexpr int kRingY = 643;
    float u = 0, v = 0, du = 0, dv = 0;
    GetSheetCellUV(0, &u, &v, &du, &dv, 128);
    const platform::Image ring = fixtures::SampleQuad(rings, u, v, u + du, v + dv, 128, 128);
    const auto ringAt = [&ring](double x, double y) {
        const int rx = static_cast<int>(std::floor(x)) - kRingX;
        const int ry = static_cast<int>(std::floor(y)) - kRingY;
        return rx >= 0 && ry >= 0 && rx < ring.width && ry < ring.height &&
               fixtures::PixelAt(ring, rx, ry) >> 24 > 0;
    };
    // Under the ring, or inside it: the ring lies on the way out from the button's middle.
    const double cx = kButtonX + kButtonSize / 2.0;
    const double cy = kButtonY + kButtonSize / 2.0;
    const auto covered = [&](int x, int y) {
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        const double length = std::hypot(dx, dy);
        for (double t = 1.0; t * length < 128.0; t += 0.25 / std::max(length, 1.0)) {
            if (ringAt(cx + dx * t, cy + dy * t)) {
                return true;
            }
        }
        return false;
    };
    for (int style : {kStyleRound, kStyleRoundHovered}) {
        SCOPED_TRACE(style == kStyleRound ? "plain" : "hovered");
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        UICanvas::GetStyleUV(style, &u0, &v0, &u1, &v1);
        const platform::Image button =
            fixtures::SampleQuad(sheet, u0, v0, u1, v1, kButtonSize, kButtonSize);
        int outside = 0;
        std::string first;
        for (int y = 0; y < kButtonSize; ++y) {
            for (int x = 0; x < kButtonSize; ++x) {
                // A trace of alpha that filtering carries over from the rim's edge shows
                // nothing.
                if (fixtures::PixelAt(button, x, y) >> 24 <= 2 ||
                    covered(kButtonX + x, kButtonY + y)) {
                    continue;
                }
                if (outside++ == 0) {
                    first = "(" + std::to_string(kButtonX + x) + ", " +
                            std::to_string(kButtonY + y) + ")";
                }
            }
        }
        EXPECT_EQ(outside, 0) << "button pixels outside the ring, the first at " << first;
    }
}
