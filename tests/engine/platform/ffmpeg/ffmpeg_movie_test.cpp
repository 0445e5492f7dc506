#include "engine/platform/ffmpeg/ffmpeg_movie.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"
#include "engine/video_layer.h"
#include "tests/engine/renderer_fixture.h"
#include "tests/support/fifo.h"
#include "tests/support/movie_test_doubles.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/movies_encoder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Red above, blue below; 322 pixels wide, so rows are padded (968 bytes for 966).
std::vector<uint8_t> BandedMovie(int frames, int fps = 25, int width = 322, int height = 242)
{
    sample_data::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frameCount = frames;
    spec.framesPerSecond = fps;
    spec.paint = [width, height](int, std::vector<uint32_t>& p) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                p[static_cast<size_t>(y) * width + x] = y < height / 2 ? kRed : kBlue;
            }
        }
    };
    return sample_data::EncodeMovie(spec);
}

std::string Write(const fixtures::TempDir& dir, const std::string& name,
                  const std::vector<uint8_t>& bytes)
{
    const std::string path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Whole milliseconds, so that a failure prints a number.
int64_t Ms(Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

// Near enough for a lossy codec.
bool Near(int actual, int expected) { return actual >= expected - 24 && actual <= expected + 24; }

class FfmpegMovieTest : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    fixtures::RecordingMovieRenderer sink;
    platform::FfmpegMovieSystem system;
};

TEST_F(FfmpegMovieTest, DeliversBottomUpRgb24FramesOnAThreadOfItsOwn)
{
    const std::string path = Write(dir, "banded.avi", BandedMovie(5));
    std::unique_ptr<platform::Movie> movie = system.Open(path.c_str(), &sink);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(sink.offered.subtype, platform::MediaSubtype::Rgb24);
    EXPECT_EQ(sink.offered.formatType, platform::MediaFormatType::VideoInfo);
    EXPECT_EQ(sink.accepted.bitmapWidth, 322);
    EXPECT_EQ(sink.accepted.bitmapHeight, 242);  // positive: bottom-up
    EXPECT_EQ(sink.count.load(), 0);             // nothing before it runs

    ASSERT_TRUE(movie->Run());
    ASSERT_TRUE(sink.WaitForSamples(1, 10s));
    movie->Stop();
    std::lock_guard<std::mutex> lock(sink.mutex);
    EXPECT_EQ(sink.sizes[0], 242u * 968u);
    EXPECT_NE(sink.threads[0], std::this_thread::get_id());
    // The first row in memory is the bottom (blue) row; bytes are blue, green, red.
    const uint8_t* bottom = sink.first.data();
    const uint8_t* top = sink.first.data() + 241 * 968;
    for (int x : {0, 160, 321}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(bottom[3 * x], 255) && Near(bottom[3 * x + 1], 0) && Near(bottom[3 * x + 2], 0));
        EXPECT_TRUE(Near(top[3 * x], 0) && Near(top[3 * x + 1], 0) && Near(top[3 * x + 2], 255));
    }
}

TEST_F(FfmpegMovieTest, FramesComeAtTheirTimesAndTheEndAfterTheLastOne)
{
    // Ten frames at 10 per second: frame k is due k x 100 ms after the first is shown, which
    // is after the run starts; the end 100 ms after the last.
    const std::string path = Write(dir, "ten.avi", BandedMovie(10, 10));
    std::unique_ptr<platform::Movie> movie = system.Open(path.c_str(), &sink);
    ASSERT_NE(movie, nullptr);
    const auto start = Clock::now();
    ASSERT_TRUE(movie->Run());
    int32_t code = 0;
    bool ended = false;
    auto endTime = start;
    Clock::duration polling{};
    while (!ended && Clock::now() - start < 10s) {
        const auto before = Clock::now();
        ended = movie->GetEvent(&code);
        endTime = Clock::now();
        polling += endTime - before;
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, platform::kMovieEventComplete);
    // Polling never waits: a poll that waited for a frame or for the end would fill the run.
    EXPECT_LT(Ms(polling), Ms(endTime - start) / 4);
    std::lock_guard<std::mutex> lock(sink.mutex);
    ASSERT_EQ(sink.times.size(), 10u);
    // None comes early; a loaded machine only makes them late.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(Ms(sink.times[k] - start), 100 * k);
    }
    EXPECT_GE(Ms(endTime - start), 1000);
    EXPECT_GT(endTime, sink.times[9]);
    // A movie at half its speed would show its last frame after 1800 ms.
    EXPECT_LT(Ms(sink.times[9] - start), 1500);
    EXPECT_FALSE(movie->GetEvent(&code));
}

TEST_F(FfmpegMovieTest, SeekToStartPlaysTheMovieAgain)
{
    const std::string path = Write(dir, "four.avi", BandedMovie(4, 50));
    std::unique_ptr<platform::Movie> movie = system.Open(path.c_str(), &sink);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->Run());
    int ends = 0;
    int32_t code = 0;
    const auto start = Clock::now();
    while (ends < 3 && Clock::now() - start < 10s) {
        if (movie->GetEvent(&code)) {
            EXPECT_EQ(code, platform::kMovieEventComplete);
            ++ends;
            // Every pass shows every frame before its end comes.
            EXPECT_EQ(sink.count.load(), 4 * ends);
            EXPECT_TRUE(movie->SeekToStart());
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ends, 3);
    movie->Stop();
}

TEST_F(FfmpegMovieTest, StopJoinsPromptlyAndNoSampleArrivesAfterIt)
{
    const std::string path = Write(dir, "long.avi", BandedMovie(100, 25, 64, 48));
    for (auto delay : {0ms, 1ms, 50ms}) {
        fixtures::RecordingMovieRenderer recorder;
        std::unique_ptr<platform::Movie> movie = system.Open(path.c_str(), &recorder);
        ASSERT_NE(movie, nullptr);
        ASSERT_TRUE(movie->Run());
        std::this_thread::sleep_for(delay);
        const auto before = Clock::now();
        movie->Stop();
        // Not the four seconds left of the movie, nor its next frame's 40 ms on a quiet machine.
        EXPECT_LT(Ms(Clock::now() - before), 500);
        const int32_t seen = recorder.count.load();
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(recorder.count.load(), seen);
        movie->Stop();  // again: nothing to do
    }
    // Opened but never run, then destroyed.
    EXPECT_NE(system.Open(path.c_str(), &sink), nullptr);
}

TEST_F(FfmpegMovieTest, FilesThatAreNoMovieDoNotOpen)
{
    const std::vector<uint8_t> good = BandedMovie(3);
    ASSERT_GT(good.size(), 400u);
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    const std::string truncated =
        Write(dir, "truncated.avi", std::vector<uint8_t>(good.begin(), good.begin() + 200));
    const std::string noise = Write(dir, "noise.avi", garbage);
    const std::string empty = Write(dir, "empty.avi", {});
    std::filesystem::create_directory(dir / "folder.avi");
    const std::string paths[] = {dir / "missing.avi", truncated, noise, empty, dir / "folder.avi"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(system.Open(path.c_str(), &sink), nullptr);
    }
    EXPECT_EQ(system.Open(nullptr, &sink), nullptr);
    // A FIFO with no writer is refused without waiting for one.
    const std::string fifo = dir / "fifo.avi";
    ASSERT_TRUE(fixtures::MakeFifo(fifo));
    std::unique_ptr<platform::Movie> opened;
    EXPECT_TRUE(fixtures::FinishesWithin(5s, [&] { opened = system.Open(fifo.c_str(), &sink); },
                                         {fifo}));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(sink.count.load(), 0);

    // A renderer that refuses the frame type.
    const std::string movie = Write(dir, "good.avi", good);
    sink.acceptTypes = false;
    EXPECT_EQ(system.Open(movie.c_str(), &sink), nullptr);
    EXPECT_EQ(sink.checks, 1);
}

// The layer on the real decoder: a real streaming thread, real sleeps on the game thread.
class FfmpegVideoLayerTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        platform::Get().movies = &system;
        platform::Get().clock = &steady;
        SetClientSize(1024, 768);
        Make(false, false);
    }

    // Polls once per 10 ms until the condition holds; false after the timeout.
    template <typename Done>
    bool Play(VideoLayer* layer, Done done, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() > end) {
                return false;
            }
            layer->Update(1.0f);
            steady.Sleep(10);
        }
        return true;
    }

    uint32_t Texel(VideoLayer* layer, int x, int y)
    {
        platform::TextureData* t = graphics.Resources().FindTexture(layer->GetTexture());
        return t ? t->pixels[static_cast<size_t>(y) * t->width + x] : 0u;
    }

    static bool NearColour(uint32_t actual, uint32_t expected)
    {
        for (int shift : {0, 8, 16}) {
            if (!Near(static_cast<int>((actual >> shift) & 0xFF),
                      static_cast<int>((expected >> shift) & 0xFF))) {
                return false;
            }
        }
        return (actual >> 24) == 0xFF;
    }

    fixtures::TempDir movieDir;
    fixtures::SteadyTestClock steady;
    platform::FfmpegMovieSystem system;
};

TEST_F(FfmpegVideoLayerTest, FirstFrameShowsUprightAndTheMovieFinishes)
{
    const std::string path = Write(movieDir, "banded.avi", BandedMovie(8));
    ASSERT_EQ(renderer->AddVideoLayer("TEST", "Movie", path.c_str(), false, 1.0f, 0.0f, 0.0f), 0);
    VideoLayer* layer = renderer->FindVideoLayer("TEST", "Movie");
    ASSERT_TRUE(layer->IsReady());
    ASSERT_TRUE(Play(layer, [layer] { return layer->HasFirstFrame(); }, 10000ms));
    EXPECT_EQ(layer->GetTextureWidth(), 322);
    EXPECT_EQ(layer->GetTextureHeight(), 242);
    EXPECT_TRUE(NearColour(Texel(layer, 0, 0), kRed)) << std::hex << Texel(layer, 0, 0);
    EXPECT_TRUE(NearColour(Texel(layer, 321, 60), kRed));
    EXPECT_TRUE(NearColour(Texel(layer, 0, 241), kBlue)) << std::hex << Texel(layer, 0, 241);
    EXPECT_TRUE(NearColour(Texel(layer, 321, 180), kBlue));

    ASSERT_TRUE(Play(layer, [layer] { return layer->IsFinished(); }, 10000ms));
    EXPECT_FALSE(layer->IsPlaying());
}

TEST_F(FfmpegVideoLayerTest, LoopingMovieKeepsPlayingUntilStoppedWithinTheBound)
{
    const std::string path = Write(movieDir, "short.avi", BandedMovie(3, 25, 64, 48));
    ASSERT_EQ(renderer->AddVideoLayer("TEST", "Movie", path.c_str(), true, 1.0f, 0.0f, 0.0f), 0);
    VideoLayer* layer = renderer->FindVideoLayer("TEST", "Movie");
    ASSERT_TRUE(Play(layer, [layer] { return layer->HasFirstFrame(); }, 10000ms));
    // 120 ms of movie, played for 500 ms more.
    const auto until = Clock::now() + 500ms;
    EXPECT_TRUE(Play(layer, [&] { return layer->IsFinished() || Clock::now() > until; }, 10000ms));
    EXPECT_FALSE(layer->IsFinished());
    EXPECT_TRUE(layer->IsPlaying());

    const auto before = Clock::now();
    layer->Stop();
    // The bound on the handshake, with room for a loaded machine.
    EXPECT_LT(Ms(Clock::now() - before), int64_t{VideoLayer::kStopWaitMs} + 500);
    EXPECT_TRUE(layer->IsFinished());
}

TEST_F(FfmpegVideoLayerTest, LayersRemovedWhileStreamingAndBrokenFilesCrashNothing)
{
    const std::string path = Write(movieDir, "fast.avi", BandedMovie(50, 50, 64, 48));
    const std::string broken = Write(movieDir, "broken.avi", std::vector<uint8_t>(300, 0x52));
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(renderer->AddVideoLayer("TEST", "Movie", path.c_str(), true, 1.0f, 0.0f, 0.0f), 0);
        ASSERT_EQ(renderer->AddVideoLayer("TEST", "Broken", broken.c_str(), true, 1.0f, 0.0f, 0.0f), 0);
        VideoLayer* layer = renderer->FindVideoLayer("TEST", "Movie");
        VideoLayer* bad = renderer->FindVideoLayer("TEST", "Broken");
        EXPECT_FALSE(bad->IsReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(i * 7));
        layer->Update(1.0f);
        bad->Update(1.0f);
        EXPECT_FALSE(bad->HasFirstFrame());
        renderer->RemoveLayer("TEST", "Movie");
        renderer->RemoveLayer("TEST", "Broken");
    }
    // And one still streaming when the renderer goes.
    ASSERT_EQ(renderer->AddVideoLayer("TEST", "Movie", path.c_str(), true, 1.0f, 0.0f, 0.0f), 0);
    std::this_thread::sleep_for(30ms);
    renderer.reset();
}

}  // namespace
