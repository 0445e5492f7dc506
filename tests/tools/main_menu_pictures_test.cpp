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
