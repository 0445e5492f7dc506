#include "tools/sample_data/ui_pictures.h"

#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/ui/ui_canvas.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

class UIPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildUIPictures(out);
        // The options window's title fills the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
        EXPECT_EQ(out.Written().size(), std::size(sample_data::kUISheets) + 1);
    }

    fixtures::TempDir dir;
};

}  // namespace

TEST_F(UIPicturesTest, EveryStyleRectangleShowsAPictureAndTheStripAreaIsFlat)
{
    const int styles[] = {kStyleSmall,         kStyleMedium,        kStyleLarge,
                          kStyleRound,         kStyleSmallHovered,  kStyleMediumHovered,
                          kStyleLargeHovered,  kStyleRoundHovered,  kStyleWindowSmall,
                          kStyleWindowMedium,  kStyleWindowLarge};
    for (const char* rel : sample_data::kUISheets) {
        SCOPED_TRACE(rel);
        const platform::Image sheet = fixtures::DecodePicture(dir / rel);
        ASSERT_EQ(sheet.width, sample_data::kUISheetWidth);
        ASSERT_EQ(sheet.height, sample_data::kUISheetHeight);
        for (int code : styles) {
            float l = 0, t = 0, r = 0, b = 0;
            UICanvas::GetStyleUV(code, &l, &t, &r, &b);
            const int cx = static_cast<int>((l + r) / 2 * sheet.width);
            const int cy = static_cast<int>((t + b) / 2 * sheet.height);
            EXPECT_GT(fixtures::PixelAt(sheet, cx, cy) >> 24, 200u) << "style " << code;
            // The rectangle lies inside one drawn cell, whose rim is clear.
            bool inCell = false;
            for (const sample_data::UISheetCell& cell : sample_data::kUISheetCells) {
                if (cell.x0 <= cx && cx < cell.x1 && cell.y0 <= cy && cy < cell.y1) {
                    inCell = true;
                    EXPECT_LE(std::fabs(l * sheet.width - cell.x0), 1.0f) << cell.what;
                    EXPECT_LE(std::fabs(r * sheet.width - cell.x1), 1.0f) << cell.what;
                    EXPECT_LE(std::fabs(t * sheet.height - cell.y0), 1.0f) << cell.what;
                    EXPECT_LE(std::fabs(b * sheet.height - cell.y1), 1.0f) << cell.what;
                    EXPECT_EQ(fixtures::PixelAt(sheet, cell.x0, cell.y0) >> 24, 0u) << cell.what;
                    EXPECT_EQ(fixtures::PixelAt(sheet, cell.x1 - 1, cell.y1 - 1) >> 24, 0u) << cell.what;
                }
            }
            EXPECT_TRUE(inCell) << "style " << code;
        }
        const sample_data::UISheetCell& s = sample_data::kUIStripCell;
        const uint32_t strip = fixtures::PixelAt(sheet, s.x0, s.y0);
        EXPECT_GT(strip >> 24, 0u);
        int different = 0;
        for (int y = s.y0; y < s.y1; ++y) {
            for (int x = s.x0; x < s.x1; ++x) {
                different += fixtures::PixelAt(sheet, x, y) != strip;
            }
        }
        EXPECT_EQ(different, 0);
        // Both strip rectangles of the buttons fall inside the flat area.
        EXPECT_EQ(0.96875f * sheet.width, static_cast<float>(s.x0));
        EXPECT_EQ(0.921875f * sheet.height, static_cast<float>(s.y0));
    }
}

TEST_F(UIPicturesTest, TheMessageBackgroundIsOpaqueEnoughThroughout)
{
    const platform::Image picture = fixtures::DecodePicture(dir / sample_data::kMessagePicture);
    ASSERT_EQ(picture.width, sample_data::kMessagePictureWidth);
    ASSERT_EQ(picture.height, sample_data::kMessagePictureHeight);
    for (int y = 0; y < picture.height; y += 7) {
        for (int x = 0; x < picture.width; x += 7) {
            EXPECT_GT(fixtures::PixelAt(picture, x, y) >> 24, 150u) << x << "," << y;
        }
    }
}
