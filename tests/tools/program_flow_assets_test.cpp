#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/sample_tree.h"

namespace {

platform::Image Load(const std::string& rel)
{
    std::vector<uint8_t> bytes;
    platform::Image image;
    EXPECT_TRUE(ReadAssetFile(fixtures::SampleFile(rel).c_str(), &bytes)) << rel;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << rel;
    return image;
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
                // The text is light in all three channels; the ring and the sky are not.
                const bool text = ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 &&
                                  (p & 0xFF) > 150;
                if (text) {
                    (std::hypot(x - 512.0, y - 360.0) < 248.0 ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 2000);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
