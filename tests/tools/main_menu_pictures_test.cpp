#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "tests/support/sample_tree.h"

namespace {

// Reads the tree the build wrote.
class MainMenuPicturesTest : public ::testing::Test {
protected:
    static platform::Image Load(const std::string& gamePath)
    {
        platform::FileSystem files;
        files.SetBaseDir(fixtures::SampleTree());
        std::vector<uint8_t> bytes;
        platform::Image image;
        const std::string path = files.Resolve(gamePath);
        EXPECT_TRUE(ReadAssetFile(path.c_str(), &bytes)) << gamePath;
        EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << gamePath;
        return image;
    }

    static uint32_t AlphaAt(const platform::Image& image, int x, int y)
    {
        return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
    }
};

}  // namespace

TEST_F(MainMenuPicturesTest, EveryFileTheMenuOpensIsInTheSampleTree)
{
    // As the game names them; the letter case of a path need not match the stored file.
    const char* const kPaths[] = {
        "./data/gfx/MainMenu/FogGreen.png",         "./data/gfx/MainMenu/FogAnim.png",
        "./data/gfx/MainMenu/Boat.png",             "./data/gfx/MainMenu/Buttons.png",
        "./data/gfx/MainMenu/Title.png",            "./data/gfx/Common/Credits.png",
        "./data/gfx/Common/LogoBackground.jpg",     "./data/gfx/MainMenu/UI.png",
        "./data/gfx/MainMenu/Font.png",             "./data/gfx/MainMenu/BigFont.png",
        "./data/gfx/MainMenu/ProfileHighlight.png", "./data/gfx/MainMenu/ProfileBase.png",
        "./data/gfx/MainMenu/NewProfile.png",       "./data/gfx/MainMenu/ProfileNameFont.png",
        "./data/gfx/Videos/MenuWater.avi",          "./data/sfx/Common/TypingSound1.ogg",
        "./data/sfx/Common/TypingSound2.ogg",       "./data/sfx/Common/TypingSound3.ogg",
    };
    platform::FileSystem files;
    files.SetBaseDir(fixtures::SampleTree());
    for (const char* path : kPaths) {
        EXPECT_TRUE(files.IsRegularFile(path)) << path;
    }
}

TEST_F(MainMenuPicturesTest, ButtonPlatesLieUnderTheMainButtonsAndTheBoatLeavesTheSkyClear)
{
    const platform::Image buttons = Load("./data/gfx/MainMenu/Buttons.png");
    ASSERT_EQ(buttons.width, 1024);
    ASSERT_EQ(buttons.height, 768);
    for (int y : {78, 173, 268, 363}) {
        SCOPED_TRACE(y);
        EXPECT_GT(AlphaAt(buttons, 110, y + 30), 64u);
        EXPECT_GT(AlphaAt(buttons, 330, y + 30), 64u);
    }
    // Right of the buttons the picture beneath shows through.
    EXPECT_EQ(AlphaAt(buttons, 600, 300), 0u);

    const platform::Image boat = Load("./data/gfx/MainMenu/Boat.png");
    EXPECT_EQ(AlphaAt(boat, 100, 100), 0u);
    EXPECT_EQ(AlphaAt(boat, 730, 580), 255u);

    // The backdrop and the credits cover the whole screen.
    for (const char* path : {"./data/gfx/MainMenu/FogGreen.png", "./data/gfx/Common/Credits.png"}) {
        const platform::Image full = Load(path);
        EXPECT_EQ(AlphaAt(full, 0, 0), 255u) << path;
        EXPECT_EQ(AlphaAt(full, 1023, 767), 255u) << path;
    }
}

// The change-player list: the highlight bar (depth 430) lies under the panel (depth 431), so
// the panel must be clear wherever a bar can be, texels a linear filter reaches included.
TEST_F(MainMenuPicturesTest, TheListPanelIsClearOverEveryRowsHighlightBar)
{
    const platform::Image panel = Load("./data/gfx/MainMenu/ProfileBase.png");
    ASSERT_EQ(panel.width, 512);
    ASSERT_EQ(panel.height, 300);
    // The panel's sprite covers (260, 242)-(770, 542).
    const double sx = 512.0 / 510.0;
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        int covered = 0;
        for (int y = 303 + 46 * row; y < 339 + 46 * row; ++y) {
            for (int x = 287; x < 742; ++x) {
                const int px = static_cast<int>((x + 0.5 - 260) * sx);
                const int py = y - 242;
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        covered += AlphaAt(panel, px + dx, py + dy) != 0;
                    }
                }
            }
        }
        EXPECT_EQ(covered, 0);
    }
    // Round the rows and between them the panel stays a panel.
    EXPECT_GT(AlphaAt(panel, 12, 150), 200u);
    EXPECT_GT(AlphaAt(panel, 256, 20), 200u);
    EXPECT_GT(AlphaAt(panel, 256, 103), 200u);

    // The bar itself is plainly there across its whole width.
    const platform::Image bar = Load("./data/gfx/MainMenu/ProfileHighlight.png");
    ASSERT_EQ(bar.width, 456);
    ASSERT_EQ(bar.height, 36);
    for (int x : {12, 228, 444}) {
        EXPECT_GE(AlphaAt(bar, x, 18), 192u) << x;
    }
}

// The title shows whole on every page: the options and change-player windows begin at y 170
// and the new-player dialog at (345, 220); the buttons end at x 344.
TEST_F(MainMenuPicturesTest, TheTitleEndsAboveTheWindowsAndRightOfTheButtons)
{
    const platform::Image title = Load("./data/gfx/MainMenu/Title.png");
    ASSERT_EQ(title.width, 1024);
    ASSERT_EQ(title.height, 768);
    int top = title.height;
    int bottom = -1;
    int left = title.width;
    for (int y = 0; y < title.height; ++y) {
        for (int x = 0; x < title.width; ++x) {
            if (AlphaAt(title, x, y) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        }
    }
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, 170);
    EXPECT_GT(left, 344);
    // Big enough to read as a title.
    EXPECT_GT(bottom - top, 80);
}
