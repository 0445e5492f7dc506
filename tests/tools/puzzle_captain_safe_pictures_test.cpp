#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/platform/sound.h"
#include "engine/platform/vorbis.h"
#include "puzzles/captain_safe.h"
#include "tests/support/sample_tree.h"

namespace {

platform::Image Decode(const std::string& rel)
{
    std::vector<uint8_t> bytes;
    platform::Image image;
    EXPECT_TRUE(ReadAssetFile(fixtures::SampleFile(rel).c_str(), &bytes)) << rel;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << rel;
    return image;
}

int Brightness(const platform::Image& image, int x, int y)
{
    const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
    return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
}

}  // namespace

// The lit sheet is cut into one cell per key by the size the game assumes; each cell must
// show the same key as the door's keypad at that place, lit where the door's is at rest.
TEST(CaptainSafePictures, EachLitCellLiesOverItsKeyAtRest)
{
    const platform::Image door = Decode("data/gfx/puzzles/CaptainSafe/Background.jpg");
    const platform::Image lit = Decode("data/gfx/puzzles/CaptainSafe/Pressed.jpg");
    ASSERT_EQ(door.width, 1024);
    ASSERT_EQ(door.height, 768);
    ASSERT_EQ(lit.width, CaptainSafe::kColumns * CaptainSafe::kKeyWidth);
    ASSERT_EQ(lit.height, CaptainSafe::kRows * CaptainSafe::kKeyHeight);
    for (int row = 0; row < CaptainSafe::kRows; ++row) {
        for (int column = 0; column < CaptainSafe::kColumns; ++column) {
            // A corner of the key's face, clear of its label.
            const int x = CaptainSafe::kKeyWidth * column + 24;
            const int y = CaptainSafe::kKeyHeight * row + 24;
            const int rest = Brightness(door, CaptainSafe::kLeft + x, CaptainSafe::kTop + y);
            const int shown = Brightness(lit, x, y);
            EXPECT_GT(shown, rest + 150) << "key " << 3 * row + column + 1;
            // Between the keys both pictures show the keypad's dark ground.
            EXPECT_LT(Brightness(lit, CaptainSafe::kKeyWidth * column + 2, y), 200);
            EXPECT_LT(Brightness(door, CaptainSafe::kLeft + CaptainSafe::kKeyWidth * column + 2,
                                 CaptainSafe::kTop + y),
                      200);
        }
    }
}

TEST(CaptainSafePictures, EverySoundOfTheSafeDecodes)
{
    std::vector<const char*> paths(CaptainSafe::kButtonSounds.begin(),
                                   CaptainSafe::kButtonSounds.end());
    paths.push_back(CaptainSafe::kOpenSound);
    paths.push_back(CaptainSafe::kWrongSound);
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadAssetFile(fixtures::SampleFile(std::string(path).substr(2)).c_str(),
                                  &bytes));
        platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        ASSERT_TRUE(platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm));
        EXPECT_GT(pcm.size(), 0u);
    }
}
