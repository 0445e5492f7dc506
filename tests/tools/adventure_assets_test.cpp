#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "scenes/adventure/ambient_animations.h"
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

// An animation runs through every cell of its sheet as the view cuts it (the frame size of the
// views' table): an empty cell would blink, and a sheet drawn in cells of another size would show
// parts of several frames at once, its cells' middles falling between the drawn ones.
TEST_F(AdventureAssets, EveryCellOfAnAmbientSheetIsAFrameAsTheViewCutsIt)
{
    for (const AmbientAnimation& a : kAmbientAnimations) {
        SCOPED_TRACE(std::string(a.view) + " " + a.sheet);
        const int cell = a.frameSize;
        std::vector<uint8_t> bytes;
        platform::Image sheet;
        ASSERT_TRUE(ReadAssetFile((dir / (a.sheet + 2)).c_str(), &bytes));
        ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &sheet));
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        for (int y = cell / 2; y < 768; y += cell) {
            for (int x = cell / 2; x < 1024; x += cell) {
                EXPECT_GT(sheet.pixels[static_cast<size_t>(y) * 1024 + x] >> 24, 0u)
                    << x << "," << y;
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
