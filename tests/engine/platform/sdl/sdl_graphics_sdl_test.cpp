// The SDL graphics device drawing for real (offscreen video, OpenGL on llvmpipe): pixels
// are read back and compared exactly, blends within one step per channel.
#include "engine/platform/sdl/sdl_graphics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/support/pixel_compare.h"

namespace {

using platform::DeviceType;
using platform::PresentParams;
using platform::Rect;
using platform::TextureHandle;
using platform::Vertex;

// Colours are packed as 0xAARRGGBB, the same layout for texels, vertices and pixels read back.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr float kQuarterTurn = 1.57079632679f;

// Corners in back buffer pixels, x1 and y1 exclusive, and an angle in radians. The tests fill it
// with brace lists and leave out the trailing fields, so the order of the fields matters. The
// default white leaves the texture's colours unchanged.
struct Quad {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    uint32_t color = kWhite;
    float angle = 0.0f;
};

// The six vertices the sprite layer writes at scale 1: corners turned about the centre,
// plus the half pixel of the game's vertex convention.
void WriteQuad(Vertex* v, const Quad& q)
{
    // Turning happens about the centre of the quad. With y growing downwards a positive angle
    // turns clockwise on the screen: at a quarter turn the offset (-10, -2) becomes (2, -10), so
    // the left end moves to the top.
    const float cx = (q.x0 + q.x1) * 0.5f;
    const float cy = (q.y0 + q.y1) * 0.5f;
    const float c = std::cos(q.angle);
    const float s = std::sin(q.angle);
    auto corner = [&](float x, float y, float u, float t) {
        const float dx = x - cx;
        const float dy = y - cy;
        Vertex out;
        out.x = cx + (c * dx - s * dy) + 0.5f;
        out.y = cy + (s * dx + c * dy) + 0.5f;
        out.color = q.color;
        out.u = u;
        out.v = t;
        return out;
    };
    // Two triangles: top left, top right, bottom left, then top right, bottom right, bottom left.
    // The shared corners are copied rather than worked out again, so both triangles meet on
    // exactly the same edge.
    v[0] = corner(q.x0, q.y0, 0.0f, 0.0f);
    v[1] = corner(q.x1, q.y0, 1.0f, 0.0f);
    v[2] = corner(q.x0, q.y1, 0.0f, 1.0f);
    v[3] = v[1];
    v[4] = corner(q.x1, q.y1, 1.0f, 1.0f);
    v[5] = v[2];
}

using fixtures::Channel;
using fixtures::SameColor;

// A window and a graphics device for each test. The usual order is Open, MakeDevice, Clear, Draw,
// Read and then At: the device needs the window, and At looks into the pixels that the last Read
// fetched.
class SdlGraphicsTest : public ::testing::Test {
protected:
    bool Open(int32_t width, int32_t height)
    {
        return sdl.Window().CreateWindow("Velmora", 0, 0, width, height);
    }

    // The parameters stay in the fixture because At takes its row length from them and some tests
    // pass them on to Reset. Presents are immediate, so tests that do not measure time do not wait
    // for a refresh.
    bool MakeDevice(DeviceType type, int32_t width, int32_t height, bool windowed = true)
    {
        params.windowed = windowed;
        params.backBufferWidth = width;
        params.backBufferHeight = height;
        params.immediate = true;
        return gfx.CreateDevice(type, params);
    }

    // One vertex buffer per draw, as each layer has its own.
    void Draw(TextureHandle texture, const std::vector<Quad>& quads)
    {
        // Six vertices and two triangles per quad: two quads take 12 vertices and draw 4
        // triangles. A failed assertion in here only leaves this helper, and the calling test goes
        // on.
        const platform::VertexBufferHandle buffer =
            gfx.CreateVertexBuffer(static_cast<int32_t>(quads.size()) * 6);
        ASSERT_NE(buffer, 0);
        Vertex* v = gfx.LockVertexBuffer(buffer);
        ASSERT_NE(v, nullptr);
        for (size_t i = 0; i < quads.size(); ++i) {
            WriteQuad(v + 6 * i, quads[i]);
        }
        ASSERT_TRUE(gfx.UnlockVertexBuffer(buffer));
        gfx.DrawTriangles(texture, buffer, static_cast<int32_t>(quads.size()) * 2, nullptr, 0);
    }

    // All four texels are the same, so the colour sampled does not depend on texture coordinates
    // or filtering.
    TextureHandle Solid(uint32_t color)
    {
        const std::vector<uint32_t> texels(4, color);
        return gfx.CreateTexture(2, 2, texels.data());
    }

    // Rows are as long as the back buffer is wide, whatever the size of the window. There is no
    // range check, and a Read must have succeeded before.
    uint32_t At(int32_t x, int32_t y)
    {
        return pixels[static_cast<size_t>(y) * params.backBufferWidth + x];
    }

    // Fetches the back buffer at its own size. ReadOutput, which some tests call directly, gives
    // the picture at the size of the window instead.
    bool Read()
    {
        return gfx.ReadPixels(&pixels);
    }

    // Must stay above gfx: members are initialised in the order they are declared, and gfx refers
    // to an object reached through this one.
    platform::SdlPlatform sdl;
    platform::SdlGraphics& gfx = sdl.Graphics();
    PresentParams params;
    std::vector<uint32_t> pixels;
};

TEST_F(SdlGraphicsTest, HardwareDeviceIsTheAcceleratedOpenGlRenderer)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    EXPECT_STREQ(gfx.GetRendererName(), "opengl");
    EXPECT_FALSE(gfx.IsStretching());
    EXPECT_EQ(gfx.TestCooperativeLevel(), platform::CooperativeLevel::Ok);
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_TRUE(gfx.GetDesktopMode(&w, &h));
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // Only the software device has a back buffer in memory.
    int32_t pitch = 0;
    uint8_t* bits = nullptr;
    EXPECT_FALSE(gfx.LockBackBuffer(&pitch, &bits));
}

// The offscreen driver's vsync does not wait, as on software GL and virtual displays.
TEST_F(SdlGraphicsTest, VsyncPresentsAreHeldToTheRefreshWhereTheDriverDoesNotWait)
{
    ASSERT_TRUE(Open(64, 48));
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    // SDL reports 0 when it does not know the refresh rate; 60 Hz is expected then.
    const int32_t hz = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const int frames = 12;
    // Makes a new device for each combination and returns how long 12 presents take. Pacing is set
    // before the device is created, and the expected period is the same whether pacing is on or
    // off: 16666 microseconds at 60 Hz, rounded down.
    auto presentsTakeMs = [&](bool immediate, bool pacing) {
        params.windowed = true;
        params.backBufferWidth = 64;
        params.backBufferHeight = 48;
        params.immediate = immediate;
        gfx.SetFramePacing(pacing);
        EXPECT_TRUE(gfx.CreateDevice(DeviceType::Hardware, params));
        EXPECT_EQ(gfx.GetFramePeriodMicroseconds(), 1000000 / hz);
        gfx.Clear(nullptr);
        // One frame goes ahead of the measurement, so the start of the device is not counted.
        gfx.Present();
        const Uint32 start = SDL_GetTicks();
        for (int i = 0; i < frames; ++i) {
            gfx.Clear(nullptr);
            EXPECT_TRUE(gfx.Present());
        }
        return static_cast<double>(SDL_GetTicks() - start);
    };
    const double periodMs = 1000.0 / hz;
    // At 60 Hz twelve periods are 200 ms, so a paced run must take at least 198 ms and the unpaced
    // ones less than 100. The paced run has no upper limit, so a slow machine does not make it
    // fail.
    EXPECT_GE(presentsTakeMs(false, true), frames * periodMs - 2.0);
    // Without vsync, or with pacing off for a benchmark, the presents follow each other.
    EXPECT_LT(presentsTakeMs(true, true), frames * periodMs / 2);
    EXPECT_LT(presentsTakeMs(false, false), frames * periodMs / 2);
}

TEST_F(SdlGraphicsTest, NoDeviceWithoutAWindowOrWithABadBackBuffer)
{
    // Without a window there is no device, and every call that needs one reports failure: 0 for a
    // handle, false for a present.
    EXPECT_FALSE(MakeDevice(DeviceType::Hardware, 64, 48));
    EXPECT_FALSE(gfx.HasDevice());
    EXPECT_EQ(gfx.CreateTexture(2, 2, nullptr), 0);
    EXPECT_EQ(gfx.CreateVertexBuffer(6), 0);
    EXPECT_FALSE(gfx.Present());
    ASSERT_TRUE(Open(64, 48));
    // A zero width and a negative height are refused even though the window now exists, and
    // neither attempt leaves a device behind.
    EXPECT_FALSE(MakeDevice(DeviceType::Hardware, 0, 48));
    EXPECT_FALSE(MakeDevice(DeviceType::Software, 64, -1));
    EXPECT_FALSE(gfx.HasDevice());
}

// A sprite at (0, 0) at scale 1 copies its texture 1:1: every pixel is one texel, unblurred.
TEST_F(SdlGraphicsTest, SpriteAtOriginIsTexelAligned)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    std::vector<uint32_t> checker(16 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Each texel differs from its neighbours on all four sides, so a shift by a fraction
            // of a pixel or any blur would show up as a wrong colour.
            checker[y * 16 + x] = ((x + y) % 2) ? 0xFFF08010u : 0xFF1060E0u;
        }
    }
    const TextureHandle t = gfx.CreateTexture(16, 16, checker.data());
    ASSERT_NE(t, 0);
    gfx.Clear(nullptr);
    gfx.BeginScene();
    // The second copy lies away from the origin, so alignment is checked at an offset as well.
    Draw(t, {{0, 0, 16, 16}, {30, 20, 46, 36}});
    gfx.EndScene();
    ASSERT_TRUE(Read());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_TRUE(SameColor(At(x, y), checker[y * 16 + x])) << x << "," << y;
            ASSERT_TRUE(SameColor(At(30 + x, 20 + y), checker[y * 16 + x])) << x << "," << y;
        }
    }
    // Nothing spills over the sprite's edges.
    for (int i = 0; i < 17; ++i) {
        // The pixels just outside: the column right of the first sprite and the row below it, then
        // the column left of the second and the row above it. Running to 16 takes in the corners
        // at (16, 16) and (29, 19).
        EXPECT_TRUE(SameColor(At(16, i), kBlack)) << i;
        EXPECT_TRUE(SameColor(At(i, 16), kBlack)) << i;
        EXPECT_TRUE(SameColor(At(29, 20 + i), kBlack)) << i;
        EXPECT_TRUE(SameColor(At(29 + i, 19), kBlack)) << i;
    }
    EXPECT_TRUE(gfx.Present());
}

TEST_F(SdlGraphicsTest, LaterDrawsCoverEarlierOnes)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    const TextureHandle white = Solid(kWhite);
    gfx.Clear(nullptr);
    Draw(white, {{0, 0, 20, 20, kRed}});
    Draw(white, {{10, 10, 30, 30, kGreen}});
    // Within one call the later sprite is on top too.
    Draw(white, {{40, 0, 60, 20, kBlue}, {50, 10, 63, 30, kRed}});
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameColor(At(5, 5), kRed));
    EXPECT_TRUE(SameColor(At(15, 15), kGreen));
    EXPECT_TRUE(SameColor(At(25, 25), kGreen));
    EXPECT_TRUE(SameColor(At(45, 5), kBlue));
    // This point lies in both quads of the last call, blue up to (60, 20) and red from (50, 10),
    // so it shows their order within one buffer.
    EXPECT_TRUE(SameColor(At(55, 15), kRed));
    EXPECT_TRUE(SameColor(At(35, 35), kBlack));
}

// Source alpha blending: result = src x a + dst x (1 - a), a from vertex and texel alpha.
TEST_F(SdlGraphicsTest, HalfTransparentQuadBlendsOverTheOneBelow)
{
    struct Case {
        uint32_t texel;
        uint32_t vertex;
        double alpha;
    };
    // The alpha of 0x80 is 128/255, about 0.502, and its square about 0.252; the 0.25 given for
    // that case stays within the one step allowed per channel.
    const Case cases[] = {
        {0xFFFFFFFFu, 0x80E0C020u, 128.0 / 255.0},  // vertex alpha
        {0x80E0C020u, 0xFFFFFFFFu, 128.0 / 255.0},  // texel alpha
        {0x80FFFFFFu, 0x80E0C020u, 0.25},            // both: they multiply
        {0x40E0C020u, 0xFFFFFFFFu, 64.0 / 255.0},
        {0x00E0C020u, 0xFFFFFFFFu, 0.0},             // the colour key's transparent texel
    };
    const uint32_t below = 0xFF204080u;
    // The same source colour serves all cases, because either the texel or the vertex is white and
    // multiplying the two gives E0C020 each time.
    const uint32_t src = 0xFFE0C020u;
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    const TextureHandle white = Solid(kWhite);
    for (const Case& c : cases) {
        const TextureHandle top = Solid(c.texel);
        gfx.Clear(nullptr);
        Draw(white, {{0, 0, 40, 40, below}});
        // Reaches from x 10 to 50 while the quad below ends at 40: the point (20, 20) blends over
        // that quad, and (45, 20) over the cleared black.
        Draw(top, {{10, 10, 50, 30, c.vertex}});
        ASSERT_TRUE(Read());
        uint32_t expected = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            // For the red channel at alpha 128/255, 224 x 0.502 + 32 x 0.498 is about 128.4, which
            // rounds to 128.
            const double v = Channel(src, shift) * c.alpha + Channel(below, shift) * (1 - c.alpha);
            expected |= static_cast<uint32_t>(std::lround(v)) << shift;
        }
        // Where nothing was below, the blend is over black.
        uint32_t overBlack = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            overBlack |= static_cast<uint32_t>(std::lround(Channel(src, shift) * c.alpha)) << shift;
        }
        EXPECT_TRUE(SameColor(At(20, 20), expected, 1)) << std::hex << c.texel << " " << c.vertex;
        EXPECT_TRUE(SameColor(At(45, 20), overBlack, 1)) << std::hex << c.texel << " " << c.vertex;
        EXPECT_TRUE(SameColor(At(5, 5), below));
        gfx.ReleaseTexture(top);
        gfx.Present();
    }
}

// A 20 x 4 strip turned a quarter about its centre stands upright; its left end goes up.
TEST_F(SdlGraphicsTest, QuarterTurnedQuadLandsUpright)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    const uint32_t strip[4] = {kRed, kRed, kBlue, kBlue};
    const TextureHandle t = gfx.CreateTexture(4, 1, strip);
    ASSERT_NE(t, 0);
    gfx.Clear(nullptr);
    // The centre is (30, 12) and the half sizes are 10 and 2. Turned, they swap, which gives x
    // from 28 to 32 and y from 2 to 22, the ends exclusive.
    Draw(t, {{20, 10, 40, 14, kWhite, kQuarterTurn}});
    ASSERT_TRUE(Read());
    // Upright footprint: x 28..31, y 2..21.
    for (int x = 28; x < 32; ++x) {
        // Red meets blue at the centre, y = 12. Rows 9 to 14 around it are left out, so the check
        // does not depend on how the filter mixes the two colours.
        for (int y = 2; y < 9; ++y) {
            EXPECT_TRUE(SameColor(At(x, y), kRed)) << x << "," << y;
        }
        for (int y = 15; y < 22; ++y) {
            EXPECT_TRUE(SameColor(At(x, y), kBlue)) << x << "," << y;
        }
        EXPECT_TRUE(SameColor(At(x, 1), kBlack)) << x;
        EXPECT_TRUE(SameColor(At(x, 22), kBlack)) << x;
    }
    // The columns on either side of the upright strip stay black over its whole height.
    for (int y = 2; y < 22; ++y) {
        EXPECT_TRUE(SameColor(At(27, y), kBlack)) << y;
        EXPECT_TRUE(SameColor(At(32, y), kBlack)) << y;
    }
    // Where the strip lay before turning there is nothing now.
    EXPECT_TRUE(SameColor(At(21, 11), kBlack));
    EXPECT_TRUE(SameColor(At(38, 12), kBlack));
}

TEST_F(SdlGraphicsTest, ClearOfARectanglePaintsOpaqueBlackWithoutBlending)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    const TextureHandle white = Solid(kWhite);
    gfx.Clear(nullptr);
    Draw(white, {{0, 0, 64, 48, kGreen}});
    // The bar reaches far below the 48 rows of the back buffer, so the clear has to cut it off
    // there. Its right edge is exclusive: column 9 turns black and column 10 stays green.
    const Rect bar{0, 0, 10, 2000};
    gfx.Clear(&bar);
    // Drawing after a clear still blends.
    Draw(white, {{0, 40, 64, 48, 0x80FF0000u}});
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameColor(At(0, 0), kBlack));
    EXPECT_TRUE(SameColor(At(9, 30), kBlack));
    EXPECT_TRUE(SameColor(At(10, 30), kGreen));
    // Red at 128/255 over green gives 128 red and 127 green, which is 0x807F00. Over the cleared
    // bar the green part is missing. The alpha read back stays opaque in both.
    EXPECT_TRUE(SameColor(At(30, 44), 0xFF807F00u, 1));
    EXPECT_TRUE(SameColor(At(5, 44), 0xFF800000u, 1));
}

// Full screen without widescreen: a 1024 x 768 back buffer stretched over the whole window.
TEST_F(SdlGraphicsTest, BackBufferOfAnotherSizeIsStretchedOverTheWholeWindow)
{
    ASSERT_TRUE(Open(800, 600));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 1024, 768));
    EXPECT_TRUE(gfx.IsStretching());
    const TextureHandle white = Solid(kWhite);
    gfx.Clear(nullptr);
    Draw(white, {{0, 0, 512, 768, kRed}, {512, 0, 1024, 768, kBlue}});
    ASSERT_TRUE(Read());
    // The back buffer keeps its own size, 1024 x 768, although the window is smaller.
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    EXPECT_TRUE(SameColor(At(1023, 767), kBlue));
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(gfx.ReadOutput(&out, &w, &h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The colours meet at 512 of 1024, which lands on 400 of 800: exactly between two
            // output pixels, so no column holds a mixed colour.
            const uint32_t expected = x < 400 ? kRed : kBlue;
            ASSERT_TRUE(SameColor(out[static_cast<size_t>(y) * w + x], expected)) << x << "," << y;
        }
    }
    EXPECT_TRUE(gfx.Present());
    // The next frame draws into the back buffer again.
    gfx.Clear(nullptr);
    Draw(white, {{0, 0, 8, 8, kGreen}});
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameColor(At(7, 7), kGreen));
    EXPECT_TRUE(SameColor(At(8, 8), kBlack));
}

TEST_F(SdlGraphicsTest, FullScreenDeviceCoversTheWholeWindow)
{
    ASSERT_TRUE(Open(320, 240));
    // The last argument asks for full screen. The window was opened at 320 x 240 and has to grow
    // to the desktop, while the back buffer stays at 640 x 480.
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 640, 480, false));
    // The window covers the display at once, window manager or not.
    int32_t desktopW = 0;
    int32_t desktopH = 0;
    ASSERT_TRUE(gfx.GetDesktopMode(&desktopW, &desktopH));
    int32_t windowW = 0;
    int32_t windowH = 0;
    sdl.Window().GetClientSize(&windowW, &windowH);
    EXPECT_EQ(windowW, desktopW);
    EXPECT_EQ(windowH, desktopH);
    EXPECT_TRUE(sdl.Window().IsFullscreen());
    const TextureHandle white = Solid(kWhite);
    gfx.Clear(nullptr);
    Draw(white, {{0, 0, 640, 480, kGreen}});
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(gfx.ReadOutput(&out, &w, &h));
    EXPECT_EQ(w, desktopW);
    EXPECT_EQ(h, desktopH);
    // Holds as long as the desktop itself is not 640 x 480.
    EXPECT_TRUE(gfx.IsStretching());
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(SameColor(out[i], kGreen)) << i;
    }
    // Back to a window: the device leaves full screen with its reset.
    params.windowed = true;
    params.backBufferWidth = 320;
    params.backBufferHeight = 240;
    // The same device is kept and only its parameters change: Reset has to bring the window back
    // to the size of the new back buffer.
    ASSERT_TRUE(gfx.Reset(params));
    EXPECT_FALSE(sdl.Window().IsFullscreen());
    sdl.Window().GetClientSize(&windowW, &windowH);
    EXPECT_EQ(windowW, 320);
    EXPECT_EQ(windowH, 240);
}

// The window may change size between frames (a window manager answering a full-screen
// request): each frame draws straight or stretched by the size the window has then.
TEST_F(SdlGraphicsTest, StretchFollowsTheWindowSizeFromFrameToFrame)
{
    ASSERT_TRUE(Open(640, 480));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 640, 480));
    EXPECT_FALSE(gfx.IsStretching());
    const TextureHandle white = Solid(kWhite);
    // Half the size first, then the original again, so both the start and the end of stretching
    // are seen on one device. The height follows as three quarters: 240 and 480.
    for (const int32_t size : {320, 640}) {
        sdl.Window().Place(0, 0, size, size * 3 / 4);
        gfx.Clear(nullptr);
        Draw(white, {{0, 0, 320, 480, kRed}, {320, 0, 640, 480, kBlue}});
        // Asked after the frame has been cleared and drawn, since the answer belongs to the size
        // the window has in that frame.
        EXPECT_EQ(gfx.IsStretching(), size != 640) << size;
        std::vector<uint32_t> out;
        int32_t w = 0;
        int32_t h = 0;
        ASSERT_TRUE(gfx.ReadOutput(&out, &w, &h));
        ASSERT_EQ(w, size);
        EXPECT_TRUE(SameColor(out[0], kRed)) << size;
        // This pixel and the next are the two on either side of the middle: columns 159 and 160
        // when the output is 320 wide. The change of colour must fall exactly between them.
        EXPECT_TRUE(SameColor(out[static_cast<size_t>(h / 2) * w + w / 2 - 1], kRed)) << size;
        EXPECT_TRUE(SameColor(out[static_cast<size_t>(h / 2) * w + w / 2], kBlue)) << size;
        EXPECT_TRUE(SameColor(out.back(), kBlue)) << size;
        EXPECT_TRUE(gfx.Present());
    }
}

TEST_F(SdlGraphicsTest, SoftwareDeviceShowsItsCpuBackBuffer)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Software, 64, 48));
    EXPECT_STREQ(gfx.GetRendererName(), "software");
    int32_t pitch = 0;
    uint8_t* bits = nullptr;
    ASSERT_TRUE(gfx.LockBackBuffer(&pitch, &bits));
    // The pitch counts bytes: 64 pixels of 4 bytes and no padding, which is why the rows below can
    // be indexed as y * 64 + x.
    ASSERT_EQ(pitch, 64 * 4);
    // Locked once at a time, as the software blit expects.
    int32_t pitch2 = 0;
    uint8_t* bits2 = nullptr;
    EXPECT_FALSE(gfx.LockBackBuffer(&pitch2, &bits2));
    auto* px = reinterpret_cast<uint32_t*>(bits);
    // A new back buffer starts out opaque black, before any clear.
    EXPECT_EQ(px[0], kBlack);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Red grows with x up to 252 and green with y up to 235, so neither spills into
            // another channel and no two pixels are alike: a shifted or swapped row would be
            // noticed.
            px[y * 64 + x] = 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 |
                             static_cast<uint32_t>(y * 5) << 8 | 0x33u;
        }
    }
    gfx.UnlockBackBuffer();
    // Starts at column 60 and runs past the right edge at 64, so only the 4 x 4 corner inside the
    // buffer turns black.
    const Rect r{60, 0, 100, 4};
    gfx.Clear(&r);
    // Triangles are the hardware path; the software device ignores them.
    Draw(Solid(kWhite), {{0, 0, 64, 48, kRed}});
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(gfx.ReadOutput(&out, &w, &h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint32_t expected = (x >= 60 && y < 4) ? kBlack : px[y * 64 + x];
            ASSERT_TRUE(SameColor(out[static_cast<size_t>(y) * 64 + x], expected)) << x << "," << y;
        }
    }
    EXPECT_TRUE(gfx.Present());
}

TEST_F(SdlGraphicsTest, SoftwareBackBufferIsStretchedOverALargerWindow)
{
    ASSERT_TRUE(Open(128, 96));
    ASSERT_TRUE(MakeDevice(DeviceType::Software, 64, 48));
    int32_t pitch = 0;
    uint8_t* bits = nullptr;
    ASSERT_TRUE(gfx.LockBackBuffer(&pitch, &bits));
    auto* px = reinterpret_cast<uint32_t*>(bits);
    // One flat colour, so each output pixel has the same expected value however the stretch
    // filters.
    std::fill(px, px + 64 * 48, kBlue);
    gfx.UnlockBackBuffer();
    std::vector<uint32_t> out;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(gfx.ReadOutput(&out, &w, &h));
    ASSERT_EQ(w, 128);
    ASSERT_EQ(h, 96);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(SameColor(out[i], kBlue)) << i;
    }
}

// A render reset reported by SDL: the device is lost until reset, then draws its textures
// again from their copies in memory.
TEST_F(SdlGraphicsTest, RenderResetLosesTheDeviceUntilResetRestoresTextures)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    // Four different texels, so a restored texture with swapped rows or columns would not pass.
    const uint32_t texels[4] = {kRed, kGreen, kBlue, 0xFFFFFF00u};
    const TextureHandle t = gfx.CreateTexture(2, 2, texels);
    ASSERT_NE(t, 0);
    // Created and released before the first reset, so the device has to restore its textures with
    // a released handle among those it gave out.
    const TextureHandle gone = Solid(kWhite);
    gfx.ReleaseTexture(gone);

    for (Uint32 type : {Uint32{SDL_RENDER_DEVICE_RESET}, Uint32{SDL_RENDER_TARGETS_RESET}}) {
        SDL_Event e{};
        e.type = type;
        // SDL returns 1 when the event was queued and 0 when a filter dropped it, so anything but
        // 1 would leave nothing to test.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        // The loss takes effect while the window pumps its events, and the game receives no
        // message for it.
        EXPECT_TRUE(sdl.Window().PumpMessages().empty());
        EXPECT_TRUE(gfx.IsLost());
        // Until the reset a present fails, and the cooperative level reads NotReset rather than
        // Ok.
        EXPECT_FALSE(gfx.Present());
        EXPECT_EQ(gfx.TestCooperativeLevel(), platform::CooperativeLevel::NotReset);
        // The copies stay readable while the device is lost.
        int32_t w = 0;
        int32_t h = 0;
        const uint32_t* copy = gfx.LockTexture(t, &w, &h);
        ASSERT_NE(copy, nullptr);
        // In a 2 x 2 texture index 2 is the first texel of the second row.
        EXPECT_EQ(copy[2], kBlue);
        gfx.UnlockTexture(t);

        // The texture is not created again: the same handle must draw its old pixels after this
        // call. The second pass of the loop then loses the restored device once more.
        ASSERT_TRUE(gfx.Reset(params));
        EXPECT_EQ(gfx.TestCooperativeLevel(), platform::CooperativeLevel::Ok);
        gfx.Clear(nullptr);
        Draw(t, {{0, 0, 2, 2}});
        ASSERT_TRUE(Read());
        EXPECT_TRUE(SameColor(At(0, 0), kRed));
        EXPECT_TRUE(SameColor(At(1, 0), kGreen));
        EXPECT_TRUE(SameColor(At(0, 1), kBlue));
        EXPECT_TRUE(SameColor(At(1, 1), 0xFFFFFF00u));
        EXPECT_TRUE(gfx.Present());
    }
}

// A decoded picture handed over whole draws like a copied one, is itself the copy kept
// for alpha reads, and comes back after a device reset.
TEST_F(SdlGraphicsTest, AdoptedPictureIsTheCopyAndSurvivesAReset)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    // The last texel is white with no alpha. It leaves the cleared black visible when drawn, yet
    // its alpha can still be read from the copy.
    std::vector<uint32_t> picture = {kRed, kGreen, kBlue, 0x00FFFFFFu};
    // Taken before the picture is handed over, to compare with the address of the kept copy: equal
    // addresses prove that the pixels were not copied.
    const uint32_t* buffer = picture.data();
    std::vector<uint32_t> wrong(3, kWhite);
    // Three pixels cannot fill 2 x 2, so adoption is refused and the vector stays whole with its
    // caller.
    EXPECT_EQ(gfx.AdoptTexture(2, 2, &wrong), 0);
    EXPECT_EQ(wrong.size(), 3u);
    const TextureHandle t = gfx.AdoptTexture(2, 2, &picture);
    ASSERT_NE(t, 0);
    EXPECT_TRUE(picture.empty());
    int32_t w = 0;
    int32_t h = 0;
    const uint32_t* copy = gfx.LockTexture(t, &w, &h);
    EXPECT_EQ(copy, buffer);
    EXPECT_EQ(copy[3] >> 24, 0u);
    gfx.UnlockTexture(t);

    // The first pass draws the adopted texture as it is and the second after a reset, when it has
    // to be rebuilt from the copy in memory.
    for (bool reset : {false, true}) {
        if (reset) {
            ASSERT_TRUE(gfx.Reset(params));
        }
        gfx.Clear(nullptr);
        Draw(t, {{0, 0, 2, 2}});
        ASSERT_TRUE(Read());
        EXPECT_TRUE(SameColor(At(0, 0), kRed)) << "reset " << reset;
        EXPECT_TRUE(SameColor(At(1, 0), kGreen)) << "reset " << reset;
        EXPECT_TRUE(SameColor(At(0, 1), kBlue)) << "reset " << reset;
        EXPECT_TRUE(SameColor(At(1, 1), kBlack)) << "reset " << reset;
    }
}

// Movie frames replace a texture's pixels; the next draw shows them.
TEST_F(SdlGraphicsTest, UpdatedTextureDrawsItsNewPixels)
{
    ASSERT_TRUE(Open(64, 48));
    ASSERT_TRUE(MakeDevice(DeviceType::Hardware, 64, 48));
    // Without pixels the texture starts blank, so the cleared black shows through it until the
    // update.
    const TextureHandle t = gfx.CreateTexture(4, 4, nullptr);
    ASSERT_NE(t, 0);
    gfx.Clear(nullptr);
    Draw(t, {{0, 0, 4, 4}});
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameColor(At(1, 1), kBlack)) << "a blank texture is transparent";
    const std::vector<uint32_t> frame(16, 0xFF336699u);
    ASSERT_TRUE(gfx.UpdateTexture(t, frame.data()));
    gfx.Clear(nullptr);
    Draw(t, {{0, 0, 4, 4}});
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameColor(At(3, 3), 0xFF336699u));
    int32_t w = 0;
    int32_t h = 0;
    // The copy in memory changes with the update too. Index 5 is the texel at (1, 1) of a texture
    // 4 wide.
    EXPECT_EQ(gfx.LockTexture(t, &w, &h)[5], 0xFF336699u);
    gfx.UnlockTexture(t);
    // Neither a handle that was never given out nor missing pixels are accepted.
    EXPECT_FALSE(gfx.UpdateTexture(t + 100, frame.data()));
    EXPECT_FALSE(gfx.UpdateTexture(t, nullptr));
}

}  // namespace
