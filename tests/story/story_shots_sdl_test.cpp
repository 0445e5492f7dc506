// The contact sheet's shots, drawn on the real renderer: the first shot after "Start Game"
// shows the place it is named after, not the loading screen under the game's fade or the
// chapter's skipped story, and a black frame is told as one.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/image.h"
#include "tests/harness/game_harness.h"
#include "tests/story/story_run.h"
#include "tests/support/frame_shots.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

struct ShotStart {
    const char* what;
    const char* chapter;  // "": a new player, typed into the first start's dialog
    const char* location;
    const char* file;
};

const ShotStart kStarts[] = {
    {"a new player, the chapter's story skipped", "", "", "001-Garden-C1L1V1.png"},
    {"a saved player at a chapter's start", "Church", "", "001-Church-ChapelAltar.png"},
    {"a saved player resumed in a view", "LodgeUpper", "C4L4V1", "001-LodgeUpper-C4L4V1.png"},
};

void PrintTo(const ShotStart& start, std::ostream* out)
{
    *out << start.what;
}

std::vector<uint32_t> ReadPng(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    platform::Image image;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << path;
    return image.pixels;
}

class StoryShotsTest : public ::testing::TestWithParam<ShotStart> {};

TEST_P(StoryShotsTest, TheFirstShotShowsThePlaceNotTheWayThere)
{
    const ShotStart& start = GetParam();
    SCOPED_TRACE(start.what);
    fixtures::TempDir profiles;
    fixtures::TempDir folder;
    const std::string shots = folder.Path() + "/shots";
    if (*start.chapter != '\0') {
        GameHarness seeder(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(seeder.SeedPlayer(story::kPlayer, start.chapter, start.location));
    }
    setenv("VELMORA_SHOTS", shots.c_str(), 1);
    story::StoryRun run(profiles.Path());
    unsetenv("VELMORA_SHOTS");
    ASSERT_NO_FATAL_FAILURE(run.Boot());
    if (*start.chapter == '\0') {
        ASSERT_NO_FATAL_FAILURE(run.CreatePlayer());
    }
    ASSERT_NO_FATAL_FAILURE(run.StartGame());
    ASSERT_NO_FATAL_FAILURE(run.Shutdown());

    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        saved.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(saved, std::vector<std::string>{start.file});
    const std::vector<uint32_t> pixels = ReadPng(shots + "/" + start.file);
    ASSERT_FALSE(pixels.empty());
    EXPECT_FALSE(fixtures::IsBlackFrame(pixels));
}

INSTANTIATE_TEST_SUITE_P(Starts, StoryShotsTest, ::testing::ValuesIn(kStarts));

// A screen of pixels, `litShare` of them (from the top) in `lit`, the rest in `dark`.
std::vector<uint32_t> Screen(double litShare, uint32_t lit, uint32_t dark)
{
    std::vector<uint32_t> pixels(1024 * 768, dark);
    const size_t count = static_cast<size_t>(litShare * static_cast<double>(pixels.size()));
    std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count), lit);
    return pixels;
}

TEST(StoryShots, AFrameIsBlackWhenHardlyAnyOfItIsLit)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> pixels;
        bool black;
    };
    const Case cases[] = {
        {"all black", Screen(0.0, 0, 0xFF000000u), true},
        {"the loading screen under the fade", Screen(1.0, 0xFF101010u, 0xFF000000u), true},
        {"a movie frame's two caption boxes", Screen(0.02, 0xFFA0A0A0u, 0xFF000000u), true},
        {"a dark place, a third of it lit", Screen(0.35, 0xFF403020u, 0xFF000000u), false},
        {"a place lit in its blue alone", Screen(0.5, 0xFF000060u, 0xFF000000u), false},
        {"a white screen", Screen(1.0, 0xFFFFFFFFu, 0xFF000000u), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixtures::IsBlackFrame(c.pixels), c.black) << c.what;
    }
}

}  // namespace
