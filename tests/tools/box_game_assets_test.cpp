#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/sample_groups.h"

class BoxGameAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildBoxGameAssets(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }

    platform::Image Load(const char* path)
    {
        std::vector<uint8_t> bytes;
        platform::Image image;
        EXPECT_TRUE(ReadAssetFile((dir / path).c_str(), &bytes)) << path;
        EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << path;
        return image;
    }

    static uint32_t AlphaAt(const platform::Image& image, int x, int y)
    {
        return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                            static_cast<size_t>(x)] >>
               24;
    }

    fixtures::TempDir dir;
};

// The key sheets are cut into 4 x 3 cells of 256 pixels. A resting key answers to the pointer
// on the right half of its picture only, where the next key does not lie, so its left half is
// bare; a held key's tip is where the pointer is (178, 178 in its 256-pixel picture) and an
// inserted key's tip is in its keyhole (169, 167 of its 200 pixels).
TEST_F(BoxGameAssets, EachKeyIsDrawnWhereTheGameHoldsAndTurnsIt)
{
    const platform::Image straight = Load("data/gfx/Special/KeysStraight.png");
    const platform::Image picked = Load("data/gfx/Special/KeysPicked.png");
    const platform::Image inserted = Load("data/gfx/Special/KeysInserted.png");
    for (const platform::Image* sheet : {&straight, &picked, &inserted}) {
        ASSERT_EQ(sheet->width, 1024);
        ASSERT_EQ(sheet->height, 768);
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const int x = (i % 4) * 256;
        const int y = (i / 4) * 256;
        int leftInk = 0;
        for (int row = y; row < y + 256; row += 4) {
            for (int col = x; col < x + 128; col += 4) {
                leftInk += AlphaAt(straight, col, row) > 0;
            }
        }
        EXPECT_EQ(leftInk, 0);
        EXPECT_GT(AlphaAt(straight, x + 192, y + 50), 0u);
        EXPECT_GT(AlphaAt(picked, x + 176, y + 176), 0u);
        EXPECT_GT(AlphaAt(inserted, x + 214, y + 212), 0u);
    }
}

// The close-up covers the scene: the closed box, the opened box and each box's picture.
TEST_F(BoxGameAssets, TheCloseUpPicturesCoverTheScene)
{
    for (const char* path : {"data/gfx/Special/BoxesAndKeysClosedBox.png",
                             "data/gfx/Special/BoxesAndKeysOpenedBox.png"}) {
        const platform::Image picture = Load(path);
        ASSERT_EQ(picture.width, 800) << path;
        ASSERT_EQ(picture.height, 600) << path;
        for (int y = 0; y < 600; y += 50) {
            for (int x = 0; x < 800; x += 50) {
                EXPECT_EQ(AlphaAt(picture, x, y), 255u) << path << " " << x << "," << y;
            }
        }
    }
    // Each box's cell is 250 x 300; its middle, on the screen, holds its plate.
    const platform::Image boxes = Load("data/gfx/Special/BoxesAndKeysImages.png");
    ASSERT_EQ(boxes.width, 800);
    ASSERT_EQ(boxes.height, 600);
    for (int cell = 0; cell < 6; ++cell) {
        EXPECT_GT(AlphaAt(boxes, (cell % 3) * 250 + 125, (cell / 3) * 300 + 150), 0u) << cell;
    }
}

// The line under the closed box says what the game does: a key is clicked, then a keyhole (a
// dragged key stays on the pointer). The band it stands in is compared with those words drawn
// alone on the box's backdrop.
TEST_F(BoxGameAssets, TheClosedBoxSaysToClickAKeyThenAKeyhole)
{
    const platform::Image picture = Load("data/gfx/Special/BoxesAndKeysClosedBox.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    std::vector<uint32_t> expected;
    {
        sample_data::CairoPicture words(800, 600);
        words.FillRect(0, 0, 800, 600, 0xFF201810u);
        words.CenteredText("click a key, then a keyhole", 400, 410, 16, 0xFFF0E8D0u, true, 400);
        expected = words.Pixels();
    }
    // The words filled the font caches; drop them as the builder does.
    cairo_debug_reset_static_data();
    FcFini();
    int differing = 0;
    for (size_t i = 396 * 800; i < 426 * 800; ++i) {
        differing += picture.pixels[i] != expected[i];
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(BoxGameAssets, TheSoundsLieWhereTheBoxGameLoadsThem)
{
    // The success sounds the scene games share are the interface's.
    for (const char* path : {"data/sfx/Ambient/SlowPiano.ogg", "data/sfx/Garden/Drop.ogg"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadAssetFile((dir / path).c_str(), &bytes)) << path;
        EXPECT_GT(bytes.size(), 100u) << path;
    }
}
