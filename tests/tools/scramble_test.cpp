/*
 * Runs the scramble command through the shell on files in a temporary folder, then judges it by
 * its exit code and the bytes left on disk. The engine's ScrambleAsset gives the expected bytes,
 * and ReadAssetFile shows that the engine can load the result.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/scramble.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

std::vector<uint8_t> RawBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Args reach a shell, so callers put paths in single quotes. A status that is no normal exit
// becomes -1, which can't be mistaken for success.
int RunScramble(const std::string& args)
{
    const std::string command = std::string(VELMORA_SCRAMBLE_COMMAND) + " " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> SmallPng()
{
    std::vector<uint32_t> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // At i = 255 the product is 0x010100FD, past 24 bits; the OR absorbs the carry, so alpha
        // stays 0xFF.
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
    }
    return tools::EncodePng(16, 16, pixels);
}

}  // namespace

TEST(ScrambleCommand, ScramblesInPlaceAndUnscramblesBack)
{
    fixtures::TempDir dir;
    const std::vector<uint8_t> plain = SmallPng();
    ASSERT_GT(plain.size(), 100u);
    ASSERT_TRUE(tools::WriteFile(dir / "a.png", plain));

    // Source and target are one path, so the input must be read before it is replaced.
    ASSERT_EQ(RunScramble("scramble '" + (dir / "a.png") + "' '" + (dir / "a.png") + "'"), 0);
    std::vector<uint8_t> expected = plain;
    // Scrambling works in place, hence the copy: plain is still needed for the comparisons below.
    ScrambleAsset(expected.data(), expected.size());
    EXPECT_EQ(RawBytes(dir / "a.png"), expected);
    std::vector<uint8_t> loaded;
    ASSERT_TRUE(ReadAssetFile((dir / "a.png").c_str(), &loaded));
    EXPECT_EQ(loaded, plain);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png.part"));

    ASSERT_EQ(RunScramble("unscramble '" + (dir / "a.png") + "' '" + (dir / "b.png") + "'"), 0);
    EXPECT_EQ(RawBytes(dir / "b.png"), plain);
}

TEST(ScrambleCommand, RefusesWhatWouldGiveAnUnreadableAssetAndLeavesFilesAlone)
{
    fixtures::TempDir dir;
    const std::vector<uint8_t> plain = SmallPng();
    std::vector<uint8_t> scrambled = plain;
    ScrambleAsset(scrambled.data(), scrambled.size());
    ASSERT_TRUE(tools::WriteFile(dir / "plain.png", plain));
    ASSERT_TRUE(tools::WriteFile(dir / "scrambled.png", scrambled));

    const std::string p = "'" + (dir / "plain.png") + "'";
    const std::string s = "'" + (dir / "scrambled.png") + "'";
    const std::string out = "'" + (dir / "out.png") + "'";
    // The first two cases name their input as output too, so a wrongly accepted one could show in
    // the byte checks after the loop.
    for (const std::string& args : {
             "scramble " + s + " " + s,                       // already scrambled
             "unscramble " + p + " " + p,                     // not scrambled
             "scramble '" + (dir / "missing.png") + "' " + out,
             "scramble '" + dir.Path() + "' " + out,          // a folder
             "shuffle " + p + " " + out,
             "scramble " + p,
         }) {
        EXPECT_NE(RunScramble(args), 0) << args;
    }
    EXPECT_EQ(RawBytes(dir / "plain.png"), plain);
    EXPECT_EQ(RawBytes(dir / "scrambled.png"), scrambled);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}
