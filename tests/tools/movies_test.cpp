#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"
#include "tests/support/movie_test_doubles.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/movies_encoder.h"

namespace {

std::vector<uint8_t> RawBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleMovies, EveryFixedMovieIsAPlainAviTheGameDecodes)
{
    platform::FfmpegMovieSystem movies;
    for (const char* rel : {"data/gfx/Videos/Intro.avi", "data/gfx/Videos/MenuWater.avi",
                            "data/gfx/Videos/Clouds.avi"}) {
        SCOPED_TRACE(rel);
        const std::vector<uint8_t> bytes = RawBytes(fixtures::SampleFile(rel));
        // Stored as written: movies are not scrambled.
        ASSERT_GT(bytes.size(), 12u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "AVI ");
        EXPECT_LT(bytes.size(), 2u << 20);

        fixtures::RecordingMovieRenderer sink;
        std::unique_ptr<platform::Movie> movie = movies.Open(fixtures::SampleFile(rel).c_str(), &sink);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(sink.accepted.bitmapWidth, 320);
        EXPECT_EQ(sink.accepted.bitmapHeight, 240);
        ASSERT_TRUE(movie->Run());
        ASSERT_TRUE(sink.WaitForSamples(1, std::chrono::seconds(2)));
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
    EXPECT_TRUE(sample_data::EncodeMovie(spec).empty());  // nothing to paint with
}

}  // namespace
