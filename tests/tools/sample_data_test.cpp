#include "tools/sample_data/build_sample_data.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "tests/support/sample_tree.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_pictures.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> RawBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under root/data by its path relative to root, with its stored bytes.
std::map<std::string, std::vector<uint8_t>> Tree(const std::string& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root + "/data")) {
        if (!e.is_directory()) {
            files[fs::relative(e.path(), root).string()] = RawBytes(e.path().string());
        }
    }
    return files;
}

uint32_t Alpha(uint32_t p) { return p >> 24; }

// The tree the build wrote; the builder itself runs only in the tests at the end.
class SampleData : public ::testing::Test {
protected:
    std::string Data(const std::string& rel) const { return fixtures::SampleFile("data/" + rel); }
    const std::string root = fixtures::SampleTree();
};

// The paths present in only one of the trees or stored with other bytes, one a line.
std::string Differences(const std::map<std::string, std::vector<uint8_t>>& built,
                        const std::map<std::string, std::vector<uint8_t>>& now)
{
    std::string out;
    for (const auto& [rel, bytes] : built) {
        auto it = now.find(rel);
        if (it == now.end()) {
            out += "only in the built tree: " + rel + "\n";
        } else if (it->second != bytes) {
            out += "differs: " + rel + " (" + std::to_string(bytes.size()) + " bytes built, " +
                   std::to_string(it->second.size()) + " now)\n";
        }
    }
    for (const auto& [rel, bytes] : now) {
        if (built.count(rel) == 0) {
            out += "only in this run: " + rel + "\n";
        }
    }
    return out;
}

}  // namespace

TEST_F(SampleData, EveryFileIsAScrambledPictureTheGameDecodes)
{
    struct Expected {
        int width;
        int height;
    };
    const std::map<std::string, Expected> expected{
        {"data/gfx/Common/Dark.jpg", {1024, 768}},
        {"data/gfx/Samples/Backdrop.jpg", {1024, 768}},
        {"data/gfx/Samples/Sprites.png", {1024, 768}},
        {"data/gfx/Samples/Panel.png", {800, 600}},
    };
    std::map<std::string, std::vector<uint8_t>> files = Tree(root);
    for (const auto& [rel, size] : expected) {
        EXPECT_EQ(files.count(rel), 1u) << rel << " missing";
    }
    for (const auto& [rel, raw] : files) {
        SCOPED_TRACE(rel);
        // Sounds are not pictures: sounds_test.cpp checks them.
        if (rel.rfind("data/sfx/", 0) == 0) {
            continue;
        }
        // Movies are stored plain, a view's beside its pictures with its soundtrack:
        // movies_test.cpp checks them.
        const std::string ext = fs::path(rel).extension().string();
        if (rel.rfind("data/gfx/Videos/", 0) == 0 || ext == ".avi" || ext == ".ogg") {
            continue;
        }
        // Chapter and scene files are stored plain: chapters_test.cpp checks them.
        if (rel.rfind("data/Chapters/", 0) == 0 || rel.rfind("data/levels/", 0) == 0) {
            continue;
        }
        // Slideshow scripts are plain text: cinematic_player_test.cpp plays the sample one.
        if (rel.rfind("data/Cinematics/", 0) == 0) {
            continue;
        }
        // Item files are plain text: inventory_item_test.cpp reads them.
        if (rel.rfind("data/inventory/", 0) == 0) {
            continue;
        }
        ASSERT_TRUE(fs::is_regular_file(root + "/" + rel));
        // Stored scrambled: the raw bytes are no picture, the unscrambled ones are.
        platform::Image plain;
        EXPECT_FALSE(platform::DecodeImage(raw.data(), raw.size(), &plain));
        platform::Image image = fixtures::DecodePicture(root + "/" + rel);
        auto it = expected.find(rel);
        if (it != expected.end()) {
            EXPECT_EQ(image.width, it->second.width);
            EXPECT_EQ(image.height, it->second.height);
        }
    }
}

TEST_F(SampleData, DarkPictureIsOpaqueAndNearBlackEverywhere)
{
    platform::Image dark = fixtures::DecodePicture(Data("gfx/Common/Dark.jpg"));
    ASSERT_EQ(dark.pixels.size(), 1024u * 768u);
    int tooBright = 0;
    for (uint32_t p : dark.pixels) {
        const uint32_t r = (p >> 16) & 0xFF;
        const uint32_t g = (p >> 8) & 0xFF;
        const uint32_t b = p & 0xFF;
        tooBright += Alpha(p) != 255 || r > 16 || g > 16 || b > 16;
    }
    EXPECT_EQ(tooBright, 0);
}

TEST_F(SampleData, SpriteSheetKeysOutMagentaAndKeepsSoftColours)
{
    platform::Image sheet = fixtures::DecodePicture(Data("gfx/Samples/Sprites.png"));
    ASSERT_EQ(sheet.width, 1024);
    ASSERT_EQ(sheet.height, 768);
    auto at = [&sheet](int x, int y) { return sheet.pixels[static_cast<size_t>(y) * 1024 + x]; };

    const sample_data::PixelRect& key = sample_data::kSpritesKeyArea;
    int visible = 0;
    for (int y = key.y; y < key.y + key.h; ++y) {
        for (int x = key.x; x < key.x + key.w; ++x) {
            visible += Alpha(at(x, y)) != 0;
        }
    }
    EXPECT_EQ(visible, 0);
    // Around the keyed shapes too, while the shapes themselves stay opaque.
    const int cell = sample_data::kSheetCell;
    const int keyedTop = sample_data::kKeyedShapeRow * cell;
    EXPECT_EQ(Alpha(at(2, keyedTop + 2)), 0u);
    EXPECT_EQ(at(cell / 2, keyedTop + cell / 2), 0xFFFF0000u);

    // Half-covered pixels of the red disc keep full red: the premultiplied alpha was undone.
    int halfCovered = 0;
    const int discTop = sample_data::kSoftDiscRow * cell;
    for (int x = 0; x < cell; ++x) {
        const uint32_t p = at(x, discTop + cell / 2);
        if (Alpha(p) >= 64 && Alpha(p) <= 192) {
            ++halfCovered;
            EXPECT_GE((p >> 16) & 0xFF, 250u) << "x " << x;
            EXPECT_LE((p >> 8) & 0xFF, 4u) << "x " << x;
            EXPECT_LE(p & 0xFF, 4u) << "x " << x;
        }
    }
    EXPECT_GT(halfCovered, 10);
}

// Each group run alone, in another process than the build's and without the groups before
// it, writes the bytes the build wrote. One test per group, so that they run side by side.
class SampleGroup : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleGroup, WritesTheSameBytesAsTheBuild)
{
    fixtures::TempDir again;
    std::vector<std::string> written;
    ASSERT_TRUE(BuildSampleGroup(GetParam(), again.Path(), &written));
    EXPECT_FALSE(written.empty());
    const auto now = Tree(again.Path());
    EXPECT_EQ(now.size(), written.size());
    std::map<std::string, std::vector<uint8_t>> built;
    for (const auto& [rel, bytes] : now) {
        const std::string path = fixtures::SampleFile(rel);
        if (fs::is_regular_file(path)) {
            built[rel] = RawBytes(path);
        }
    }
    EXPECT_EQ(Differences(built, now), "");
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, SampleGroup, ::testing::ValuesIn(SampleGroupNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(SampleDataBuilder, RefusesAGroupItDoesNotHave)
{
    fixtures::TempDir dir;
    std::vector<std::string> written{"left over"};
    EXPECT_FALSE(BuildSampleGroup("no such group", dir.Path(), &written));
    EXPECT_EQ(written.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST(SampleDataBuilder, ReportsAFolderItCannotWriteInto)
{
    fixtures::TempDir dir;
    std::ofstream(dir / "blocker") << "a file where the output folder should be";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(BuildSampleData(dir / "blocker"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}
