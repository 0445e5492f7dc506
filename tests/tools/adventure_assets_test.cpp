#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

class AdventureAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildAdventureAssets(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

// An animation runs through every cell of its sheet: an empty cell would blink.
TEST_F(AdventureAssets, EveryCellOfAnAmbientSheetIsAFrame)
{
    struct Case {
        const char* path;
        int cell;
    };
    for (const Case& c : {Case{"data/gfx/Anim/Flag1.png", 128}, Case{"data/gfx/Anim/Flag2.png", 128},
                          Case{"data/gfx/Anim/PhoneRinging.png", 128},
                          Case{"data/gfx/Anim/Fish.png", 128}, Case{"data/gfx/Anim/Sparks.png", 128},
                          Case{"data/gfx/Anim/Rotor.png", 256}}) {
        std::vector<uint8_t> bytes;
        platform::Image sheet;
        ASSERT_TRUE(ReadAssetFile((dir / c.path).c_str(), &bytes)) << c.path;
        ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &sheet)) << c.path;
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        for (int y = c.cell / 2; y < 768; y += c.cell) {
            for (int x = c.cell / 2; x < 1024; x += c.cell) {
                EXPECT_GT(sheet.pixels[static_cast<size_t>(y) * 1024 + x] >> 24, 0u)
                    << c.path << " " << x << "," << y;
            }
        }
    }
}

TEST_F(AdventureAssets, TheSoundsLieWhereTheViewsLoadThem)
{
    for (const char* path : {"data/sfx/Events/PhoneRinging.ogg", "data/sfx/Huts/Sparks.ogg",
                             "data/sfx/Cellar/rotor.ogg", "data/sfx/Common/ChapterEnd.ogg"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadAssetFile((dir / path).c_str(), &bytes)) << path;
        EXPECT_GT(bytes.size(), 100u) << path;
    }
}
