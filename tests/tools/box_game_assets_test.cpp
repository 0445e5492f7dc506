#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/sprite_sheet.h"
#include "scenes/box/level_box_and_keys.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/story_rows.h"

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

// The cellar's box game plays its water drop and butterfly where the game places them, each
// frame a 100-pixel square the game cuts from the sheet. Every frame shows its label and dot
// whole: no ink on the frame's rim, where the cut would halve it, none off the 800 x 600
// screen, and none over the label written across the middle of a box (at most 70% of its
// width, 18-pixel letters).
TEST_F(BoxGameAssets, EveryFrameOfTheDropAndTheButterflyShowsWholeBesideTheBoxLabels)
{
    struct Label {
        float x0, y0, x1, y1;
    };
    std::vector<Label> labels;
    const sample_data::StoryChapter cellar = sample_data::Cellar();
    ASSERT_FALSE(cellar.scenes.empty());
    for (const sample_data::ObjectRow& box : cellar.scenes[0].objects) {
        const float cx = box.rect.x + box.rect.w / 2.0f;
        const float cy = box.rect.y + box.rect.h / 2.0f;
        labels.push_back({cx - box.rect.w * 0.35f, cy - 12.0f, cx + box.rect.w * 0.35f,
                          cy + 12.0f});
    }
    ASSERT_EQ(labels.size(), 6u);

    struct Case {
        const char* path;
        float x;
        float y;
    };
    for (const Case& c : {Case{"data/gfx/Anim/WaterDrop.png", LevelBoxAndKeys::kDropX,
                               LevelBoxAndKeys::kDropY},
                          Case{"data/gfx/Anim/Butterfly.png", LevelBoxAndKeys::kButterflyX,
                               LevelBoxAndKeys::kButterflyY}}) {
        SCOPED_TRACE(c.path);
        const platform::Image sheet = Load(c.path);
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        const int size = LevelBoxAndKeys::kFrameSize;
        std::string faults;
        for (int n = 0; n < GetSheetFrameCount(size); ++n) {
            float u = 0.0f;
            float v = 0.0f;
            float du = 0.0f;
            float dv = 0.0f;
            GetSheetCellUV(n, &u, &v, &du, &dv, size);
            // The texels whose middles the frame's sprite shows.
            const int left = static_cast<int>(std::ceil(u * 1024.0f - 0.5f));
            const int top = static_cast<int>(std::ceil(v * 768.0f - 0.5f));
            const int right = static_cast<int>(std::ceil((u + du) * 1024.0f - 0.5f));
            const int bottom = static_cast<int>(std::ceil((v + dv) * 768.0f - 0.5f));
            int rim = 0;
            Label ink{1e9f, 1e9f, -1e9f, -1e9f};
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (AlphaAt(sheet, x, y) == 0) {
                        continue;
                    }
                    rim += x == left || x == right - 1 || y == top || y == bottom - 1;
                    const float sx = c.x + static_cast<float>(x - left);
                    const float sy = c.y + static_cast<float>(y - top);
                    ink = {std::min(ink.x0, sx), std::min(ink.y0, sy), std::max(ink.x1, sx + 1),
                           std::max(ink.y1, sy + 1)};
                }
            }
            std::string fault;
            if (ink.x1 < ink.x0) {
                fault = "shows nothing";
            } else if (rim > 0) {
                fault = "is cut at its rim";
            } else if (ink.x0 < 0.0f || ink.y0 < 0.0f || ink.x1 > 800.0f || ink.y1 > 600.0f) {
                fault = "reaches off the screen";
            }
            for (const Label& label : labels) {
                if (fault.empty() && ink.x0 < label.x1 && label.x0 < ink.x1 &&
                    ink.y0 < label.y1 && label.y0 < ink.y1) {
                    fault = "lies over a box's label";
                }
            }
            if (!fault.empty() && faults.empty()) {
                faults = "frame " + std::to_string(n) + " " + fault;
            }
        }
        EXPECT_EQ(faults, "");
    }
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
