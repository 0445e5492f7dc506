#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/cairo_picture.h"

namespace {

platform::Image Load(const std::string& rel)
{
    std::vector<uint8_t> bytes;
    platform::Image image;
    EXPECT_TRUE(ReadAssetFile(fixtures::SampleFile(rel).c_str(), &bytes)) << rel;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << rel;
    return image;
}

// The text is light in all three channels; the ring and the sky are not.
bool IsText(uint32_t p)
{
    return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) > 150;
}

// Both logo screens: the two light lines of text lie inside the ring (centre (512, 360),
// inner edge at radius 255), not across it.
TEST(ProgramFlowAssets, LogoTextStaysInsideItsRing)
{
    for (const char* rel : {"data/gfx/Common/Logo.jpg", "data/gfx/Common/Intro.jpg"}) {
        SCOPED_TRACE(rel);
        const platform::Image logo = Load(rel);
        ASSERT_EQ(logo.width, 1024);
        ASSERT_EQ(logo.height, 768);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < logo.height; ++y) {
            for (int x = 0; x < logo.width; ++x) {
                const uint32_t p = logo.pixels[static_cast<size_t>(y) * logo.width + x];
                if (IsText(p)) {
                    (std::hypot(x - 512.0, y - 360.0) < 248.0 ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 2000);
        EXPECT_EQ(outside, 0);
    }
}

// A logo screen that carries the menu's title reads as the menu itself, shown before the logos
// and the intro are over. Each line of the menu's title, drawn alone on the logo's line, must
// not be found in the logo's ink there.
TEST(ProgramFlowAssets, NoLogoScreenCarriesTheMenusTitle)
{
    struct TitleLine {
        const char* words;
        double y;
        double size;
        bool bold;
        double maxWidth;
    };
    // The menu's words, where and as large as a logo screen draws its own two lines.
    const TitleLine kLines[] = {
        {"VELMORA", 335, 76, true, 420},
        {"a tale in eight chapters", 415, 28, false, 400},
    };
    for (const char* rel : {"data/gfx/Common/Logo.jpg", "data/gfx/Common/Intro.jpg"}) {
        const platform::Image logo = Load(rel);
        ASSERT_EQ(logo.width, 1024) << rel;
        ASSERT_EQ(logo.height, 768) << rel;
        for (const TitleLine& line : kLines) {
            SCOPED_TRACE(std::string(rel) + ": " + line.words);
            std::vector<uint32_t> alone;
            {
                sample_data::CairoPicture words(1024, 768);
                words.FillRect(0, 0, 1024, 768, 0xFF000000u);
                words.CenteredText(line.words, 512, line.y, line.size, 0xFFFFFFFFu, line.bold,
                                   line.maxWidth);
                alone = words.Pixels();
            }
            cairo_debug_reset_static_data();
            FcFini();
            int ink = 0;
            int shared = 0;
            for (size_t i = 0; i < alone.size(); ++i) {
                if (IsText(alone[i])) {
                    ++ink;
                    shared += IsText(logo.pixels[i]);
                }
            }
            ASSERT_GT(ink, 200);
            // The same words cover nearly all of it; other words only part.
            EXPECT_LT(shared, ink * 6 / 10) << shared << " of " << ink;
        }
    }
}

}  // namespace
