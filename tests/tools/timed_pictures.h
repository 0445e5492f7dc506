// Building one of the timed puzzles' picture groups into a folder and reading its pictures
// back as the game decodes them.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace timed_pictures {

class TimedPictures : public ::testing::Test {
protected:
    void Build(bool (*group)(sample_data::SampleWriter&))
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = group(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }

    platform::Image Picture(const std::string& rel)
    {
        std::vector<uint8_t> bytes;
        platform::Image image;
        EXPECT_TRUE(ReadAssetFile((dir / rel).c_str(), &bytes)) << rel;
        EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << rel;
        return image;
    }

    static uint32_t Alpha(const platform::Image& image, int x, int y)
    {
        return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
    }

    // Some pixel within radius of (x, y) whose red is above (or, for dark ink, below) the
    // level: a label's ink is there.
    static bool InkNear(const platform::Image& image, int x, int y, int radius, uint32_t level,
                        bool bright)
    {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const uint32_t red =
                    (image.pixels[static_cast<size_t>(y + dy) * image.width + x + dx] >> 16) & 0xFF;
                if (bright ? red > level : red < level) {
                    return true;
                }
            }
        }
        return false;
    }

    bool Exists(const std::string& rel)
    {
        std::vector<uint8_t> bytes;
        return ReadAssetFile((dir / rel).c_str(), &bytes) && bytes.size() > 100;
    }

    fixtures::TempDir dir;
};

}  // namespace timed_pictures
