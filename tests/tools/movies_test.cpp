#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"
#include "tests/support/movie_test_doubles.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/movies_encoder.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/story_table.h"
#include "tools/sample_data/view_movies.h"

namespace {

std::vector<uint8_t> RawBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The length in seconds from the AVI main header: frame count times frame duration.
double AviSeconds(const std::vector<uint8_t>& bytes)
{
    const char tag[] = {'a', 'v', 'i', 'h'};
    for (size_t i = 0; i + 8 + 20 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, tag, 4) == 0) {
            const size_t header = i + 8;
            return Le32(bytes, header) * 1e-6 * Le32(bytes, header + 16);
        }
    }
    return 0.0;
}

// Keeps the frame delivered as the nth one besides the first.
class KeepingSink : public fixtures::RecordingMovieRenderer {
public:
    explicit KeepingSink(int32_t keepAt) : keepAt(keepAt) {}
    platform::MediaResult DoRenderSample(const platform::MediaSample* sample) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (static_cast<int32_t>(times.size()) + 1 == keepAt) {
                kept.assign(sample->data, sample->data + sample->size);
            }
        }
        return RecordingMovieRenderer::DoRenderSample(sample);
    }
    const int32_t keepAt;
    std::vector<uint8_t> kept;  // guarded by mutex
};

// The share of pixels in picture rows [top, bottom) whose colour moved by more than the
// codec's noise between two bottom-up RGB24 frames.
double ChangedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                    int height, int top, int bottom)
{
    const int pitch = platform::Rgb24Pitch(width);
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        const size_t row = static_cast<size_t>(height - 1 - y) * pitch;
        for (int x = 0; x < width; ++x) {
            int diff = 0;
            for (int c = 0; c < 3; ++c) {
                diff += std::abs(a[row + 3 * x + c] - b[row + 3 * x + c]);
            }
            changed += diff > 24;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(width) * (bottom - top));
}

struct SampleMovie {
    const char* rel;
    int width;
    int height;
    double minSeconds;
};

// The game draws a movie centred at its own pixel size: the intro and the menu's water fill
// the screen (the water lies under the whole menu, down to the lake at its bottom). The
// intro runs long enough for "Skip Story" to matter; the water loops.
constexpr SampleMovie kMovies[] = {
    {"data/gfx/Videos/Intro.avi", 1024, 768, 15.0},
    {"data/gfx/Videos/MenuWater.avi", 1024, 768, 2.0},
    {"data/gfx/Videos/Clouds.avi", 320, 240, 1.0},
    // A first-entry movie covers the middle of its view, where its gift then lies.
    {"data/gfx/Garden/C1L3V2/Letter.avi", 512, 384, 2.0},
};

TEST(SampleMovies, EveryFixedMovieIsAPlainAviTheGameDecodesAtTheSizeOfItsPlace)
{
    platform::FfmpegMovieSystem movies;
    for (const SampleMovie& m : kMovies) {
        SCOPED_TRACE(m.rel);
        const std::vector<uint8_t> bytes = RawBytes(fixtures::SampleFile(m.rel));
        // Stored as written: movies are not scrambled.
        ASSERT_GT(bytes.size(), 12u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "AVI ");
        EXPECT_LT(bytes.size(), 2u << 20);
        EXPECT_GE(AviSeconds(bytes), m.minSeconds);
        EXPECT_LE(AviSeconds(bytes), 30.0);

        fixtures::RecordingMovieRenderer sink;
        std::unique_ptr<platform::Movie> movie =
            movies.Open(fixtures::SampleFile(m.rel).c_str(), &sink);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(sink.accepted.bitmapWidth, m.width);
        EXPECT_EQ(sink.accepted.bitmapHeight, m.height);
        ASSERT_TRUE(movie->Run());
        ASSERT_TRUE(sink.WaitForSamples(1, std::chrono::seconds(5)));
        movie->Stop();
        // A picture, not a flat fill.
        std::lock_guard<std::mutex> lock(sink.mutex);
        const std::vector<uint8_t>& f = sink.first;
        bool varies = false;
        for (size_t i = 3; i < f.size() && !varies; i += 3) {
            varies = f[i] != f[0] || f[i + 1] != f[1] || f[i + 2] != f[2];
        }
        EXPECT_TRUE(varies);
    }
}

// Motion a player sees within the first half second: the intro's boat and sun move; the
// water's ripples move on the lake while the sky above the hills stays still.
TEST(SampleMovies, TheIntroMovesAndTheWaterRipplesOnlyOnTheLake)
{
    platform::FfmpegMovieSystem movies;
    struct Case {
        const char* rel;
        int top;
        int bottom;
        double minChanged;
    };
    const Case cases[] = {
        {"data/gfx/Videos/Intro.avi", 0, 768, 0.004},
        {"data/gfx/Videos/MenuWater.avi", 520, 768, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rel);
        KeepingSink sink(4);
        std::unique_ptr<platform::Movie> movie =
            movies.Open(fixtures::SampleFile(c.rel).c_str(), &sink);
        ASSERT_NE(movie, nullptr);
        ASSERT_TRUE(movie->Run());
        ASSERT_TRUE(sink.WaitForSamples(4, std::chrono::seconds(5)));
        movie->Stop();
        std::lock_guard<std::mutex> lock(sink.mutex);
        ASSERT_EQ(sink.first.size(), sink.kept.size());
        EXPECT_GT(ChangedShare(sink.first, sink.kept, 1024, 768, c.top, c.bottom), c.minChanged);
        if (c.top > 0) {
            EXPECT_LT(ChangedShare(sink.first, sink.kept, 1024, 768, 0, 440), 0.001);
        }
    }
}

// A chapter that names an intro movie has one of its own: a title card of a few seconds at
// the screen's size, with its soundtrack beside it, not the game's own intro again.
TEST(SampleMovies, EveryChapterIntroIsAShortMovieOfItsOwn)
{
    platform::FfmpegMovieSystem movies;
    const std::vector<uint8_t> gameIntro = RawBytes(fixtures::SampleFile("data/gfx/Videos/Intro.avi"));
    int intros = 0;
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        const std::string name = chapter.introMovie;
        if (name == "DUMMY") {
            continue;
        }
        SCOPED_TRACE(name);
        ++intros;
        const std::string rel = "data/gfx/Videos/" + name;
        const std::vector<uint8_t> bytes = RawBytes(fixtures::SampleFile(rel));
        EXPECT_NE(bytes, gameIntro);
        EXPECT_GE(AviSeconds(bytes), 2.0);
        EXPECT_LE(AviSeconds(bytes), 6.0);
        EXPECT_TRUE(std::ifstream(fixtures::SampleFile(rel + ".ogg")).good());
        fixtures::RecordingMovieRenderer sink;
        std::unique_ptr<platform::Movie> movie = movies.Open(fixtures::SampleFile(rel).c_str(), &sink);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(sink.accepted.bitmapWidth, 1024);
        EXPECT_EQ(sink.accepted.bitmapHeight, 768);
    }
    EXPECT_GT(intros, 0);
}

// Every view the story gives a first-visit movie finds it in its own picture folder, where the
// game looks, a movie the game opens at the size of the middle of the view, with its soundtrack
// beside it; every movie the tree holds for a view is one the story plays.
TEST(SampleMovies, EveryFirstVisitMovieLiesInItsViewsFolder)
{
    platform::FfmpegMovieSystem movies;
    size_t named = 0;
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            if (scene.initialMovie[0] == '\0') {
                continue;
            }
            const std::string rel = std::string("data/gfx/") + chapter.name + "/" + scene.name +
                                    "/" + scene.initialMovie;
            SCOPED_TRACE(rel);
            ++named;
            EXPECT_TRUE(std::ifstream(fixtures::SampleFile(rel + ".ogg")).good());
            fixtures::RecordingMovieRenderer sink;
            std::unique_ptr<platform::Movie> movie =
                movies.Open(fixtures::SampleFile(rel).c_str(), &sink);
            ASSERT_NE(movie, nullptr);
            EXPECT_EQ(sink.accepted.bitmapWidth, sample_data::kViewMovieWidth);
            EXPECT_EQ(sink.accepted.bitmapHeight, sample_data::kViewMovieHeight);
        }
    }
    EXPECT_EQ(named, sample_data::kViewMovies.size());
}

TEST(SampleMovies, EncoderRefusesSizesTheCodecCannotTake)
{
    sample_data::MovieSpec spec;
    spec.paint = [](int, std::vector<uint32_t>&) {};
    for (auto [w, h, frames] : {std::tuple{321, 240, 5}, {320, 241, 5}, {0, 240, 5}, {320, 240, 0}}) {
        spec.width = w;
        spec.height = h;
        spec.frameCount = frames;
        EXPECT_TRUE(sample_data::EncodeMovie(spec).empty()) << w << " x " << h << ", " << frames;
    }
    spec = sample_data::MovieSpec{};
    spec.paint = [](int, std::vector<uint32_t>&) {};
    for (int quantiser : {0, 32}) {
        spec.quantiser = quantiser;
        EXPECT_TRUE(sample_data::EncodeMovie(spec).empty()) << "quantiser " << quantiser;
    }
    spec = sample_data::MovieSpec{};
    EXPECT_TRUE(sample_data::EncodeMovie(spec).empty());  // nothing to paint with
}

}  // namespace
