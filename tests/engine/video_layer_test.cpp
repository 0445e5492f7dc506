/*
 * Runs video layers against a scripted movie system and recorded graphics, mostly on one thread
 * with a hand-driven clock. Time is advanced, then Update takes the busy flag, copies a waiting
 * frame into the texture and polls the movie, which is when the fake delivers what is due. A frame
 * is therefore delivered in one update and seen in the next, which is why many tests step twice.
 * The threaded tests swap in a real clock and let the movie stream by itself. Layers belong to the
 * renderer, so their pointers must not be used after removal or reset.
 */
#include "engine/video_layer.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_movie_system.h"
#include "tests/engine/renderer_fixture.h"
#include "tests/support/movie_test_doubles.h"

namespace {

using platform::HeadlessMovie;
using platform::HeadlessMovieSpec;

// With the default interval, frame f falls due at f * 40 ms and the end at frames * 40 ms. A
// threaded movie streams by itself instead of waiting to be polled.
HeadlessMovieSpec Spec(int32_t width, int32_t height, int32_t frames, uint32_t intervalMs = 40,
                       bool threaded = false)
{
    HeadlessMovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frameCount = frames;
    spec.intervalMs = intervalMs;
    spec.threaded = threaded;
    return spec;
}

class VideoLayerTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        platform::Get().movies = &movies;
        // The size is set before Make. It puts the screen centre at (512, 384), from which the
        // expected positions in the tests are worked out.
        SetClientSize(1024, 768);
        Make(false, false);
    }

    // Null means that the renderer refused the layer, as it does for a key in use. A movie that
    // cannot start is no refusal: the layer is added all the same.
    VideoLayer* Add(const char* name, const char* path, bool loop = false, float x = 0.0f,
                    float y = 0.0f)
    {
        if (renderer->AddVideoLayer("TEST", name, path, loop, 1.0f, x, y) != 0) {
            return nullptr;
        }
        return renderer->FindVideoLayer("TEST", name);
    }

    // One game frame: time passes, then the layer is polled.
    void Step(VideoLayer* layer, uint32_t ms)
    {
        clock.Advance(ms);
        layer->Update(1.0f);
    }

    // The layer's texture as the game would show it, or empty.
    std::vector<uint32_t> Texels(VideoLayer* layer)
    {
        platform::TextureData* t = graphics.Resources().FindTexture(layer->GetTexture());
        return t ? t->pixels : std::vector<uint32_t>{};
    }

    // Compares every texel with the one computed from frame number and position. A texture of
    // another size, or none yet, gives false without a failure of its own; a wrong texel also
    // records where it is.
    bool ShowsFrame(VideoLayer* layer, int32_t frame)
    {
        const std::vector<uint32_t> texels = Texels(layer);
        const int32_t w = layer->GetTextureWidth();
        const int32_t h = layer->GetTextureHeight();
        if (texels.size() != static_cast<size_t>(w) * h) {
            return false;
        }
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (texels[static_cast<size_t>(y) * w + x] != HeadlessMovie::Texel(frame, x, y)) {
                    ADD_FAILURE() << "frame " << frame << " texel (" << x << ", " << y << ")";
                    return false;
                }
            }
        }
        return true;
    }

    platform::HeadlessMovieSystem movies;
};

TEST_F(VideoLayerTest, IsABlankLayerAppendedOnTopAndRefusesAnExistingKey)
{
    movies.Add("m.avi", Spec(64, 48, 5));
    // With another layer already present, being on top means more than being the only one.
    ASSERT_EQ(renderer->AddLayer("TEST", "Back", SolidPicture("back.png", 4, 4, 0xFF112233u).c_str()), 0);
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(renderer->GetLayerAt(renderer->GetLayerCount() - 1), layer);
    EXPECT_STREQ(layer->GetKey(), "TEST_Movie");
    EXPECT_EQ(layer->GetKind(), Layer::kKindBlank);
    EXPECT_STREQ(layer->GetImagePath(), "BLANK");
    EXPECT_TRUE(layer->IsReady());
    EXPECT_FALSE(layer->HasFirstFrame());
    EXPECT_FALSE(layer->IsFinished());
    // Before the first frame the layer reports the preset size and has no sprite.
    EXPECT_EQ(layer->GetTextureWidth(), 1024);
    EXPECT_EQ(layer->GetTextureHeight(), 768);
    EXPECT_EQ(layer->GetSprite(), -1);

    EXPECT_EQ(renderer->AddVideoLayer("TEST", "Movie", "m.avi", true, 1.0f, 0.0f, 0.0f), -1);
    // The refused second layer must not leave a movie of its own open.
    EXPECT_EQ(movies.OpenMovies().size(), 1u);
    // This key exists, but it belongs to a picture layer, so the video lookup does not return it.
    EXPECT_EQ(renderer->FindVideoLayer("TEST", "Back"), nullptr);
}

TEST_F(VideoLayerTest, MovieIsCentredOnTheScreenCentrePlusOffsetsAtItsOwnSize)
{
    struct Case {
        int32_t width;
        int32_t height;
        float x;
        float y;
        float x0, y0, x1, y1;
    };
    // Corners are centre plus offset, minus and plus half the size: 512 - 320 = 192 and 384 - 240
    // = 144. For a width of 321 the half is 160, giving 352 to 672, so the quad is one pixel
    // narrower than the movie.
    const Case cases[] = {
        {640, 480, 0.0f, 0.0f, 192.0f, 144.0f, 832.0f, 624.0f},
        {640, 480, 10.0f, -20.0f, 202.0f, 124.0f, 842.0f, 604.0f},
        {642, 480, 0.0f, 0.0f, 191.0f, 144.0f, 833.0f, 624.0f},
        // Odd sizes are halved downward on both sides.
        {321, 241, 0.0f, 0.0f, 352.0f, 264.0f, 672.0f, 504.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Layers of earlier rows stay in the renderer, so each row needs its own name or its key
        // would be refused.
        const std::string path = "m" + std::to_string(n) + ".avi";
        const std::string name = "Movie" + std::to_string(n);
        ++n;
        movies.Add(path, Spec(c.width, c.height, 2));
        VideoLayer* layer = Add(name.c_str(), path.c_str(), false, c.x, c.y);
        ASSERT_NE(layer, nullptr);
        // A single update is enough here: the sprite gets the movie's size together with the
        // texture, before any frame has been copied.
        layer->Update(1.0f);
        EXPECT_EQ(layer->GetTextureWidth(), c.width);
        EXPECT_EQ(layer->GetTextureHeight(), c.height);
        const SpriteVertex* v = layer->GetSpriteVertices(layer->GetSprite());
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v[0].x, c.x0 + 0.5f);
        EXPECT_FLOAT_EQ(v[0].y, c.y0 + 0.5f);
        EXPECT_FLOAT_EQ(v[4].x, c.x1 + 0.5f);
        EXPECT_FLOAT_EQ(v[4].y, c.y1 + 0.5f);
        EXPECT_FLOAT_EQ(v[0].u, 0.0f);
        EXPECT_FLOAT_EQ(v[4].v, 1.0f);
    }
}

TEST_F(VideoLayerTest, FramesReachTheTextureTopRowFirstWithTheirColours)
{
    // 642 pixels: source rows are 1928 bytes apart, two bytes of padding each.
    movies.Add("wide.avi", Spec(642, 6, 3));
    VideoLayer* layer = Add("Movie", "wide.avi");
    ASSERT_NE(layer, nullptr);
    // Three bytes per pixel make 642 * 3 = 1926, rounded up to a multiple of four. A copy that
    // stepped by 1926 would shift each row against the one before.
    EXPECT_EQ(layer->GetFilter()->GetPitch(), 1928);

    layer->Update(1.0f);  // texture and sprite; frame 0 is delivered while polling
    EXPECT_FALSE(layer->HasFirstFrame());
    layer->Update(1.0f);
    ASSERT_TRUE(layer->HasFirstFrame());
    EXPECT_TRUE(ShowsFrame(layer, 0));
    // The right-most pixel of the top row came from the last source row in memory.
    EXPECT_EQ(Texels(layer)[641], HeadlessMovie::Texel(0, 641, 0));

    Step(layer, 40);  // frame 1 delivered
    // The extra millisecond only brings another poll. At 41 ms frame 2 is not due yet, so frame 1
    // is still the one on show.
    Step(layer, 1);   // and copied
    EXPECT_TRUE(ShowsFrame(layer, 1));

    // The sprite is drawn with the movie texture.
    Frame();
    ASSERT_FALSE(graphics.draws.empty());
    EXPECT_EQ(graphics.draws.back().texture, layer->GetTexture());
    EXPECT_EQ(graphics.draws.back().triangleCount, 2);
}

TEST_F(VideoLayerTest, SetAlphaWaitsForTheFirstFrame)
{
    movies.Add("m.avi", Spec(8, 8, 4));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->SetAlpha(0.5f), -1);
    layer->Update(1.0f);
    ASSERT_GE(layer->GetSprite(), 0);
    // The sprite exists by now, but SetAlpha is refused until a frame has been copied, and the
    // colour stays opaque white.
    EXPECT_EQ(layer->SetAlpha(0.5f), -1);
    EXPECT_EQ(layer->GetSpriteVertices(layer->GetSprite())[0].color, 0xFFFFFFFFu);

    layer->Update(1.0f);
    ASSERT_TRUE(layer->HasFirstFrame());
    EXPECT_EQ(layer->SetAlpha(0.5f), 0);
    // 0.5 * 255 is 127.5, cut to 127, which is 0x7F in the top byte; the colour bytes stay as they
    // were.
    EXPECT_EQ(layer->GetSpriteVertices(layer->GetSprite())[0].color, 0x7FFFFFFFu);
    // A later frame keeps the alpha: only the texture changes.
    Step(layer, 40);
    Step(layer, 1);
    EXPECT_EQ(layer->GetSpriteVertices(layer->GetSprite())[0].color, 0x7FFFFFFFu);
}

TEST_F(VideoLayerTest, MovieFinishesOnTheFrameThatFetchesItsEndAndKeepsItsLastFrame)
{
    movies.Add("m.avi", Spec(8, 8, 3, 40));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    HeadlessMovie* movie = movies.Latest();
    ASSERT_NE(movie, nullptr);

    // Frames fall due at 0, 40 and 80 ms. The last one keeps its full 40 ms, so the movie must
    // still be playing at 119 and ends at 120.
    layer->Update(1.0f);  // frame 0
    Step(layer, 40);      // frame 1
    Step(layer, 40);      // frame 2, the last
    EXPECT_FALSE(layer->IsFinished());
    Step(layer, 39);
    EXPECT_FALSE(layer->IsFinished());
    EXPECT_TRUE(layer->IsPlaying());
    Step(layer, 1);  // the end is due and fetched
    EXPECT_TRUE(layer->IsFinished());
    EXPECT_FALSE(layer->IsPlaying());
    // Finishing closes the movie and gives up the filter, while the texture stays with the layer
    // and goes on showing frame 2.
    EXPECT_EQ(layer->GetFilter(), nullptr);
    EXPECT_TRUE(movies.OpenMovies().empty());
    EXPECT_TRUE(ShowsFrame(layer, 2));

    // Finished: Stop waits for nothing, updates change nothing, the sprite stays drawn.
    layer->Stop();
    EXPECT_EQ(clock.TotalSlept(), 0u);
    Step(layer, 100);
    EXPECT_TRUE(layer->IsFinished());
    EXPECT_TRUE(layer->HasFirstFrame());
    Frame();
    ASSERT_FALSE(graphics.draws.empty());
    EXPECT_EQ(graphics.draws.back().texture, layer->GetTexture());
}

TEST_F(VideoLayerTest, LoopingMovieStartsAgainAtEachEndAndNeverFinishes)
{
    movies.Add("loop.avi", Spec(8, 8, 3, 40));
    VideoLayer* layer = Add("Movie", "loop.avi", true);
    ASSERT_NE(layer, nullptr);
    HeadlessMovie* movie = movies.Latest();
    layer->Update(1.0f);
    int32_t frameShown = -1;
    for (int i = 0; i < 40; ++i) {
        Step(layer, 10);
        for (int32_t f = 0; f < 3; ++f) {
            const std::vector<uint32_t> t = Texels(layer);
            // Only the first texel is compared, and the latest match is kept; -1 at the end would
            // mean that none of the three frames was ever seen.
            if (!t.empty() && t[0] == HeadlessMovie::Texel(f, 0, 0)) {
                frameShown = f;
            }
        }
    }
    EXPECT_FALSE(layer->IsFinished());
    EXPECT_TRUE(layer->IsPlaying());
    // 400 ms of a 120 ms movie: three ends, each answered by a rewind.
    EXPECT_EQ(movie->Seeks(), 3);
    EXPECT_GE(movie->Delivered(), 10);
    EXPECT_GE(frameShown, 0);

    layer->Stop();
    // The ends of a looping movie do not finish its layer, but Stop does.
    EXPECT_TRUE(layer->IsFinished());
}

TEST_F(VideoLayerTest, MovieThatCannotStartLeavesTheLayerRegisteredButNotReady)
{
    HeadlessMovieSpec refused = Spec(8, 8, 3);
    refused.subtype = platform::MediaSubtype::Rgb32;
    movies.Add("rgb32.avi", refused);
    HeadlessMovieSpec tooLarge = Spec(5000, 8, 3);
    movies.Add("huge.avi", tooLarge);
    movies.Add("runs-not.avi", Spec(8, 8, 3));

    struct Case {
        const char* name;
        const char* path;
        bool refuseRun;
        bool noService;
    };
    // The rows fail at different points: no such movie, refused format, refused size, refused
    // start, no movie system, no path. Both switches are set anew for each row, so one refusal
    // does not leak into the next.
    const Case cases[] = {
        {"Missing", "missing.avi", false, false},
        {"Rgb32", "rgb32.avi", false, false},
        {"Huge", "huge.avi", false, false},
        {"RunRefused", "runs-not.avi", true, false},
        {"NoService", "runs-not.avi", false, true},
        {"NullPath", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movies.refuseRun = c.refuseRun;
        platform::Get().movies = c.noService ? nullptr : &movies;
        VideoLayer* layer = Add(c.name, c.path);
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->IsReady());
        // 20 steps of 50 ms make a full second, far beyond the 120 ms these movies would last, so
        // a late start or a late end would show.
        for (int i = 0; i < 20; ++i) {
            Step(layer, 50);
        }
        EXPECT_FALSE(layer->HasFirstFrame());
        // Not started is kept apart from finished: code that waits for IsFinished alone is not
        // released by such a layer, so IsReady has to be asked as well.
        EXPECT_FALSE(layer->IsFinished());
        EXPECT_EQ(layer->GetSprite(), -1);
        EXPECT_EQ(layer->SetAlpha(1.0f), -1);
        EXPECT_TRUE(movies.OpenMovies().empty());
        // A device reset marks every layer ready; the next poll puts this one back.
        layer->OnDeviceReset();
        layer->Update(1.0f);
        EXPECT_FALSE(layer->IsReady());
    }
    platform::Get().movies = &movies;
    graphics.ClearRecords();
    // All six layers are still registered at this point, yet none of them may draw.
    Frame();
    EXPECT_TRUE(graphics.draws.empty());
    // Nothing streams, so nothing is waited for when they go.
    const uint32_t slept = clock.TotalSlept();
    renderer.reset();
    EXPECT_EQ(clock.TotalSlept(), slept);
}

// A movie that does not start is passed over (a view opens without it, the menu shows no
// water), so the file is named on standard error with what is wrong, once however often it is
// asked for; a missing movie system or vertex buffer is no fault of the file.
TEST_F(VideoLayerTest, AMovieThatCannotStartIsToldOnceNamingIt)
{
    // The bytes are filler. The fake movie system goes by registered paths, while the message
    // depends on the real file, so a file on disk that is not registered plays the part of a
    // damaged movie.
    auto onDisk = [&](const std::string& name, size_t size) {
        const std::string path = dir / name;
        EXPECT_TRUE(tools::WriteFile(path, std::vector<uint8_t>(size, 0x5A)));
        return path;
    };
    const std::string damaged = onDisk("damaged.avi", 600);
    const std::string rgb32 = onDisk("rgb32.avi", 600);
    HeadlessMovieSpec refused = Spec(8, 8, 3);
    refused.subtype = platform::MediaSubtype::Rgb32;
    movies.Add(rgb32, refused);
    const std::string runsNot = onDisk("runs-not.avi", 600);
    movies.Add(runsNot, Spec(8, 8, 3));
    const std::string empty = onDisk("empty.avi", 0);
    const std::string folder = dir / "folder.avi";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string fifo = dir / "fifo.avi";
    // A plain blocking open of a FIFO for reading waits until a writer comes. None ever does here,
    // so a file check that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string good = onDisk("good.avi", 600);
    movies.Add(good, Spec(8, 8, 3));

    const std::string cannotPlay = "damaged: cannot be played";
    struct Case {
        const char* name;
        std::string path;
        // Left empty where nothing may be written to standard error.
        std::string told;
        bool refuseRun = false;
        bool noService = false;
        bool noVertexBuffer = false;
    };
    // Order matters: DamagedAgain repeats the path already told by Damaged and must stay silent.
    // The rows that use good.avi without a movie system or a vertex buffer show that the file is
    // not blamed for either, and Good shows that a normal start is silent too.
    const Case cases[] = {
        {"Missing", dir / "missing.avi", "missing or cannot be read"},
        {"Folder", folder, "missing or cannot be read"},
        {"Fifo", fifo, "missing or cannot be read"},
        {"Empty", empty, "empty"},
        {"Damaged", damaged, cannotPlay},
        {"Refused", rgb32, cannotPlay},
        {"RunRefused", runsNot, cannotPlay, true},
        {"DamagedAgain", damaged, ""},
        {"NoService", good, "", false, true},
        {"NoVertexBuffer", good, "", false, false, true},
        {"EmptyName", "", ""},
        {"Good", good, ""},
    };
    for (const Case& c : cases) {
        movies.refuseRun = c.refuseRun;
        platform::Get().movies = c.noService ? nullptr : &movies;
        graphics.refuseVertexBuffers = c.noVertexBuffer;
        ::testing::internal::CaptureStderr();
        ASSERT_NE(Add(c.name, c.path.c_str()), nullptr) << c.name;
        // The whole captured output is compared, so a second message or an extra line fails the
        // row as well.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  c.told.empty() ? "" : "Velmora: " + c.path + ": " + c.told + "\n")
            << c.name;
    }
    movies.refuseRun = false;
    platform::Get().movies = &movies;
    graphics.refuseVertexBuffers = false;
}

TEST_F(VideoLayerTest, StreamerDropsTheFrameWhileTheGameThreadHoldsTheBuffer)
{
    movies.Add("m.avi", Spec(8, 8, 4, 40));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    HeadlessMovie* movie = movies.Latest();
    layer->Update(1.0f);  // frame 0 delivered
    layer->Update(1.0f);  // and copied
    ASSERT_TRUE(ShowsFrame(layer, 0));

    // Both sides run on this one thread: the flag taken by hand stands for a copy in progress, and
    // DeliverDue for the streaming thread.
    ASSERT_TRUE(layer->TakeBusy());  // the game thread is copying
    clock.Advance(40);
    movies.DeliverDue();  // frame 1 finds the buffer taken
    // The flag has to be free again before the next Update, which would otherwise skip its step.
    layer->ReleaseBusy();
    EXPECT_EQ(movie->Refused(), 1);
    layer->Update(1.0f);
    // Frame 1 is dropped, not kept for later. Nothing new is waiting after the release, and the
    // layer goes straight from frame 0 to frame 2.
    EXPECT_TRUE(ShowsFrame(layer, 0));
    EXPECT_FALSE(layer->GetFilter()->HasNewFrame());

    Step(layer, 40);  // frame 2 delivered
    Step(layer, 1);   // and shown
    EXPECT_TRUE(ShowsFrame(layer, 2));
}

TEST_F(VideoLayerTest, GameThreadSkipsItsStepWhileTheStreamerHoldsTheBuffer)
{
    movies.Add("m.avi", Spec(8, 8, 1, 40));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    layer->Update(1.0f);  // frame 0 delivered
    clock.Advance(40);    // and the end is due

    ASSERT_TRUE(layer->TakeBusy());  // the streamer is writing
    layer->Update(1.0f);
    EXPECT_FALSE(layer->HasFirstFrame());
    EXPECT_TRUE(layer->GetFilter()->HasNewFrame());
    // The whole step is skipped, the end event too.
    EXPECT_FALSE(layer->IsFinished());
    layer->ReleaseBusy();

    // One update catches up on both: the frame is copied although the end is fetched in the same
    // step, so even a movie of one frame leaves its picture.
    layer->Update(1.0f);
    EXPECT_TRUE(layer->HasFirstFrame());
    EXPECT_TRUE(ShowsFrame(layer, 0));
    EXPECT_TRUE(layer->IsFinished());
}

TEST_F(VideoLayerTest, StopWithoutAnAnswerGivesUpAfterTheBoundAndKeepsTheLastFrame)
{
    movies.Add("m.avi", Spec(8, 8, 100, 40));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    layer->Update(1.0f);
    layer->Update(1.0f);
    ASSERT_TRUE(layer->HasFirstFrame());

    // Nothing polls the fake during the wait, so no sample comes to acknowledge.
    layer->Stop();
    // Stop sleeps while it waits for the streamer's answer. Without one it gives up after exactly
    // kStopWaitMs and closes the movie all the same.
    EXPECT_EQ(clock.TotalSlept(), VideoLayer::kStopWaitMs);
    EXPECT_TRUE(layer->IsFinished());
    EXPECT_EQ(layer->GetFilter(), nullptr);
    EXPECT_TRUE(movies.OpenMovies().empty());
    EXPECT_TRUE(ShowsFrame(layer, 0));
    // A stopped layer makes no new texture; the one with frame 0 stays in use.
    EXPECT_FALSE(layer->CreateFrameTexture());

    // The total does not grow, so a repeated Stop returns without waiting again.
    layer->Stop();
    EXPECT_EQ(clock.TotalSlept(), VideoLayer::kStopWaitMs);
}

// Runs the same layers with movies that stream from a thread of their own, on a clock that follows
// real time. The clock is replaced after the inherited SetUp. Step still advances the hand-driven
// clock, which is no longer the installed one, so these tests call Update and sleep on steady
// themselves.
class VideoLayerThreadedTest : public VideoLayerTest {
protected:
    void SetUp() override
    {
        VideoLayerTest::SetUp();
        platform::Get().clock = &steady;
    }
    fixtures::SteadyTestClock steady;
};

TEST_F(VideoLayerThreadedTest, StopIsAcknowledgedByTheNextSampleWellWithinTheBound)
{
    // 100000 frames at 2 ms last 200 seconds, so the movie cannot reach its end during the test
    // and it is Stop that finishes it.
    movies.Add("m.avi", Spec(32, 24, 100000, 2, true));
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    // The limit of five seconds turns a stream that delivers nothing into a failed assertion
    // instead of an endless loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!layer->HasFirstFrame() && std::chrono::steady_clock::now() < giveUp) {
        layer->Update(1.0f);
        steady.Sleep(1);
    }
    ASSERT_TRUE(layer->HasFirstFrame());
    // The loop above slept on the same clock, so only the difference belongs to Stop.
    const uint32_t sleptBefore = steady.TotalSlept();
    layer->Stop();
    EXPECT_LT(steady.TotalSlept() - sleptBefore, VideoLayer::kStopWaitMs);
    EXPECT_TRUE(layer->IsFinished());
    EXPECT_TRUE(movies.OpenMovies().empty());
}

TEST_F(VideoLayerThreadedTest, LayerRemovedWhileItsMovieStreamsWaitsForTheThread)
{
    movies.Add("m.avi", Spec(64, 48, 100000, 1, true));
    // The delay i % 5 runs from 0 to 4 ms, four rounds each, and at 0 the layer may be removed
    // without a single update. The same key is used in each round, so a removal that left it
    // behind would make the next Add return null.
    for (int i = 0; i < 20; ++i) {
        VideoLayer* layer = Add("Movie", "m.avi", true);
        ASSERT_NE(layer, nullptr);
        // Somewhere between frames, or inside the renderer.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(i % 5);
        while (std::chrono::steady_clock::now() < until) {
            layer->Update(1.0f);
        }
        const uint32_t slept = steady.TotalSlept();
        EXPECT_EQ(renderer->RemoveLayer("TEST", "Movie"), 0);
        // Removal does not wait in sleeps: joining the thread is enough.
        EXPECT_EQ(steady.TotalSlept(), slept);
        EXPECT_TRUE(movies.OpenMovies().empty());
    }
}

TEST_F(VideoLayerTest, TextureThatCannotBeMadeLeavesOneSpriteAtThePresetSize)
{
    movies.Add("m.avi", Spec(64, 48, 100, 40));
    graphics.refuseTextures = true;
    VideoLayer* layer = Add("Movie", "m.avi");
    ASSERT_NE(layer, nullptr);
    // 400 ms of a 4000 ms movie, so its end does not interfere. However often the texture fails,
    // the one sprite has to be reused, or the used slots would grow with the updates.
    for (int i = 0; i < 10; ++i) {
        Step(layer, 40);
    }
    EXPECT_EQ(layer->GetUsedSlots(), 1);
    EXPECT_FALSE(layer->HasFirstFrame());
    const SpriteVertex* v = layer->GetSpriteVertices(layer->GetSprite());
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[0].x, 0.5f);
    EXPECT_FLOAT_EQ(v[4].x, 1024.5f);
    EXPECT_FLOAT_EQ(v[4].y, 768.5f);

    // A texture made later takes the movie's size, on the same sprite.
    graphics.refuseTextures = false;
    // A frame has been waiting since the earlier steps, so making the texture and copying the
    // frame fall into this one update instead of the usual two.
    Step(layer, 40);
    EXPECT_EQ(layer->GetUsedSlots(), 1);
    // The vertices are fetched again after the update and not read through the old pointer. The
    // movie is 64 wide: 512 - 32 = 480 and 512 + 32 = 544, plus the half pixel.
    v = layer->GetSpriteVertices(layer->GetSprite());
    EXPECT_FLOAT_EQ(v[0].x, 480.5f);
    EXPECT_FLOAT_EQ(v[4].x, 544.5f);
    EXPECT_TRUE(layer->HasFirstFrame());
}

}  // namespace
