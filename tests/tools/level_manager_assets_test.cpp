#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/platform/vorbis.h"
#include "engine/sprite_sheet.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/screen_layout.h"

namespace {

platform::Image Decode(const std::string& rel)
{
    std::vector<uint8_t> bytes;
    platform::Image image;
    EXPECT_TRUE(ReadAssetFile(fixtures::SampleFile(rel).c_str(), &bytes)) << rel;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << rel;
    return image;
}

uint32_t Alpha(const platform::Image& image, double u, double v)
{
    const int x = static_cast<int>(u * image.width);
    const int y = static_cast<int>(v * image.height);
    return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
}

// The progress bar shows only what its texture rectangle (0.125, 0)-(0.875, 0.125) takes, and
// the hidden-object panel only the bottom sixth.
TEST(LevelManagerAssets, BarAndPanelLieWhereTheirTextureRectanglesLook)
{
    const platform::Image bar = Decode("data/gfx/Common/ProgressBar.png");
    EXPECT_GT(Alpha(bar, 0.13, 0.06), 200u);
    EXPECT_GT(Alpha(bar, 0.86, 0.06), 200u);
    EXPECT_EQ(Alpha(bar, 0.10, 0.06), 0u);
    EXPECT_EQ(Alpha(bar, 0.5, 0.2), 0u);
    const platform::Image panel = Decode("data/gfx/Common/HOLUI.png");
    EXPECT_GT(Alpha(panel, 0.5, 0.9), 200u);
    EXPECT_EQ(Alpha(panel, 0.5, 0.8), 0u);
}

// Each tip shows its panel where its place on the screen says, and nothing else of its quarter:
// the first tip leaves the first view's title free.
TEST(LevelManagerAssets, EachTipIsDrawnOnlyInItsPlace)
{
    const platform::Image tips = Decode("data/gfx/Common/Tutorial.png");
    ASSERT_EQ(tips.width, 1024);
    ASSERT_EQ(tips.height, 768);
    for (int tip = 1; tip <= 4; ++tip) {
        SCOPED_TRACE(tip);
        const sample_data::ScreenRect place = sample_data::TipPlace(tip);
        const sample_data::ScreenRect quarter = sample_data::TipQuarter(tip);
        // The screen point as the atlas's fraction, as the tip's texture rectangle maps it.
        const auto at = [&](double x, double y) {
            const double u = ((tip - 1) % 2 * 512 + x - quarter.x) / 1024.0;
            const double v = ((tip - 1) / 2 * 384 + y - quarter.y) / 768.0;
            return Alpha(tips, u, v);
        };
        EXPECT_GT(at(place.x + place.w / 2, place.y + place.h / 2), 200u);
        EXPECT_GT(at(place.x + 2, place.y + 2), 200u);
        EXPECT_EQ(at(place.x - 4, place.y + place.h / 2), 0u);
        EXPECT_EQ(at(place.x + place.w / 2, place.y - 4 >= quarter.y ? place.y - 4
                                                                     : place.y + place.h + 4),
                  0u);
    }
    const sample_data::ScreenRect title = sample_data::kTitleBox;
    const sample_data::ScreenRect first = sample_data::TipQuarter(1);
    EXPECT_EQ(Alpha(tips, (title.x + title.w / 2 - first.x) / 1024.0,
                    (title.y + title.h / 2 - first.y) / 768.0),
              0u);
}

// The level manager's flip-books play 128-pixel frames cut from their sheets by the game's own
// cell arithmetic: every frame's cell is clear along its rim, so no frame shows a piece of its
// neighbour or a glow cut by the cell's edge, and every frame but the faintest shows something.
TEST(LevelManagerAssets, EveryFrameOfTheAnimationSheetsLiesWithinItsCell)
{
    for (const char* rel : {"data/gfx/Anim/Sparkle.png", "data/gfx/Anim/Particles.png",
                            "data/gfx/Anim/WrongClick.png", "data/gfx/Anim/ObjectFoundAnimation.png",
                            "data/gfx/Anim/Well.png", "data/gfx/Anim/Done.png"}) {
        SCOPED_TRACE(rel);
        const platform::Image sheet = Decode(rel);
        ASSERT_GT(sheet.width, 0);
        const int frames = GetSheetFrameCount(128);
        ASSERT_EQ(frames, 48);
        int showing = 0;
        for (int n = 0; n < frames; ++n) {
            float u = 0, v = 0, du = 0, dv = 0;
            GetSheetCellUV(n, &u, &v, &du, &dv, 128);
            // The texels the frame's quad spans, as linear filtering reads them.
            const int x0 = static_cast<int>(std::lround(u * sheet.width));
            const int y0 = static_cast<int>(std::lround(v * sheet.height));
            const int x1 = static_cast<int>(std::lround((u + du) * sheet.width)) - 1;
            const int y1 = static_cast<int>(std::lround((v + dv) * sheet.height)) - 1;
            ASSERT_LT(x1, sheet.width);
            ASSERT_LT(y1, sheet.height);
            uint32_t rim = 0;
            uint32_t inside = 0;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const uint32_t alpha =
                        sheet.pixels[static_cast<size_t>(y) * sheet.width + x] >> 24;
                    const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
                    (edge ? rim : inside) = std::max(edge ? rim : inside, alpha);
                }
            }
            EXPECT_EQ(rim, 0u) << "frame " << n;
            showing += inside > 128;
        }
        EXPECT_GE(showing, frames / 2);
    }
}

// Every sound the chapters name decodes, and every chapter that has music has its own file.
TEST(LevelManagerAssets, EverySoundTheChaptersNameDecodes)
{
    std::vector<std::string> paths;
    for (const char* name : {"WrongClick", "Travel", "Investigate", "WindowOpen", "WindowClose",
                             "ItemCollect", "ItemWrongDrop", "ItemPlace", "Welldone"}) {
        paths.push_back(std::string("data/sfx/Common/") + name + ".ogg");
    }
    for (const char* name : {"Garden/Garden", "Lodge/Lodge", "Church/Church", "Cellar/Cellar",
                             "Huts/Huts", "ControlRoom/ControlRoom"}) {
        paths.push_back(std::string("data/sfx/") + name + ".ogg");
    }
    for (const char* name : {"Wind", "ShipCreak", "Owl", "GhostWhisper", "Mystic", "GhostShip",
                             "Momma", "DoorOpenClose", "Death", "Chimes", "Footsteps", "Monks"}) {
        paths.push_back(std::string("data/sfx/Ambient/") + name + ".ogg");
    }
    for (const std::string& rel : paths) {
        SCOPED_TRACE(rel);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadAssetFile(fixtures::SampleFile(rel).c_str(), &bytes));
        platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        ASSERT_TRUE(platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm));
        EXPECT_GT(pcm.size(), 0u);
    }
}

}  // namespace
