// Layers drawn through the renderer on the real SDL device (offscreen video, OpenGL on
// llvmpipe): pictures written as assets, drawn in depth order, blended, turned and scaled,
// with the frame's pixels read back before it is presented.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/renderer.h"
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
