// The contact sheet's shots, drawn on the real renderer: the first shot after "Start Game"
// shows the place it is named after, not the loading screen under the game's fade or the
// chapter's skipped story, and a black frame is told as one.
#include <algorithm>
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
#include "engine/platform/movie.h"
#include "tests/harness/game_harness.h"
#include "tests/story/story_run.h"
#include "tests/support/decoded_movies.h"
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
    {"a saved player resumed in a view as its first-entry movie plays", "Garden", "C1L3V2",
     "001-Garden-C1L3V2.png"},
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

// The game started as the start says, with shots saved in `shots`, and shut down; the names
// of the shots saved.
void ShootStart(const ShotStart& start, const std::string& shots, std::vector<std::string>* saved)
{
    fixtures::TempDir profiles;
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
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        saved->push_back(entry.path().filename().string());
    }
}

class StoryShotsTest : public ::testing::TestWithParam<ShotStart> {};

TEST_P(StoryShotsTest, TheFirstShotShowsThePlaceNotTheWayThere)
{
    const ShotStart& start = GetParam();
    SCOPED_TRACE(start.what);
    fixtures::TempDir folder;
    const std::string shots = folder.Path() + "/shots";
    std::vector<std::string> saved;
    ASSERT_NO_FATAL_FAILURE(ShootStart(start, shots, &saved));
    ASSERT_EQ(saved, std::vector<std::string>{start.file});
    const std::vector<uint32_t> pixels = ReadPng(shots + "/" + start.file);
    ASSERT_FALSE(pixels.empty());
    EXPECT_FALSE(fixtures::IsBlackFrame(pixels));
}

INSTANTIATE_TEST_SUITE_P(Starts, StoryShotsTest, ::testing::ValuesIn(kStarts));

// The mean difference of the shot's channels from a decoded movie frame drawn at its own size
// in the middle of the screen, over the movie's rectangle.
double MeanDifference(const std::vector<uint32_t>& shot, const fixtures::DecodedMovie& movie,
                      const std::vector<uint8_t>& frame)
{
    const int32_t left = (1024 - movie.width) / 2;
    const int32_t top = (768 - movie.height) / 2;
    const int32_t pitch = platform::Rgb24Pitch(movie.width);
    double sum = 0.0;
    for (int32_t y = 0; y < movie.height; ++y) {
        // Bottom-up rows, blue first.
        const uint8_t* row = frame.data() + static_cast<size_t>(movie.height - 1 - y) * pitch;
        for (int32_t x = 0; x < movie.width; ++x) {
            const uint32_t p = shot[static_cast<size_t>(top + y) * 1024 + left + x];
            sum += std::abs(static_cast<int>(p & 0xFF) - row[3 * x]) +
                   std::abs(static_cast<int>((p >> 8) & 0xFF) - row[3 * x + 1]) +
                   std::abs(static_cast<int>((p >> 16) & 0xFF) - row[3 * x + 2]);
        }
    }
    return sum / (3.0 * movie.width * movie.height);
}

TEST(StoryShots, AFirstEntryMovieShowsItsOwnFrames)
{
    const ShotStart& mailbox = kStarts[std::size(kStarts) - 1];
    fixtures::TempDir folder;
    const std::string shots = folder.Path() + "/shots";
    std::vector<std::string> saved;
    ASSERT_NO_FATAL_FAILURE(ShootStart(mailbox, shots, &saved));
    ASSERT_EQ(saved, std::vector<std::string>{mailbox.file});
    const std::vector<uint32_t> pixels = ReadPng(shots + "/" + mailbox.file);
    ASSERT_EQ(pixels.size(), 1024u * 768u);

    const std::vector<fixtures::DecodedMovie> letter =
        fixtures::DecodeMovies({fixtures::SampleFile("data/gfx/Garden/C1L3V2/Letter.avi")});
    ASSERT_EQ(letter.size(), 1u);
    ASSERT_NE(letter[0].frames, nullptr);
    // The frame shown depends on when the shot is taken; rain and the pointer fall on it.
    double nearest = 255.0;
    for (const std::vector<uint8_t>& frame : *letter[0].frames) {
        nearest = std::min(nearest, MeanDifference(pixels, letter[0], frame));
    }
    EXPECT_LT(nearest, 2.0);
}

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
