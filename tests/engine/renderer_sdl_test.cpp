// Layers drawn through the renderer on the real SDL device (offscreen video, OpenGL on
// llvmpipe): pictures written as assets, drawn in depth order, blended, turned and scaled,
// with the frame's pixels read back before it is presented.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_movie.h"
#include "engine/platform/headless/headless_movie_system.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/renderer.h"
#include "engine/video_layer.h"
#include "tests/support/pixel_compare.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr float kQuarterTurn = 1.57079632679f;

using fixtures::Channel;
using fixtures::SameColor;

// src x a + dst x (1 - a) per colour channel.
uint32_t Blend(uint32_t src, uint32_t dst, double a)
{
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double v = Channel(src, shift) * a + Channel(dst, shift) * (1.0 - a);
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// The render driver SDL is asked for, for one test.
class ScopedDriver {
public:
    explicit ScopedDriver(const char* name)
    {
        if (const char* old = std::getenv("SDL_RENDER_DRIVER")) {
            had = true;
            saved = old;
        }
        setenv("SDL_RENDER_DRIVER", name, 1);
    }
    ~ScopedDriver()
    {
        if (had) {
            setenv("SDL_RENDER_DRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_RENDER_DRIVER");
        }
    }

private:
    bool had = false;
    std::string saved;
};

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::Get();
        sdl.Install();
        Layer::ResetSpriteIdsForTests();
    }

    void TearDown() override
    {
        renderer.reset();
        platform::Get() = saved;
    }

    Renderer& Make(int32_t clientWidth, int32_t clientHeight, bool fullscreen)
    {
        EXPECT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, clientWidth, clientHeight));
        renderer = std::make_unique<Renderer>(&sdl.Window(), fullscreen, false);
        return *renderer;
    }

    std::string Picture(const std::string& name, int width, int height,
                        const std::vector<uint32_t>& pixels, bool jpeg = false)
    {
        const std::string path = dir / name;
        EXPECT_TRUE(tools::WriteAsset(path, jpeg ? tools::EncodeJpeg(width, height, pixels)
                                                 : tools::EncodePng(width, height, pixels)));
        return path;
    }

    std::string Solid(const std::string& name, uint32_t color)
    {
        return Picture(name, 8, 8, std::vector<uint32_t>(64, color));
    }

    Layer* Add(const char* name, const std::string& path)
    {
        EXPECT_EQ(renderer->AddLayer("TEST", name, path.c_str()), 0) << name;
        return renderer->FindLayer("TEST", name);
    }

    // One frame up to the present; the back buffer as drawn.
    void DrawFrame()
    {
        ASSERT_EQ(renderer->BeginFrame(), 0);
        ASSERT_EQ(renderer->DrawLayers(), 0);
        ASSERT_EQ(renderer->EndFrame(), 0);
        ASSERT_TRUE(sdl.Graphics().ReadPixels(&pixels));
        renderer->GetBackBufferSize(&width, &height);
    }

    uint32_t At(int32_t x, int32_t y) const
    {
        return pixels[static_cast<size_t>(y) * width + x];
    }

    platform::Platform saved;
    platform::SdlPlatform sdl;
    fixtures::TempDir dir;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

// Overlapping, turned and half-transparent sprites on layers sorted by depth.
TEST_F(SdlRendererTest, LayersDrawInDepthOrderWithBlendingAndRotation)
{
    Renderer& r = Make(1024, 768, false);
    ASSERT_TRUE(r.IsHardware());
    std::vector<uint32_t> checker(16 * 16);
    for (int i = 0; i < 256; ++i) {
        checker[i] = ((i % 16 + i / 16) % 2) ? 0xFFF08010u : 0xFF1060E0u;
    }
    // A keyed picture: opaque magenta texels disappear.
    std::vector<uint32_t> keyed(8 * 8, kYellow);
    for (int i = 0; i < 8; ++i) {
        keyed[i * 8 + 4] = kMagenta;
    }
    Layer* back = Add("Back", Picture("checker.png", 16, 16, checker));
    Layer* front = Add("Front", Solid("red.png", kRed));
    Layer* strip = Add("Strip", Picture("strip.png", 4, 1, {kRed, kRed, kBlue, kBlue}));
    Layer* key = Add("Keyed", Picture("keyed.png", 8, 8, keyed));
    ASSERT_TRUE(back && front && strip && key);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Front", 20), 0);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Back", 10), 0);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Strip", 30), 0);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Keyed", 40), 0);

    ASSERT_GE(back->AddSprite(0, 0, 16, 16, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(back->AddSprite(200, 100, 216, 116, 0, 0, 1, 1, 0), 0);
    const int32_t half = front->AddSprite(8, 8, 24, 24, 0, 0, 1, 1, 0);
    ASSERT_GE(half, 0);
    ASSERT_EQ(front->SetSpriteAlpha(half, 0.5f), 0);
    const int32_t opaque = front->AddSprite(208, 108, 224, 124, 0, 0, 1, 1, 0);
    ASSERT_GE(opaque, 0);
    ASSERT_GE(strip->AddSprite(300, 300, 320, 304, 0, 0, 1, 1, kQuarterTurn), 0);
    ASSERT_GE(key->AddSprite(400, 0, 408, 8, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(back->AddSprite(400, 0, 416, 16, 0, 0, 1, 1, 0), 0);

    DrawFrame();
    ASSERT_EQ(width, 1024);
    // Logical (0, 0) at scale 1 is texel-aligned: a 1:1 copy of the checker.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_TRUE(SameColor(At(x, y), checker[y * 16 + x])) << x << "," << y;
        }
    }
    // Alpha 0.5 is the byte 127, over the checker and over the cleared black.
    const double a = 127.0 / 255.0;
    EXPECT_TRUE(SameColor(At(10, 10), Blend(kRed, checker[10 * 16 + 10], a), 1));
    EXPECT_TRUE(SameColor(At(11, 10), Blend(kRed, checker[10 * 16 + 11], a), 1));
    EXPECT_TRUE(SameColor(At(20, 20), Blend(kRed, kBlack, a), 1));
    // The second checker sprite lies below the opaque red one of the deeper layer.
    EXPECT_TRUE(SameColor(At(210, 110), kRed));
    EXPECT_TRUE(SameColor(At(220, 120), kRed));
    EXPECT_TRUE(SameColor(At(205, 105), checker[5 * 16 + 5]));
    // The strip stands upright about its centre (310, 302), its left end on top.
    EXPECT_TRUE(SameColor(At(310, 294), kRed));
    EXPECT_TRUE(SameColor(At(310, 309), kBlue));
    EXPECT_TRUE(SameColor(At(302, 302), kBlack));
    EXPECT_TRUE(SameColor(At(313, 302), kBlack));
    // Keyed texels let the checker below show; the rest of the keyed picture covers it.
    EXPECT_TRUE(SameColor(At(402, 2), kYellow));
    EXPECT_TRUE(SameColor(At(404, 2), checker[2 * 16 + 4]));
    EXPECT_TRUE(SameColor(At(412, 2), checker[2 * 16 + 12]));
    sdl.Graphics().Present();

    // A new depth moves the checker above the red layer; a hidden layer draws nothing.
    ASSERT_EQ(r.SetLayerDepth("TEST", "Back", 25), 0);
    ASSERT_EQ(r.SetLayerVisible("TEST", "Strip", false), 0);
    DrawFrame();
    EXPECT_TRUE(SameColor(At(10, 10), checker[10 * 16 + 10]));
    EXPECT_TRUE(SameColor(At(210, 110), checker[10 * 16 + 10]));
    EXPECT_TRUE(SameColor(At(220, 120), kRed));
    EXPECT_TRUE(SameColor(At(310, 294), kBlack));
    EXPECT_EQ(r.Present(), 0);
}

// A window of half the logical size draws the logical screen at scale 0.5.
TEST_F(SdlRendererTest, WindowedRendererScalesTheLogicalScreen)
{
    Renderer& r = Make(512, 384, false);
    ASSERT_FLOAT_EQ(r.GetScale(), 0.5f);
    // 2 x 2 blocks of one colour: every window pixel covers exactly one block.
    std::vector<uint32_t> blocks(16 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            blocks[y * 16 + x] = ((x / 2 + y / 2) % 2) ? kBlue : kYellow;
        }
    }
    Layer* layer = Add("Blocks", Picture("blocks.png", 16, 16, blocks));
    ASSERT_NE(layer, nullptr);
    ASSERT_GE(layer->AddSprite(0, 0, 16, 16, 0, 0, 1, 1, 0), 0);
    ASSERT_GE(layer->AddSprite(1008, 752, 1024, 768, 0, 0, 1, 1, 0), 0);
    DrawFrame();
    ASSERT_EQ(width, 512);
    ASSERT_EQ(height, 384);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected = blocks[(2 * y) * 16 + 2 * x];
            ASSERT_TRUE(SameColor(At(x, y), expected)) << x << "," << y;
            ASSERT_TRUE(SameColor(At(504 + x, 376 + y), expected)) << x << "," << y;
        }
    }
    EXPECT_TRUE(SameColor(At(8, 8), kBlack));
}

// Full screen without widescreen: the 1024 x 768 back buffer covers the whole display.
TEST_F(SdlRendererTest, FullScreenBackBufferCoversTheDisplay)
{
    Renderer& r = Make(640, 480, true);
    ASSERT_TRUE(r.IsHardware());
    EXPECT_TRUE(sdl.Window().IsFullscreen());
    Layer* layer = Add("Full", Picture("halves.png", 2, 1, {kRed, kBlue}));
    ASSERT_NE(layer, nullptr);
    ASSERT_GE(layer->AddSprite(0, 0, 512, 768, 0, 0, 0.5f, 1, 0), 0);
    ASSERT_GE(layer->AddSprite(512, 0, 1024, 768, 0.5f, 0, 1, 1, 0), 0);
    DrawFrame();
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(sdl.Graphics().ReadOutput(&out, &w, &h));
    int32_t desktopW = 0;
    int32_t desktopH = 0;
    ASSERT_TRUE(sdl.Graphics().GetDesktopMode(&desktopW, &desktopH));
    ASSERT_EQ(w, desktopW);
    ASSERT_EQ(h, desktopH);
    // Near the screen's edges each half shows its own texel; towards the seam the
    // filter mixes the two.
    for (int32_t y = 0; y < h; y += 7) {
        ASSERT_TRUE(SameColor(out[static_cast<size_t>(y) * w], kRed)) << y;
        ASSERT_TRUE(SameColor(out[static_cast<size_t>(y) * w + w / 8], kRed)) << y;
        ASSERT_TRUE(SameColor(out[static_cast<size_t>(y) * w + w - 1], kBlue)) << y;
    }
    EXPECT_EQ(r.Present(), 0);
}

// No accelerated renderer: the software device and the game's own blit into its back buffer.
TEST_F(SdlRendererTest, SoftwareDeviceDrawsThroughTheBackBufferBlit)
{
    ScopedDriver driver("software");
    Renderer& r = Make(1024, 768, false);
    EXPECT_FALSE(r.IsHardware());
    EXPECT_EQ(sdl.Graphics().GetDeviceType(), platform::DeviceType::Software);
    EXPECT_STREQ(sdl.Graphics().GetRendererName(), "software");
    Layer* red = Add("Red", Solid("red.png", kRed));
    Layer* blue = Add("Blue", Solid("blue.png", kBlue));
    ASSERT_TRUE(red && blue);
    ASSERT_GE(red->AddSprite(10, 10, 74, 74, 0, 0, 1, 1, 0), 0);
    const int32_t over = blue->AddSprite(40, 40, 104, 104, 0, 0, 1, 1, 0);
    ASSERT_GE(over, 0);
    ASSERT_EQ(blue->SetSpriteAlpha(over, 0.5f), 0);
    DrawFrame();
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(sdl.Graphics().ReadOutput(&out, &w, &h));
    ASSERT_EQ(w, 1024);
    auto px = [&](int x, int y) { return out[static_cast<size_t>(y) * w + x]; };
    EXPECT_TRUE(SameColor(px(20, 20), kRed));
    EXPECT_TRUE(SameColor(px(60, 60), Blend(kBlue, kRed, 127.0 / 255.0), 1));
    EXPECT_TRUE(SameColor(px(90, 90), Blend(kBlue, kBlack, 127.0 / 255.0), 1));
    EXPECT_TRUE(SameColor(px(150, 150), kBlack));
    EXPECT_EQ(r.Present(), 0);
}

}  // namespace

namespace {

// Frame by frame with the frame saving on, each frame drawn again in full with it off: what
// the window shows must be what the full redraw draws.
class SdlFrameSavingTest : public SdlRendererTest {
protected:
    void SetUp() override
    {
        SdlRendererTest::SetUp();
        savedServices = GetEngineServices();
        platform::Get().clock = &clock;
        platform::Get().movies = &movies;
    }

    void TearDown() override
    {
        particles.reset();
        GetEngineServices() = savedServices;
        SdlRendererTest::TearDown();
    }

    Renderer& MakeScene(int32_t clientWidth, int32_t clientHeight)
    {
        Renderer& r = Make(clientWidth, clientHeight, false);
        GetEngineServices().renderer = &r;
        particles = std::make_unique<ParticleSystem>();
        GetEngineServices().particleSystem = particles.get();
        return r;
    }

    // A soft-edged picture: alpha falls off towards the border.
    std::string Soft(const std::string& name, uint32_t rgb)
    {
        std::vector<uint32_t> texels(16 * 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int edge = std::min(std::min(x, 15 - x), std::min(y, 15 - y));
                texels[y * 16 + x] = (static_cast<uint32_t>(std::min(255, 60 + 40 * edge)) << 24) | rgb;
            }
        }
        return Picture(name, 16, 16, texels);
    }

    // A picture with a pattern, so that a layer drawn out of place shows.
    std::string Pattern(const std::string& name)
    {
        std::vector<uint32_t> texels(64 * 48);
        for (size_t i = 0; i < texels.size(); ++i) {
            texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        }
        return Picture(name, 64, 48, texels);
    }

    // A picture see-through but for a soft-edged block, as the menu's boat and title are.
    std::string Shape(const std::string& name, int x0, int y0, int x1, int y1)
    {
        std::vector<uint32_t> texels(256 * 192, 0x00FFFFFFu);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int edge =
                    std::min(std::min(x - x0, x1 - 1 - x), std::min(y - y0, y1 - 1 - y));
                const uint32_t alpha = static_cast<uint32_t>(std::min(255, 30 + 50 * edge));
                texels[y * 256 + x] = (alpha << 24) | static_cast<uint32_t>(x * 0x10203u);
            }
        }
        return Picture(name, 256, 192, texels);
    }

    Layer* AddAt(const char* name, const std::string& path, int32_t depth)
    {
        Layer* layer = Add(name, path);
        EXPECT_EQ(renderer->SetLayerDepth("TEST", name, depth), 0) << name;
        return layer;
    }

    struct Shown {
        bool drawn = false;
        std::vector<Layer*> layers;
    };

    Shown CompareFrame(int frame)
    {
        Shown out;
        renderer->SetFrameSaving(true);
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        out.drawn = !renderer->IsFrameSkipped();
        out.layers = renderer->GetDrawnLayers();
        if (out.drawn) {
            EXPECT_TRUE(sdl.Graphics().ReadPixels(&window)) << frame;
            ++drawnFrames;
        }
        renderer->Present();

        renderer->SetFrameSaving(false);
        DrawFrame();
        renderer->SetFrameSaving(true);
        EXPECT_EQ(window.size(), pixels.size()) << frame;
        for (size_t i = 0; i < std::min(window.size(), pixels.size()); ++i) {
            if (((window[i] ^ pixels[i]) & 0x00FFFFFFu) != 0) {
                ADD_FAILURE() << "frame " << frame << ", pixel (" << i % width << ", "
                              << i / width << "): the window shows " << std::hex << window[i]
                              << ", a full redraw " << pixels[i];
                break;
            }
        }
        clock.Advance(16);
        return out;
    }

    // The window system's event, as SDL queues it, taken by the window's own pump.
    void PumpWindowEvent(Uint8 windowEvent)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        sdl.Window().PumpMessages();
    }

    static bool Has(const Shown& shown, const Layer* layer)
    {
        return std::find(shown.layers.begin(), shown.layers.end(), layer) != shown.layers.end();
    }

    EngineServices savedServices;
    platform::HeadlessClock clock;
    platform::HeadlessMovieSystem movies;
    std::unique_ptr<ParticleSystem> particles;
    std::vector<uint32_t> window;
    int drawnFrames = 0;
};

// The menu: a background under a full-screen movie, buttons, a pointer that moves now and
// then, in a window the logical screen is scaled up to.
TEST_F(SdlFrameSavingTest, TheMenuShowsWhatAFullRedrawShows)
{
    Renderer& r = MakeScene(1280, 960);
    ASSERT_TRUE(r.IsHardware());
    platform::HeadlessMovieSpec water;
    water.width = 1024;
    water.height = 768;
    water.frameCount = 4;
    water.intervalMs = 100;
    movies.Add("water.avi", water);
    Layer* background = AddAt("Background", Pattern("background.png"), 0);
    ASSERT_EQ(r.AddVideoLayer("TEST", "Water", "water.avi", true, 1.0f, 0.0f, 0.0f), 0);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Water", 1), 0);
    VideoLayer* movie = r.FindVideoLayer("TEST", "Water");
    Layer* buttons = AddAt("Buttons", Soft("button.png", 0x405060u), 2);
    Layer* cursor = AddAt("Cursor", Soft("cursor.png", 0xF0F0F0u), 3);
    // Drawn only near their shapes: the boat swings by fractions of a pixel.
    Layer* boat = AddAt("Boat", Shape("boat.png", 144, 96, 208, 144), 2);
    Layer* title = AddAt("Title", Shape("title.png", 112, 0, 240, 32), 2);
    ASSERT_TRUE(background && movie && buttons && cursor && boat && title);
    const int32_t hull = boat->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    title->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    background->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    const int32_t start = buttons->AddSprite(100, 100, 400, 160, 0, 0, 1, 1, 0);
    buttons->AddSprite(100, 200, 400, 260, 0, 0, 1, 1, 0);
    buttons->SetSpriteAlpha(start, 0.8f);
    const int32_t pointer = cursor->AddSprite(700, 300, 732, 332, 0, 0, 1, 1, 0);

    int hiddenBackground = 0;
    for (int frame = 0; frame < 48; ++frame) {
        if (frame >= 10 && frame < 14) {
            const float x = 700.0f - 37.0f * static_cast<float>(frame - 9);
            cursor->MoveSprite(pointer, x, 300, x + 32, 332, 0);
        }
        if (frame == 20) {
            buttons->SetSpriteAlpha(start, 1.0f);
        }
        if (frame == 30) {
            PumpWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        }
        if (frame >= 36) {
            const float swing = 25.0f + 25.0f * std::sin(0.37f * static_cast<float>(frame));
            boat->MoveSprite(hull, 0, swing, 1024, 768 + swing, 0);
        }
        movie->Update(1.0f);
        const Shown shown = CompareFrame(frame);
        if (frame == 30) {
            EXPECT_TRUE(shown.drawn) << "an exposed window is drawn again";
        }
        if (shown.drawn && movie->HasFirstFrame()) {
            EXPECT_FALSE(Has(shown, background)) << frame;
            ++hiddenBackground;
        }
    }
    EXPECT_GT(hiddenBackground, 0);
    // Four frames of 16 ms to each movie frame: most frames change nothing.
    EXPECT_LT(drawnFrames, 30);
}

// A still picture is kept in the window until the window system may have spoiled it: each
// event after which the window may no longer show the last present has the next frame drawn.
TEST_F(SdlFrameSavingTest, AStillPictureIsDrawnAgainAfterEveryEventThatMaySpoilIt)
{
    Renderer& r = MakeScene(1024, 768);
    ASSERT_TRUE(r.IsHardware());
    Layer* view = AddAt("View", Pattern("view.png"), 0);
    ASSERT_NE(view, nullptr);
    view->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    // Whatever the driver queued at the window's creation.
    sdl.Window().PumpMessages();
    int frame = 0;
    CompareFrame(frame++);
    ASSERT_FALSE(CompareFrame(frame++).drawn) << "a still picture is kept";

    const struct {
        Uint8 event;
        const char* name;
        bool spoils;
    } cases[] = {
        {SDL_WINDOWEVENT_SHOWN, "shown", true},
        {SDL_WINDOWEVENT_EXPOSED, "exposed", true},
        {SDL_WINDOWEVENT_RESIZED, "resized", true},
        {SDL_WINDOWEVENT_SIZE_CHANGED, "size changed", true},
        {SDL_WINDOWEVENT_MAXIMIZED, "maximized", true},
        {SDL_WINDOWEVENT_RESTORED, "restored", true},
        {SDL_WINDOWEVENT_DISPLAY_CHANGED, "display changed", true},
        {SDL_WINDOWEVENT_MOVED, "moved", false},
        {SDL_WINDOWEVENT_ENTER, "pointer entered", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PumpWindowEvent(c.event);
        EXPECT_EQ(CompareFrame(frame++).drawn, c.spoils);
        EXPECT_FALSE(CompareFrame(frame++).drawn) << "kept again after the redraw";
    }
}

// A rainy view: rain falls every frame; a full-screen close-up opens over the view and
// closes again.
TEST_F(SdlFrameSavingTest, ARainyViewShowsWhatAFullRedrawShows)
{
    Renderer& r = MakeScene(1024, 768);
    ASSERT_TRUE(r.IsHardware());
    Layer* view = AddAt("View", Pattern("view.png"), 0);
    Layer* hud = AddAt("Hud", Soft("hud.png", 0x604020u), 950);
    ASSERT_TRUE(view && hud);
    view->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    hud->AddSprite(0, 600, 200, 768, 0, 0, 1, 1, 0);
    std::vector<uint32_t> drop(2 * 12, 0x90D0E0F0u);
    const std::string dropPath = Picture("drop.png", 2, 12, drop);
    const int32_t rain = particles->CreateEmitter(4);
    ASSERT_GE(rain, 0);
    ASSERT_EQ(particles->SetEmitterTextureAndDepth(rain, dropPath.c_str(), 900), 1);
    particles->SetEmitterOrigin(rain, 0.0f, -300.0f);
    particles->SetEmitterArea(rain, 1024.0f, 300.0f);

    Layer* closeUp = nullptr;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 15) {
            closeUp = AddAt("CloseUp", Pattern("closeup.png"), 500);
            ASSERT_NE(closeUp, nullptr);
            closeUp->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
        }
        if (frame == 30) {
            r.RemoveLayer("TEST", "CloseUp");
            closeUp = nullptr;
        }
        particles->Update(1.0f);
        const Shown shown = CompareFrame(frame);
        EXPECT_EQ(Has(shown, view), closeUp == nullptr) << frame;
    }
}

// A still view whose link arrow steps its frames unseen until the pointer comes onto the
// link: the unseen steps are not drawn, the fade in and out is, and every frame shows what a
// full redraw shows.
TEST_F(SdlFrameSavingTest, AStillViewIsDrawnOnlyWhileItsArrowShows)
{
    Renderer& r = MakeScene(1024, 768);
    ASSERT_TRUE(r.IsHardware());
    Layer* view = AddAt("View", Pattern("view.png"), 0);
    Layer* arrow = AddAt("Arrow", Shape("arrow.png", 0, 0, 128, 96), 10);
    ASSERT_TRUE(view && arrow);
    view->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    const int32_t sprite = arrow->AddSprite(600, 400, 728, 496, 0, 0, 0.5f, 0.5f, 0);
    ASSERT_GE(sprite, 0);
    // Unseen until frame 12, fading in over four frames, gone again from frame 16.
    auto alphaAt = [](int frame) {
        return frame >= 12 && frame < 16 ? 0.25f * static_cast<float>(frame - 11) : 0.0f;
    };
    for (int frame = 0; frame < 24; ++frame) {
        const float step = static_cast<float>((frame / 5) % 2) * 0.5f;
        arrow->SetSprite(sprite, 600, 400, 728, 496, step, 0, step + 0.5f, 0.5f, 0);
        arrow->SetSpriteAlpha(sprite, alphaAt(frame));
        const Shown shown = CompareFrame(frame);
        // The first picture, the fade, and the frame that takes the arrow away.
        const bool drawn = frame == 0 || (frame >= 12 && frame <= 16);
        EXPECT_EQ(shown.drawn, drawn) << frame;
    }
}

}  // namespace

namespace {

// The same scene through SDL's accelerated renderer and through the software device's own
// blit: a player sees the same on either.
class SdlEveryDeviceTest : public SdlFrameSavingTest,
                           public ::testing::WithParamInterface<const char*> {
protected:
    bool Software() const { return std::string(GetParam()) == "software"; }

    Renderer& MakeOn(int32_t clientWidth, int32_t clientHeight)
    {
        ScopedDriver driver(GetParam());
        Renderer& r = MakeScene(clientWidth, clientHeight);
        EXPECT_EQ(r.IsHardware(), !Software());
        return r;
    }

    // A frame drawn and presented; the back buffer as it was before the present.
    void Show()
    {
        DrawFrame();
        EXPECT_EQ(renderer->Present(), 0);
    }
};

// Turned sprites stand where the hardware path puts them: a strip a quarter turn about its
// middle, a square an eighth of a turn.
TEST_P(SdlEveryDeviceTest, TurnedSpritesStandAsTheyAreTurned)
{
    MakeOn(1024, 768);
    // The software device redraws only what changed, over what lies beneath: a scene has a
    // background.
    Layer* back = Add("Back", Solid("black.png", kBlack));
    ASSERT_NE(back, nullptr);
    AddFullScreenSprite(back);
    ASSERT_EQ(renderer->SetLayerDepth("TEST", "Back", -1), 0);
    Layer* strip = Add("Strip", Picture("strip.png", 4, 1, {kRed, kRed, kBlue, kBlue}));
    Layer* square = Add("Square", Solid("yellow.png", kYellow));
    ASSERT_TRUE(strip && square);
    ASSERT_GE(strip->AddSprite(300, 300, 320, 304, 0, 0, 1, 1, kQuarterTurn), 0);
    const int32_t turned = square->AddSprite(480, 280, 520, 320, 0, 0, 1, 1, kQuarterTurn / 2);
    ASSERT_GE(turned, 0);
    Show();
    struct Point {
        int x, y;
        uint32_t color;
    };
    // The square's corners reach 28 pixels from its middle along the axes, not diagonally.
    for (const Point& p : {Point{310, 294, kRed}, Point{310, 309, kBlue}, Point{302, 302, kBlack},
                           Point{313, 302, kBlack}, Point{500, 300, kYellow},
                           Point{526, 300, kYellow}, Point{500, 274, kYellow},
                           Point{522, 278, kBlack}, Point{478, 322, kBlack}}) {
        EXPECT_TRUE(SameColor(At(p.x, p.y), p.color)) << p.x << "," << p.y;
    }
    // Turned on, the square leaves no trace where it stood.
    ASSERT_EQ(square->SetSprite(turned, 480, 280, 520, 320, 0, 0, 1, 1, 0), 0);
    Show();
    EXPECT_TRUE(SameColor(At(526, 300), kBlack));
    EXPECT_TRUE(SameColor(At(518, 282), kYellow));
}

// The scepter's strips at the right end of their bounds and a see-through picture reaching
// past the frame, in a 1280 x 960 window: nothing of the game's group shows past its
// 800 x 600 area (1000 x 750 pixels), while the pointer's layer still does; let out, the group
// draws there again.
TEST_P(SdlEveryDeviceTest, ASmallGameShowsNothingPastItsArea)
{
    Renderer& r = MakeOn(1280, 960);
    const platform::Rect area{0, 0, 800, 600};
    const uint32_t kPurple = 0xFFC02080u;
    ASSERT_EQ(r.AddLayer("BLOCKSLIDER", "Strips", Solid("purple.png", kPurple).c_str()), 0);
    Layer* strips = r.FindLayer("BLOCKSLIDER", "Strips");
    r.SetGroupClip("BLOCKSLIDER", &area);
    ASSERT_EQ(r.AddLayer("BLOCKSLIDER", "Frame", Shape("frame.png", 176, 40, 240, 80).c_str()), 0);
    Layer* frame = r.FindLayer("BLOCKSLIDER", "Frame");
    Layer* cursor = Add("Cursor", Solid("cursor.png", kYellow));
    ASSERT_TRUE(strips && frame && cursor);
    const int32_t strip = strips->AddSprite(250, 300, 1050, 350, 0, 0, 1, 1, 0);
    strips->AddSprite(0, 560, 200, 700, 0, 0, 1, 1, 0);
    frame->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    cursor->AddSprite(900, 500, 932, 532, 0, 0, 1, 1, 0);
    Show();
    struct Point {
        int x, y;
        bool shown;
    };
    auto expect = [&](std::initializer_list<Point> points, uint32_t color) {
        for (const Point& p : points) {
            EXPECT_EQ(SameColor(At(p.x, p.y), color), p.shown) << p.x << "," << p.y;
            if (!p.shown) {
                EXPECT_TRUE(SameColor(At(p.x, p.y), kBlack)) << p.x << "," << p.y;
            }
        }
    };
    expect({{990, 420, true}, {1001, 420, false}, {1270, 420, false}, {100, 740, true},
            {100, 752, false}},
           kPurple);
    // The frame's block: logical 704 to 960 across, 160 to 320 down.
    EXPECT_FALSE(SameColor(At(950, 300), kBlack));
    EXPECT_TRUE(SameColor(At(1050, 300), kBlack));
    expect({{1140, 640, true}}, kYellow);

    // Dragged back and forth, the strip still stops at the edge.
    strips->MoveSprite(strip, 200, 300, 1000, 350, 0);
    Show();
    strips->MoveSprite(strip, 240, 300, 1040, 350, 0);
    Show();
    expect({{990, 420, true}, {1001, 420, false}, {1240, 420, false}}, kPurple);

    r.SetGroupClip("BLOCKSLIDER", nullptr);
    Show();
    expect({{1001, 420, true}, {1240, 420, true}, {100, 752, true}}, kPurple);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlEveryDeviceTest, ::testing::Values("opengl", "software"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The software device shows each new frame of a movie, not the first one alone, wherever the
// pointer is.
TEST_F(SdlFrameSavingTest, TheSoftwareDeviceShowsEveryFrameOfAMovie)
{
    ScopedDriver driver("software");
    Renderer& r = MakeScene(1024, 768);
    ASSERT_FALSE(r.IsHardware());
    platform::HeadlessMovieSpec spec;
    spec.width = 256;
    spec.height = 192;
    spec.frameCount = 6;
    spec.intervalMs = 100;
    movies.Add("intro.avi", spec);
    ASSERT_EQ(r.AddVideoLayer("TEST", "Intro", "intro.avi", false, 1.0f, 0.0f, 0.0f), 0);
    VideoLayer* movie = r.FindVideoLayer("TEST", "Intro");
    Layer* cursor = Add("Cursor", Solid("cursor.png", kYellow));
    ASSERT_TRUE(movie && cursor);
    ASSERT_EQ(r.SetLayerDepth("TEST", "Cursor", 5), 0);
    cursor->AddSprite(400, 300, 432, 332, 0, 0, 1, 1, 0);
    int shown = 0;
    const platform::HeadlessMovie* stream = movies.Latest();
    ASSERT_NE(stream, nullptr);
    for (int step = 0; step < 5; ++step) {
        // The texture takes what was delivered by the last poll; this one delivers the next.
        const int32_t frame = stream->Delivered() - 1;
        movie->Update(1.0f);
        DrawFrame();
        if (movie->HasFirstFrame()) {
            // The movie's top-left corner stands at (384, 288); samples away from the pointer.
            for (const auto& [x, y] : {std::pair<int, int>{10, 10}, {200, 150}, {250, 20}}) {
                ASSERT_TRUE(SameColor(At(384 + x, 288 + y),
                                      platform::HeadlessMovie::Texel(frame, x, y)))
                    << "frame " << frame << " at " << x << "," << y;
            }
            ++shown;
        }
        EXPECT_EQ(r.Present(), 0);
        clock.Advance(spec.intervalMs);
    }
    EXPECT_GE(shown, 4);
}

}  // namespace
