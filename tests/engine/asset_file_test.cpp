/*
 * Checks the asset scramble on bytes in memory, then the reading of files that carry it. The file
 * tests write into a temporary directory and compare what ReadAssetFile returns with the content
 * before writing.
 */
#include "engine/asset_file.h"

#include <numeric>

#include <gtest/gtest.h>

#include "engine/scramble.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

// Values wrap after 255, so element 256 is 0 again.
std::vector<uint8_t> Counting(size_t n)
{
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t{0});
    return v;
}

}  // namespace

TEST(Scramble, IsAPermutationThatChangesBytesAndRoundTrips)
{
    // A tenth of 2560 is 256, so the scrambled part holds each byte value exactly once.
    std::vector<uint8_t> all = Counting(2560);
    std::vector<uint8_t> copy = all;
    ScrambleAsset(copy.data(), copy.size());
    int moved = 0;
    std::vector<int> seen(256, 0);
    for (size_t i = 0; i < 256; ++i) {
        moved += copy[i] != all[i];
        seen[copy[i]]++;
    }
    // The bound leaves room for some values that map to themselves.
    EXPECT_GT(moved, 200);
    // Each value turning up once means no two bytes scramble to the same one, without which it
    // could not be undone.
    for (int s : seen) {
        EXPECT_EQ(s, 1);
    }
    UnscrambleAsset(copy.data(), copy.size());
    EXPECT_EQ(copy, all);
}

TEST(Scramble, TouchesExactlyTheFirstTenth)
{
    struct Case {
        size_t size;
        size_t scrambled;
    };
    // The tenth is rounded down: 109 bytes give 10, and 9 bytes give none.
    for (Case c : {Case{9, 0}, Case{10, 1}, Case{100, 10}, Case{109, 10}, Case{1000, 100}}) {
        std::vector<uint8_t> bytes(c.size, 0x42);
        ScrambleAsset(bytes.data(), bytes.size());
        size_t changed = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != 0x42) {
                EXPECT_LT(i, c.scrambled) << "size " << c.size;
                ++changed;
            }
        }
        EXPECT_EQ(changed, c.scrambled) << "size " << c.size;
    }
}

TEST(ReadAssetFile, UndoesTheScrambleAndKeepsSmallFilesAsTheyAre)
{
    fixtures::TempDir dir;
    std::vector<uint8_t> content = Counting(100);
    ASSERT_TRUE(tools::WriteAsset(dir / "a.bin", content));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadAssetFile((dir / "a.bin").c_str(), &read));
    EXPECT_EQ(read, content);

    // Nine bytes have no tenth to scramble, so the file is written plain and must read back
    // unchanged.
    std::vector<uint8_t> tiny = Counting(9);
    ASSERT_TRUE(tools::WriteFile(dir / "tiny.bin", tiny));
    ASSERT_TRUE(ReadAssetFile((dir / "tiny.bin").c_str(), &read));
    EXPECT_EQ(read, tiny);
}

TEST(ReadAssetFile, RefusesWhatIsNotARegularFile)
{
    fixtures::TempDir dir;
    // Filled beforehand, so that the check for empty shows a refused read clears the vector.
    std::vector<uint8_t> read{1, 2, 3};
    EXPECT_FALSE(ReadAssetFile(dir.Path().c_str(), &read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadAssetFile((dir / "missing.png").c_str(), &read));
    EXPECT_FALSE(ReadAssetFile(nullptr, &read));
}
