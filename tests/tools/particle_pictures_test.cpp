/*
 * Builds the particle pictures into a temporary folder, then reads each listed one back through
 * the engine's asset reader and image decoder. The size is asserted before the pixels are visited,
 * because the loop indexes by the expected size. Each pixel then counts as rim or inside.
 */
#include "tools/sample_data/particle_pictures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

// Each particle picture is drawn whole on a square sprite, so its rim must be clear and
// something must show inside it.
TEST(ParticlePictures, SquaresWithAClearRimAndSomethingInside)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    ASSERT_TRUE(sample_data::BuildParticlePictures(out));
    // The loop below visits only listed names, so a surplus picture would show up only in this
    // count.
    EXPECT_EQ(out.Written().size(), std::size(sample_data::kParticlePictures));

    for (const char* rel : sample_data::kParticlePictures) {
        SCOPED_TRACE(rel);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadAssetFile((dir / rel).c_str(), &bytes));
        platform::Image image;
        ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image));
        ASSERT_EQ(image.width, sample_data::kParticleSize);
        ASSERT_EQ(image.height, sample_data::kParticleSize);
        const int n = sample_data::kParticleSize;
        int rimVisible = 0;
        int inside = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const uint32_t alpha = image.pixels[static_cast<size_t>(y) * n + x] >> 24;
                const bool rim = x == 0 || y == 0 || x == n - 1 || y == n - 1;
                // The rim allows no alpha at all, while inside only pixels more than half opaque
                // count.
                rimVisible += rim && alpha != 0;
                inside += !rim && alpha > 128;
            }
        }
        EXPECT_EQ(rimVisible, 0);
        EXPECT_GT(inside, 20);
    }
}
