/*
 * Drives a Renderer through a simulated graphics device, window and clock, and judges it by what
 * those record: draws, clears, presents, resets, sleeps and back buffer pixels. A test sets the
 * device's switches and sizes, builds a renderer with Make or MakeSoftware, registers layers, adds
 * sprites, runs Frame and reads the records. Sizes have to be set before the renderer is built,
 * because it reads them at creation, and ClearRecords has to come right before the frame being
 * counted. Two further fixtures start from a prepared scene, one for skipping unchanged frames and
 * one for clipping a group of layers.
 */
#include "engine/renderer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/window_geometry.h"
#include "tests/engine/renderer_fixture.h"

namespace {

class RendererTest : public HeadlessRendererFixture {};

// Edges are compared exactly, so a bar that is one pixel off fails; rounding is part of what the
// callers check.
bool SameRect(const platform::Rect& a, const platform::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Joins the layer keys in drawing order, first drawn first, such as "G_C,G_B,G_A". Index 0 gets no
// comma, and an empty registry gives an empty string.
std::string Order(Renderer& r)
{
    std::string out;
    for (int32_t i = 0; i < r.GetLayerCount(); ++i) {
        out += (i ? "," : "") + std::string(r.GetLayerAt(i)->GetKey());
    }
    return out;
}

}  // namespace

// The scale is the smaller of width / 1024 and height / 768, and what is left over is split into
// two equal bars. For 1920 x 1080 that is min(1.875, 1.40625) = 1.40625; the picture is 1024 *
// 1.40625 = 1440 wide, so (1920 - 1440) / 2 = 240 pixels stay on each side. For 1280 x 1024 the
// width decides: 1.25 gives 960 rows and bars of 32 above and below. A window of client width 800
// has scale 800 / 1024 = 0.78125.
TEST_F(RendererTest, PresentParametersScaleAndBars)
{
    struct Case {
        const char* what;
        bool fullscreen;
        bool widescreen;
        int32_t desktopW, desktopH;
        bool windowed;
        int32_t bbW, bbH;
        float scale;
        int32_t offsetX, offsetY;
        // The number of bars expected, 0 or 2. With 0, the rectangles that follow are not looked
        // at.
        int32_t bars;
        platform::Rect first, second;
    };
    const Case cases[] = {
        {"windowed, client 800", false, false, 1920, 1080, true, 800, 600, 0.78125f, 0, 0, 0, {}, {}},
        {"windowed ignores widescreen", false, true, 1920, 1080, true, 800, 600, 0.78125f, 0, 0, 0, {}, {}},
        {"full screen", true, false, 1920, 1080, false, 1024, 768, 1.0f, 0, 0, 0, {}, {}},
        {"widescreen 1920x1080", true, true, 1920, 1080, false, 1920, 1080, 1.40625f, 240, 0, 2,
         {0, 0, 240, 1080}, {1680, 0, 1920, 1080}},
        {"widescreen 1280x1024", true, true, 1280, 1024, false, 1280, 1024, 1.25f, 0, 32, 2,
         {0, 0, 1280, 32}, {0, 992, 1280, 1024}},
        {"widescreen 1024x768", true, true, 1024, 768, false, 1024, 768, 1.0f, 0, 0, 0, {}, {}},
        // Bars taller and wider than 2000 pixels still reach the edges.
        {"widescreen 3840x2160", true, true, 3840, 2160, false, 3840, 2160, 2.8125f, 480, 0, 2,
         {0, 0, 480, 2160}, {3360, 0, 3840, 2160}},
        {"widescreen 2560x2048", true, true, 2560, 2048, false, 2560, 2048, 2.5f, 0, 64, 2,
         {0, 0, 2560, 64}, {0, 1984, 2560, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graphics.desktopWidth = c.desktopW;
        graphics.desktopHeight = c.desktopH;
        // Each case gets a renderer with an empty registry; otherwise adding "G", "L" again below
        // would be refused as a duplicate key.
        Renderer& r = Make(c.fullscreen, c.widescreen);
        ASSERT_TRUE(r.IsHardware());
        EXPECT_EQ(graphics.GetParams().windowed, c.windowed);
        EXPECT_EQ(graphics.GetParams().backBufferWidth, c.bbW);
        EXPECT_EQ(graphics.GetParams().backBufferHeight, c.bbH);
        EXPECT_FLOAT_EQ(r.GetScale(), c.scale);
        EXPECT_EQ(r.GetOffsetX(), c.offsetX);
        EXPECT_EQ(r.GetOffsetY(), c.offsetY);

        // The bars are cleared after the layers are drawn.
        ASSERT_NE(AddSolidLayer("G", "L"), nullptr);
        // The sprite reaches past the logical 1024 x 768 on every side, so its picture spills into
        // the bars. Only a clear that comes after the draw can make them black again.
        r.FindLayer("G", "L")->AddSprite(-100, -100, 1100, 900, 0, 0, 1, 1, 0);
        graphics.ClearRecords();
        Frame();
        ASSERT_EQ(graphics.draws.size(), 1u);
        // One clear of the whole target opens the frame and each bar adds one more. The
        // drawsBefore counts pin the order: 0 for the first clear, 1 for the first bar.
        ASSERT_EQ(graphics.clears.size(), static_cast<size_t>(1 + c.bars));
        EXPECT_TRUE(graphics.clears[0].whole);
        EXPECT_EQ(graphics.clears[0].drawsBefore, 0u);
        if (c.bars == 2) {
            EXPECT_TRUE(SameRect(graphics.clears[1].rect, c.first));
            EXPECT_TRUE(SameRect(graphics.clears[2].rect, c.second));
            EXPECT_EQ(graphics.clears[1].drawsBefore, 1u);
        }
    }
}

// The refusal is not remembered: the same renderer answers 0 as soon as the capabilities can be
// read again.
TEST_F(RendererTest, UnreadableCapsRefuseThePresentParameters)
{
    Renderer& r = Make(false, false);
    graphics.capsUnreadable = true;
    EXPECT_EQ(r.SetupPresentParameters(false), -1);
    graphics.capsUnreadable = false;
    EXPECT_EQ(r.SetupPresentParameters(false), 0);
}

TEST_F(RendererTest, FallsBackToTheSoftwareDevice)
{
    struct Case {
        bool widescreen;
        // How many hardware devices are asked for before the software one: one normally, two in
        // widescreen because of the extra try at 1024 x 768.
        int32_t hardwareTries;
        int32_t bbW, bbH;
        float scale;
        int32_t offsetX;
    };
    // A refused widescreen device is tried once more at 1024 x 768 before the software one,
    // which keeps the widescreen picture's shape between bars.
    for (Case c : {Case{false, 1, 1024, 768, 1.0f, 0}, Case{true, 2, 1920, 1080, 1.40625f, 240}}) {
        SCOPED_TRACE(c.widescreen);
        // Zeroes the creation counters, so the counts below belong to this case's renderer alone
        // and not to the one before it.
        graphics.ClearRecords();
        graphics.desktopWidth = 1920;
        graphics.desktopHeight = 1080;
        graphics.refuseHardware = true;
        Renderer& r = Make(true, c.widescreen);
        EXPECT_FALSE(r.IsHardware());
        EXPECT_TRUE(r.HasDevice());
        EXPECT_EQ(graphics.hardwareCreates, c.hardwareTries);
        EXPECT_EQ(graphics.softwareCreates, 1);
        EXPECT_EQ(graphics.GetDeviceType(), platform::DeviceType::Software);
        // Although the last hardware try in widescreen was at 1024 x 768, the software device goes
        // back to the full desktop size. That is why the scale is again 1.40625 with an offset of
        // 240.
        EXPECT_EQ(graphics.GetParams().backBufferWidth, c.bbW);
        EXPECT_EQ(graphics.GetParams().backBufferHeight, c.bbH);
        EXPECT_TRUE(graphics.GetParams().lockableBackBuffer);
        EXPECT_TRUE(graphics.GetParams().immediate);
        EXPECT_FLOAT_EQ(r.GetScale(), c.scale);
        EXPECT_EQ(r.GetOffsetX(), c.offsetX);
        platform::Rect bars[2];
        EXPECT_EQ(r.GetBars(&bars[0], &bars[1]), c.offsetX > 0 ? 2 : 0);
        EXPECT_EQ(r.InitDevice(&window), 0);
    }
    // Software mode does not depend on the hardware capabilities.
    graphics.capsUnreadable = true;
    // Hardware is still refused here, so this renderer can only run in software, and creation has
    // to succeed without the capabilities being readable.
    EXPECT_EQ(Make(false, false).InitDevice(&window), 0);
}

// With both device kinds refused, the renderer object still exists and its calls stay harmless:
// AddLayer registers nothing and a frame neither presents nor sleeps. A missing device is
// therefore not treated like a lost one, which costs 500 ms a frame.
TEST_F(RendererTest, WithoutAnyDeviceNothingIsDrawnOrRegistered)
{
    graphics.refuseHardware = true;
    graphics.refuseSoftware = true;
    Renderer& r = Make(true, true);
    EXPECT_EQ(r.InitDevice(&window), -1);
    EXPECT_FALSE(r.HasDevice());
    EXPECT_EQ(AddSolidLayer("G", "L"), nullptr);
    EXPECT_EQ(r.GetLayerCount(), 0);
    graphics.ClearRecords();
    Frame();
    EXPECT_EQ(graphics.presents, 0);
    EXPECT_EQ(clock.TotalSlept(), 0u);
}

// The order of equal depths is part of the expected behavior and is not the order of registration.
// In the second case C goes last at 20000, yet A and B, both at 10000, come out as B, A. A stable
// sort would give "G_A,G_B,G_C" there and "G_C,G_A,G_B" in the first case, so swapping the sorting
// procedure for a standard one changes what is drawn on top.
TEST_F(RendererTest, EqualDepthsFollowTheExchangeProcedure)
{
    struct Step {
        const char* name;
        int32_t depth;
    };
    struct Case {
        // Each layer is added and given its depth before the next one is added. The sort runs
        // after every step on the order left by the last, so the sequence decides how ties end up.
        std::vector<Step> steps;
        const char* expected;
    };
    const Case cases[] = {
        {{{"A", 10000}, {"B", 10000}, {"C", 5}}, "G_C,G_B,G_A"},
        {{{"A", 10000}, {"B", 10000}, {"C", 20000}}, "G_B,G_A,G_C"},
        {{{"bg", 0}, {"A", 10000}, {"B", 10000}, {"C", 5}}, "G_bg,G_C,G_B,G_A"},
    };
    for (const Case& c : cases) {
        Renderer& r = Make(false, false);
        for (const Step& s : c.steps) {
            ASSERT_NE(AddSolidLayer("G", s.name), nullptr);
            ASSERT_EQ(r.SetLayerDepth("G", s.name, s.depth), 0);
        }
        EXPECT_EQ(Order(r), c.expected);
    }
}

// Adding a layer appends it without sorting. Fresh has depth 0 but is drawn over Top at 10000
// until some layer's depth is set.
TEST_F(RendererTest, ANewLayerIsDrawnLastUntilTheNextDepthIsSet)
{
    Renderer& r = Make(false, false);
    Layer* top = AddSolidLayer("G", "Top");
    ASSERT_EQ(r.SetLayerDepth("G", "Top", 10000), 0);
    Layer* fresh = AddSolidLayer("G", "Fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Order(r), "G_Top,G_Fresh");
    top->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    fresh->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    graphics.ClearRecords();
    Frame();
    ASSERT_EQ(graphics.draws.size(), 2u);
    EXPECT_EQ(graphics.draws[0].texture, top->GetTexture());
    EXPECT_EQ(graphics.draws[1].texture, fresh->GetTexture());

    // Any depth set sorts it into place at depth 0.
    ASSERT_EQ(r.SetLayerDepth("G", "Top", 10000), 0);
    EXPECT_EQ(Order(r), "G_Fresh,G_Top");
}

// Every refusal has to leave the renderer as it was: the same single layer, the same number of
// textures, and no key taken. What is written to standard error is compared in full, so a second
// message or a changed word fails as well.
TEST_F(RendererTest, AddLayerRefusesWithoutRegisteringAnything)
{
    Renderer& r = Make(false, false);
    Layer* existing = AddSolidLayer("G", "Existing");
    ASSERT_NE(existing, nullptr);
    // A depth other than 0 makes it visible if a refused duplicate had replaced or reset the
    // existing layer.
    ASSERT_EQ(r.SetLayerDepth("G", "Existing", 77), 0);
    const std::string good = SolidPicture("good.png", 8, 8, 0xFF00FF00u);
    // The encoded bytes are the source of three bad files: cut in half, cut to 9 bytes, and stored
    // without scrambling.
    std::vector<uint8_t> png = tools::EncodePng(8, 8, std::vector<uint32_t>(64, 0xFF00FF00u));
    ASSERT_TRUE(tools::WriteAsset(dir / "empty.png", {}));
    ASSERT_TRUE(tools::WriteAsset(dir / "truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)));
    const std::string text = "not a picture at all, just some words in a file\n";
    ASSERT_TRUE(tools::WriteAsset(dir / "text.png", std::vector<uint8_t>(text.begin(), text.end())));
    // Under 10 bytes nothing is unscrambled; the start of a PNG still does not decode.
    ASSERT_TRUE(tools::WriteAsset(dir / "tiny.png", std::vector<uint8_t>(png.begin(), png.begin() + 9)));
    // A plain (unscrambled) picture is garbage to the loader.
    ASSERT_TRUE(tools::WriteAsset(dir / "plain.png", png, false));
    // Writing a file inside it makes "folder" exist as a directory, so the path can be found but
    // not read as a picture.
    ASSERT_TRUE(tools::WriteFile(dir / "folder/inside.txt", {1}));
    // Taken after Existing has its texture. Any texture a failed AddLayer leaves behind shows up
    // as a larger count.
    const size_t texturesBefore = graphics.Resources().Textures().size();

    struct Case {
        const char* what;
        const char* name;
        std::string path;
        // What standard error says of the picture after its name; "" for nothing.
        std::string told;
    };
    const std::string undecodable = "damaged: cannot be decoded";
    // The order matters for the last case: it asks for the same missing file as the second one
    // under another layer name and expects silence, because that path has already been reported.
    // The existing key is silent too, since its picture is good.
    const Case cases[] = {
        {"existing key", "Existing", good, ""},
        {"missing file", "New", dir / "missing.png", "missing or cannot be read"},
        {"directory", "New", dir / "folder", "missing or cannot be read"},
        {"empty file", "New", dir / "empty.png", "empty"},
        {"truncated picture", "New", dir / "truncated.png", undecodable},
        {"not a picture", "New", dir / "text.png", undecodable},
        {"file under 10 bytes", "New", dir / "tiny.png", undecodable},
        {"not scrambled", "New", dir / "plain.png", undecodable},
        // Each picture is told once, however often it is asked for.
        {"missing file again", "Other", dir / "missing.png", ""},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(r.AddLayer("G", c.name, c.path.c_str()), -1) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  c.told.empty() ? "" : "Velmora: " + c.path + ": " + c.told + "\n")
            << c.what;
        EXPECT_EQ(r.GetLayerCount(), 1) << c.what;
        // The name is compared as a string, not as a pointer. Only the duplicate case may find a
        // layer, and it has to be the very object registered first.
        EXPECT_EQ(r.FindLayer("G", c.name), c.name == std::string("Existing") ? existing : nullptr)
            << c.what;
        EXPECT_EQ(graphics.Resources().Textures().size(), texturesBefore) << c.what;
    }
    EXPECT_EQ(r.FindLayer("G", "Existing"), existing);
    EXPECT_EQ(existing->GetDepth(), 77);
    EXPECT_STREQ(existing->GetKey(), "G_Existing");

    // A refused vertex buffer leaves the layer unready: refused and released too, and the
    // picture is no fault of its own.
    graphics.refuseVertexBuffers = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(r.AddLayer("G", "New", good.c_str()), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(graphics.Resources().Textures().size(), texturesBefore);
    graphics.refuseVertexBuffers = false;
    // The same key and picture succeed once vertex buffers are available, which shows that the
    // refused attempt left no entry behind.
    EXPECT_EQ(r.AddLayer("G", "New", good.c_str()), 0);
    EXPECT_EQ(r.FindLayer("G", "New")->GetTextureWidth(), 8);
}

TEST_F(RendererTest, RegistryLookupsRemovalAndGrowth)
{
    Renderer& r = Make(false, false);
    // Keys join group and name with one underscore and compare exactly.
    ASSERT_NE(AddSolidLayer("GAMEMAIN", "CursorLayer"), nullptr);
    EXPECT_STREQ(r.FindLayer("GAMEMAIN", "CursorLayer")->GetKey(), "GAMEMAIN_CursorLayer");
    EXPECT_EQ(r.FindLayer("gamemain", "CursorLayer"), nullptr);
    // Changing an unknown layer answers -1, but removing one answers 0. Callers can thus remove a
    // layer without first asking whether it exists.
    EXPECT_EQ(r.SetLayerVisible("X", "Y", false), -1);
    EXPECT_EQ(r.SetLayerDepth("X", "Y", 3), -1);
    EXPECT_EQ(r.RemoveLayer("X", "Y"), 0);
    EXPECT_EQ(r.GetLayerCount(), 1);

    // More layers than the registry's first capacity are all kept.
    for (int i = 0; i < 205; ++i) {
        ASSERT_NE(AddSolidLayer("MANY", std::to_string(i).c_str()), nullptr) << i;
    }
    ASSERT_EQ(r.GetLayerCount(), 206);
    // The registry holds one layer before these, so "n" of the MANY group sits at index n + 1:
    // "204" is at 205, the last of 206.
    Layer* last = r.FindLayer("MANY", "204");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(r.GetLayerAt(205), last);

    // Removal closes the gap, keeps the order and releases the layer's resources.
    const platform::TextureHandle texture = r.FindLayer("MANY", "100")->GetTexture();
    const platform::VertexBufferHandle buffer = r.FindLayer("MANY", "100")->GetVertexBuffer();
    EXPECT_EQ(r.RemoveLayer("MANY", "100"), 0);
    EXPECT_EQ(r.FindLayer("MANY", "100"), nullptr);
    // "100" stood at index 101. After its removal index 100 still holds "99" and index 101 holds
    // "101", so later layers move down by one without changing order.
    EXPECT_STREQ(r.GetLayerAt(100)->GetKey(), "MANY_99");
    EXPECT_STREQ(r.GetLayerAt(101)->GetKey(), "MANY_101");
    EXPECT_EQ(graphics.Resources().FindTexture(texture), nullptr);
    EXPECT_EQ(graphics.Resources().FindVertexBuffer(buffer), nullptr);
}

TEST_F(RendererTest, FramesClearDrawUnlockedAndSkipHiddenLayers)
{
    Renderer& r = Make(false, false);
    Layer* shown = AddSolidLayer("G", "Shown");
    Layer* hidden = AddSolidLayer("G", "Hidden");
    AddSolidLayer("G", "Empty");
    shown->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    shown->AddSprite(20, 0, 30, 10, 0, 0, 1, 1, 0);
    hidden->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    ASSERT_EQ(r.SetLayerVisible("G", "Hidden", false), 0);
    // Adding sprites leaves the vertex buffer locked for further writing. The frame has to unlock
    // it before drawing, which the recorded draw confirms through bufferLocked.
    EXPECT_TRUE(shown->IsLocked());
    graphics.ClearRecords();
    Frame();
    EXPECT_EQ(graphics.beginScenes, 1);
    EXPECT_EQ(graphics.endScenes, 1);
    EXPECT_EQ(graphics.presents, 1);
    // Three layers exist but one draw is recorded: the hidden one is skipped and the one without
    // sprites submits nothing.
    ASSERT_EQ(graphics.draws.size(), 1u);
    EXPECT_EQ(graphics.draws[0].texture, shown->GetTexture());
    // A sprite is two triangles with three vertices each, so the two sprites of this layer go out
    // in one draw of 4 triangles and 12 vertices.
    EXPECT_EQ(graphics.draws[0].triangleCount, 4);
    EXPECT_FALSE(graphics.draws[0].bufferLocked);
    EXPECT_EQ(graphics.draws[0].vertices.size(), 12u);
    // The hidden layer is still unlocked at the end of the frame.
    EXPECT_FALSE(hidden->IsLocked());
}

TEST_F(RendererTest, ALostDeviceSleepsEachFrameAndResetsWhenItCan)
{
    Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    layer->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    // Three frames run into the lost device. Each one sleeps 500 ms, 1500 in total, and the third
    // resets the device, so the fourth draws without any delay.
    graphics.lostPresents = 3;
    const uint32_t start = clock.GetTicks();
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_FALSE(layer->IsReady()) << frame;
    }
    graphics.ClearRecords();
    Frame();
    EXPECT_TRUE(layer->IsReady());
    // The layer became ready only at the end of this frame, after its drawing was over. The next
    // frame draws it although no sprite was added again, so sprites survive a reset.
    EXPECT_EQ(graphics.draws.size(), 0u);  // drawn while not yet ready
    EXPECT_EQ(graphics.resetsDone, 1);
    EXPECT_EQ(clock.GetTicks() - start, 1500u);

    graphics.ClearRecords();
    Frame();
    EXPECT_EQ(graphics.draws.size(), 1u);
    EXPECT_EQ(clock.GetTicks() - start, 1500u);
}

TEST_F(RendererTest, ResetDeviceWaitsForTheDeviceUnlessForced)
{
    Renderer& r = Make(false, false);
    Layer* layer = AddSolidLayer("G", "L");
    // The two answers are used up in order. Lost means that a reset cannot be tried yet, so the
    // first call makes no attempt; NotReset lets the second call go ahead.
    graphics.cooperativeAnswers = {platform::CooperativeLevel::Lost,
                                   platform::CooperativeLevel::NotReset};
    EXPECT_EQ(r.ResetDevice(false), 0);
    EXPECT_FALSE(layer->IsReady());
    EXPECT_EQ(graphics.resetAttempts, 0);
    EXPECT_EQ(r.ResetDevice(false), 1);
    EXPECT_TRUE(layer->IsReady());

    // A forced reset may still be refused by the device. That call answers 0 and leaves the layers
    // unready, and the next one brings them back.
    graphics.refuseResets = 1;
    EXPECT_EQ(r.ResetDevice(true), 0);
    EXPECT_FALSE(layer->IsReady());
    EXPECT_EQ(r.ResetDevice(true), 1);
    EXPECT_TRUE(layer->IsReady());
    // All four calls slept 500 ms, those that succeeded as well as those that failed.
    EXPECT_EQ(clock.TotalSlept(), 4 * 500u);
}

// The window is touched only after the device has been reset. If every reset is refused, the
// caller gets -1 after ten tries, about five seconds on the clock, with the window exactly where
// it was.
TEST_F(RendererTest, SwitchDisplayModeGivesUpAfterTenResetsWithoutMovingTheWindow)
{
    Renderer& r = Make(false, false);
    const int32_t x = window.x;
    const int32_t y = window.y;
    const int32_t w = window.outerW;
    graphics.refuseResets = 1000;
    graphics.ClearRecords();
    EXPECT_EQ(r.SwitchDisplayMode(true, false), -1);
    EXPECT_EQ(graphics.resetAttempts, 10);
    EXPECT_EQ(clock.TotalSlept(), 10 * 500u);
    EXPECT_EQ(window.x, x);
    EXPECT_EQ(window.y, y);
    EXPECT_EQ(window.outerW, w);

    // Once a reset goes through, the window is placed as at creation.
    graphics.refuseResets = 3;
    graphics.desktopWidth = 1920;
    graphics.desktopHeight = 1080;
    graphics.ClearRecords();
    // The work area is changed after creation, so the expected placement comes from the current
    // one, unlike the back buffer size, which stays as first read.
    window.workArea = platform::Rect{0, 0, 1600, 900};
    EXPECT_EQ(r.SwitchDisplayMode(false, false), 1);
    EXPECT_EQ(graphics.resetAttempts, 4);
    const WindowGeometry g = ComputeWindowGeometry(window.workArea, window.metrics);
    EXPECT_EQ(window.x, g.x);
    EXPECT_EQ(window.y, g.y);
    EXPECT_EQ(window.outerW, g.outerWidth);
    EXPECT_EQ(window.outerH, g.outerHeight);
    EXPECT_EQ(window.style, platform::WindowStyle::Captioned);
    EXPECT_TRUE(window.shown);
    // The windowed back buffer is the client area read when the renderer was made.
    EXPECT_EQ(graphics.GetParams().backBufferWidth, 800);
}

// A renderer that starts windowed already knows the desktop size, so it can switch to 1920 x 1080
// widescreen later with the same scale and offset as one created that way.
TEST_F(RendererTest, SwitchToWidescreenUsesTheDesktopReadAtCreation)
{
    graphics.desktopWidth = 1920;
    graphics.desktopHeight = 1080;
    Renderer& r = Make(false, false);
    ASSERT_EQ(r.SwitchDisplayMode(true, true), 1);
    EXPECT_EQ(window.style, platform::WindowStyle::Popup);
    EXPECT_FALSE(graphics.GetParams().windowed);
    EXPECT_EQ(graphics.GetParams().backBufferWidth, 1920);
    EXPECT_FLOAT_EQ(r.GetScale(), 1.40625f);
    EXPECT_EQ(r.GetOffsetX(), 240);
}

// Pixels here are those of the 800 pixel wide window, at scale 0.78125. The second sprite, logical
// 200 to 300, covers pixels from about 156 to 234, so (200, 200) lies inside it.
TEST_F(RendererTest, SoftwareFrameWithFailedLockKeepsItsDirtyMarks)
{
    Renderer& r = MakeSoftware(false);
    Layer* layer = AddSolidLayer("G", "L");
    layer->AddSprite(0, 0, 100, 100, 0, 0, 1, 1, 0);
    Frame();
    EXPECT_FALSE(r.IsPixelDirty(10, 10));
    layer->AddSprite(200, 200, 300, 300, 0, 0, 1, 1, 0);
    graphics.refuseBackBufferLock = true;
    // The steps of a frame are written out to see the -1 of DrawLayers. Present normally clears
    // the marks, but after a failed lock they have to stay, or the new sprite would never reach
    // the screen.
    r.BeginFrame();
    EXPECT_EQ(r.DrawLayers(), -1);
    r.EndFrame();
    r.Present();
    EXPECT_TRUE(r.IsPixelDirty(200, 200));
    graphics.refuseBackBufferLock = false;
    Frame();
    EXPECT_FALSE(r.IsPixelDirty(200, 200));
    EXPECT_EQ(graphics.BackBufferPixel(200, 200), 0xFF336699u);
}

// Both corner pixels count, whichever way round the corners come, and a rectangle reaching
// past the back buffer marks up to its last row and column.
TEST_F(RendererTest, MarkDirtyTakesBothCornerPixelsClippedToTheBackBuffer)
{
    // Full screen is used because its scale is 1, so sprite coordinates and pixels are the same
    // numbers.
    Renderer& r = MakeSoftware(true);  // 1024 x 768
    struct Point {
        int32_t x, y;
        bool dirty;
    };
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        std::vector<Point> points;
    };
    // The fraction is dropped and both ends count: 10.5 to 20.5 marks pixels 10 to 20, not 9 or
    // 21. Clipping comes on top of this: 752.5 to 768.5 marks rows 752 to 767, and -5 to 3.5 marks
    // 0 to 3. A rectangle starting at column 1024 is wholly outside and must not be pulled in to
    // column 1023.
    const Case cases[] = {
        {"inside", 10.5f, 10.5f, 20.5f, 20.5f,
         {{10, 10, true}, {20, 20, true}, {20, 10, true}, {9, 10, false}, {21, 20, false},
          {20, 21, false}, {10, 9, false}}},
        {"corners swapped", 20.5f, 20.5f, 10.5f, 10.5f,
         {{10, 10, true}, {20, 20, true}, {21, 21, false}}},
        {"touching the bottom", 0.5f, 752.5f, 1024.5f, 768.5f,
         {{0, 767, true}, {1023, 767, true}, {512, 752, true}, {512, 751, false}}},
        {"past the right", 1000.5f, 30.5f, 1100.0f, 40.5f,
         {{1023, 30, true}, {1023, 40, true}, {999, 30, false}}},
        {"past the top-left", -5.0f, -5.0f, 3.5f, 3.5f,
         {{0, 0, true}, {3, 3, true}, {4, 3, false}}},
        {"outside", 1024.0f, 0.0f, 1100.0f, 10.0f, {{1023, 0, false}, {1023, 10, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();  // the present clears every mark
        ASSERT_FALSE(r.IsPixelDirty(0, 0));
        r.MarkDirty(c.x0, c.y0, c.x1, c.y1);
        for (const Point& p : c.points) {
            EXPECT_EQ(r.IsPixelDirty(p.x, p.y), p.dirty) << p.x << "," << p.y;
            if (p.dirty) {
                // The row flags have to agree with the pixel marks: a row holding a marked pixel
                // must be flagged too.
                EXPECT_NE(r.GetDirtyRows()[p.y], 0) << "row " << p.y;
            }
        }
    }
}

// The red strip covers rows 760 to 767, the last ones of the back buffer, and then moves to the
// top. If the old place were marked one row short, row 767 would stay red over the blue layer.
TEST_F(RendererTest, ASpriteLeavingTheBottomEdgeLeavesNoStaleRow)
{
    MakeSoftware(true);
    constexpr uint32_t kBlue = 0xFF0000FFu;
    constexpr uint32_t kRed = 0xFFFF0000u;
    Layer* back = AddSolidLayer("G", "Back", kBlue);
    back->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    Layer* strip = AddSolidLayer("G", "Strip", kRed);
    const int32_t id = strip->AddSprite(0, 760, 1024, 768, 0, 0, 1, 1, 0);
    Frame();
    ASSERT_EQ(graphics.BackBufferPixel(512, 767), kRed);
    ASSERT_EQ(strip->MoveSprite(id, 0, 0, 1024, 8, 0), 0);
    Frame();
    for (int32_t y : {759, 760, 766, 767}) {
        EXPECT_EQ(graphics.BackBufferPixel(512, y), kBlue) << "row " << y;
    }
    EXPECT_EQ(graphics.BackBufferPixel(512, 0), kRed);
}

namespace {

// Prepares a drawn scene whose window keeps its picture between frames, the condition under which
// an unchanged frame can be skipped. Back covers a quarter of the logical screen and Front a small
// square, so neither hides the other, and Front at depth 2 leaves room for a layer between them.
class FrameSavingTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        graphics.keepsPicture = true;
        Make(false, false);
        back = AddSolidLayer("G", "Back");
        front = AddSolidLayer("G", "Front");
        ASSERT_TRUE(back && front);
        ASSERT_EQ(renderer->SetLayerDepth("G", "Front", 2), 0);
        back->AddSprite(0, 0, 512, 384, 0, 0, 1, 1, 0);
        sprite = front->AddSprite(100, 100, 200, 200, 0, 0, 1, 1, 0);
        ASSERT_GE(sprite, 0);
    }

    // One frame; true when it was drawn and presented.
    bool Drawn()
    {
        graphics.ClearRecords();
        Frame();
        // EXPECT is used since the ASSERT macros return without a value and do not compile in a
        // function that returns bool.
        EXPECT_EQ(graphics.presents + graphics.skippedPresents, 1);
        if (graphics.presents == 0) {
            EXPECT_TRUE(renderer->IsFrameSkipped());
            EXPECT_TRUE(graphics.draws.empty());
            EXPECT_TRUE(graphics.clears.empty());
            EXPECT_EQ(graphics.beginScenes + graphics.endScenes, 0);
        }
        return graphics.presents == 1;
    }

    // The textures stand in for their layers, in drawing order, which lets a test compare which
    // layers were drawn and in what order at once.
    std::vector<platform::TextureHandle> DrawnTextures() const
    {
        std::vector<platform::TextureHandle> out;
        for (const auto& d : graphics.draws) {
            out.push_back(d.texture);
        }
        return out;
    }

    Layer* back = nullptr;
    Layer* front = nullptr;
    int32_t sprite = -1;
};

}  // namespace

// Whatever changes what the frame submits draws it again; the frame after is saved again.
TEST_F(FrameSavingTest, AFrameIsDrawnOnlyWhenWhatItSubmitsChanged)
{
    static constexpr platform::Rect kArea{0, 0, 150, 600};
    // Both texture cases upload these same texels, and both expect a new frame: an upload counts
    // as a change whatever it contains, whereas a sprite written back to its old place does not.
    std::vector<uint32_t> frameTexels(16, 0xFF102030u);
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool drawn;
    };
    // The cases run in sequence on one scene, and each starts from what the last one left. The
    // sprite "moved and back" returns to 101 because the case before put it there. Removing Front
    // has to stay last, since the other cases still use it.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"a sprite moved", [&] { front->MoveSprite(sprite, 101, 100, 201, 200, 0); }, true},
        {"a sprite moved and back in one frame",
         [&] {
             // Only the state at the end of the frame is compared with what is on screen, so a
             // detour to 300 that ends at 101 costs nothing.
             front->MoveSprite(sprite, 300, 100, 400, 200, 0);
             front->MoveSprite(sprite, 101, 100, 201, 200, 0);
         },
         false},
        {"a sprite set to the place it has",
         [&] { front->MoveSprite(sprite, 101, 100, 201, 200, 0); }, false},
        {"a sprite's alpha", [&] { front->SetSpriteAlpha(sprite, 0.5f); }, true},
        {"a sprite made see-through", [&] { front->SetSpriteAlpha(sprite, 0.0f); }, true},
        // Writing a sprite makes it opaque; an animation sets its alpha again in the frame.
        {"a see-through sprite moved",
         [&] {
             // The sprite really ends up in another place, yet at alpha 0 it adds nothing to the
             // picture, so the frame may still be skipped. The move makes it opaque for a moment,
             // which is why the alpha has to be set again after it.
             front->MoveSprite(sprite, 150, 100, 250, 200, 0);
             front->SetSpriteAlpha(sprite, 0.0f);
         },
         false},
        {"a see-through sprite's picture stepped",
         [&] {
             front->SetSprite(sprite, 150, 100, 250, 200, 0.5f, 0, 1, 1, 0);
             front->SetSpriteAlpha(sprite, 0.0f);
         },
         false},
        {"a see-through sprite shown again", [&] { front->SetSpriteAlpha(sprite, 0.5f); }, true},
        {"a sprite added", [&] { front->AddSprite(0, 0, 8, 8, 0, 0, 1, 1, 0); }, true},
        {"the group kept in an area", [&] { renderer->SetGroupClip("G", &kArea); }, true},
        {"the same area again", [&] { renderer->SetGroupClip("G", &kArea); }, false},
        {"the group let out again", [&] { renderer->SetGroupClip("G", nullptr); }, true},
        {"a layer hidden", [&] { renderer->SetLayerVisible("G", "Front", false); }, true},
        {"a layer shown", [&] { renderer->SetLayerVisible("G", "Front", true); }, true},
        {"the drawing order", [&] { renderer->SetLayerDepth("G", "Front", -1); }, true},
        {"a texture's pixels",
         [&] { graphics.UpdateTexture(front->GetTexture(), frameTexels.data()); }, true},
        {"the same pixels written again",
         [&] { graphics.UpdateTexture(front->GetTexture(), frameTexels.data()); }, true},
        {"a window that lost its picture", [&] { graphics.Expose(); }, true},
        {"a device reset", [&] { renderer->ResetDevice(true); }, true},
        {"a display switch", [&] { renderer->SwitchDisplayMode(true, true); }, true},
        {"a layer removed", [&] { renderer->RemoveLayer("G", "Front"); }, true},
    };
    // The first frame has nothing to be compared with and must be drawn; it gives the cases their
    // starting picture.
    ASSERT_TRUE(Drawn());
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(Drawn(), c.drawn) << c.change;
        // One change costs one frame. If the remembered state were not updated after a draw, this
        // second frame would be drawn again.
        EXPECT_FALSE(Drawn()) << "the frame after: " << c.change;
    }
}

TEST_F(FrameSavingTest, SwitchedOffEveryFrameIsDrawnAndPresented)
{
    renderer->SetFrameSaving(false);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Drawn()) << frame;
        EXPECT_EQ(graphics.draws.size(), 2u) << frame;
    }
    // Switched on, the frame the window shows is not drawn again.
    renderer->SetFrameSaving(true);
    EXPECT_FALSE(Drawn());
}

// The software device redraws dirty pixels and always presents.
TEST_F(FrameSavingTest, TheSoftwareDevicePresentsEveryFrame)
{
    // The hardware renderer made by SetUp is dropped before the software one is built.
    renderer.reset();
    MakeSoftware(false);
    Layer* layer = AddSolidLayer("S", "L");
    ASSERT_NE(layer, nullptr);
    layer->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Drawn()) << frame;
        // The back buffer is locked once in every frame, even in the second and third, where
        // nothing has changed.
        EXPECT_EQ(graphics.backBufferLocks, 1) << frame;
    }
}

// Only a sprite that leaves nothing beneath it visible hides the layers below.
TEST_F(FrameSavingTest, LayersBeneathAnOpaqueFullScreenSpriteAreNotDrawn)
{
    // Sixteen opaque texels but for one: index 5, second row and second column, is half
    // see-through. A single such texel is enough to keep the layers beneath in the picture.
    std::vector<uint32_t> holed(16, 0xFF808080u);
    holed[5] = 0x80808080u;
    const std::string holedPath = Picture("holed.png", 4, 4, holed);
    struct Case {
        const char* cover;
        float x0, y0, x1, y1, angle, alpha;
        bool seeThroughTexel;
        bool hidden;
        // True when the cover lets Back be left out of the frame.
        bool hides;
        platform::Rect clip = {};
    };
    // At scale 0.78125 a right edge of 1022 ends at pixel 798.4 of 800, so the last column stays
    // open, and a top edge of 2 starts at 1.56, leaving row 0 open. Any uncovered pixel means that
    // Back has to be drawn. Going beyond the screen is harmless, but a clip counts like a smaller
    // sprite: 800 x 600 does not hide, 1024 x 768 does.
    const Case cases[] = {
        {"the whole screen", 0, 0, 1024, 768, 0, 1, false, false, true},
        {"beyond the screen", -50, -50, 1100, 800, 0, 1, false, false, true},
        {"turned a little", 0, 0, 1024, 768, 0.001f, 1, false, false, false},
        {"almost opaque", 0, 0, 1024, 768, 0, 0.99f, false, false, false},
        {"a see-through texel", 0, 0, 1024, 768, 0, 1, true, false, false},
        {"a pixel short at the right", 0, 0, 1022, 768, 0, 1, false, false, false},
        {"a pixel short at the top", 0, 2, 1024, 768, 0, 1, false, false, false},
        {"on a hidden layer", 0, 0, 1024, 768, 0, 1, false, true, false},
        {"kept in the small games' area", 0, 0, 1024, 768, 0, 1, false, false, false,
         {0, 0, 800, 600}},
        {"kept in the whole screen", 0, 0, 1024, 768, 0, 1, false, false, true,
         {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        // In the first round there is no such layer yet, which removal accepts. Later it clears
        // away the last case's alpha, clip and visibility.
        renderer->RemoveLayer("G", "Cover");
        const std::string path = c.seeThroughTexel ? holedPath : SolidPicture("cover.png", 4, 4, 0xFF445566u);
        ASSERT_EQ(renderer->AddLayer("G", "Cover", path.c_str()), 0);
        Layer* cover = renderer->FindLayer("G", "Cover");
        const int32_t id = cover->AddSprite(c.x0, c.y0, c.x1, c.y1, 0, 0, 1, 1, c.angle);
        cover->SetSpriteAlpha(id, c.alpha);
        // An all-zero rectangle in a case means no clip, so only a positive right edge is passed
        // on.
        cover->SetClip(c.clip.right > 0 ? &c.clip : nullptr);
        cover->SetVisible(!c.hidden);
        // Between the two layers: the front one still shows above the cover.
        ASSERT_EQ(renderer->SetLayerDepth("G", "Cover", 0), 0);
        ASSERT_TRUE(Drawn()) << c.cover;
        std::vector<platform::TextureHandle> expected;
        if (!c.hides) {
            expected.push_back(back->GetTexture());
        }
        if (!c.hidden) {
            expected.push_back(cover->GetTexture());
        }
        expected.push_back(front->GetTexture());
        EXPECT_EQ(DrawnTextures(), expected) << c.cover;
        // What a hidden layer does changes nothing on screen.
        if (c.hides) {
            // Back does get a new sprite, but it lies under the cover and is not submitted, so the
            // frame equals the last one and is skipped.
            back->AddSprite(10, 10, 20, 20, 0, 0, 1, 1, 0);
            EXPECT_FALSE(Drawn()) << c.cover;
        }
    }
}

// A movie shows only once its first frame is there: its blank texture hides nothing.
TEST_F(FrameSavingTest, ATextureHidesOnlyOnceItsPixelsAreOpaque)
{
    // The layer is made from an opaque picture and then repainted with see-through texels. Opacity
    // therefore has to follow the latest upload, not the file the texture came from.
    ASSERT_EQ(renderer->AddLayer("G", "Cover", SolidPicture("c.png", 4, 4, 0xFF000000u).c_str()),
              0);
    Layer* cover = renderer->FindLayer("G", "Cover");
    cover->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    std::vector<uint32_t> texels(16, 0u);
    ASSERT_TRUE(graphics.UpdateTexture(cover->GetTexture(), texels.data()));
    ASSERT_TRUE(Drawn());
    // All three layers are drawn while the cover is see-through. The cover never had its depth
    // set, so it is last in the order, and once opaque it hides both Back and Front.
    EXPECT_EQ(graphics.draws.size(), 3u);
    texels.assign(16, 0xFF203040u);
    ASSERT_TRUE(graphics.UpdateTexture(cover->GetTexture(), texels.data()));
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(DrawnTextures(), std::vector<platform::TextureHandle>{cover->GetTexture()});
}

// Widescreen full screen: the sprite need only fill the screen between the bars.
TEST_F(FrameSavingTest, BetweenTheBarsTheLogicalScreenIsTheWholeScreen)
{
    // The logical screen becomes 1440 x 1080 pixels at offset 240. The cover fills that and not
    // the 240 columns on either side, which belong to the bars and do not stop it from hiding the
    // layer below.
    graphics.desktopWidth = 1920;
    graphics.desktopHeight = 1080;
    Make(true, true);
    Layer* under = AddSolidLayer("W", "Under");
    Layer* cover = AddSolidLayer("W", "Cover");
    ASSERT_TRUE(under && cover);
    ASSERT_EQ(renderer->SetLayerDepth("W", "Cover", 1), 0);
    under->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    cover->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(DrawnTextures(), std::vector<platform::TextureHandle>{cover->GetTexture()});
    // The bars are still cleared after the layers.
    EXPECT_EQ(graphics.clears.size(), 3u);
}

namespace {

// The scepter's group in a 1280 x 960 window (scale 1.25), with the game's area 1000 x 750
// pixels there.
class GroupClipTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        // Has to come before a renderer is made, since the client size is read at creation.
        SetClientSize(1280, 960);
    }

    // The runs of the layer's draw call in the last frame; fails when it was not drawn.
    std::vector<platform::ClippedRun> RunsOf(const Layer* layer, size_t* vertexCount)
    {
        for (const auto& d : graphics.draws) {
            if (d.texture == layer->GetTexture()) {
                *vertexCount = d.vertices.size();
                return d.runs;
            }
        }
        // ADD_FAILURE records the failure and goes on; FAIL would return without a value, which
        // this function does not allow.
        ADD_FAILURE() << layer->GetKey() << " was not drawn";
        return {};
    }

    // Every vertex of the draw call lies in a run clipped inside the area.
    void ExpectKeptInside(const Layer* layer, const platform::Rect& area)
    {
        size_t count = 0;
        const std::vector<platform::ClippedRun> runs = RunsOf(layer, &count);
        size_t next = 0;
        for (const platform::ClippedRun& run : runs) {
            EXPECT_EQ(static_cast<size_t>(run.firstVertex), next) << layer->GetKey();
            next = static_cast<size_t>(run.firstVertex + run.vertexCount);
            const bool empty = run.clip.left >= run.clip.right || run.clip.top >= run.clip.bottom;
            EXPECT_TRUE(empty || (run.clip.left >= area.left && run.clip.top >= area.top &&
                                  run.clip.right <= area.right && run.clip.bottom <= area.bottom))
                << layer->GetKey() << " run at " << run.firstVertex << " reaches "
                << run.clip.right << "," << run.clip.bottom;
        }
        EXPECT_EQ(next, count) << layer->GetKey() << ": vertices drawn whole";
    }

    // The area is given in logical units; the next constant is the same area in pixels at scale
    // 1.25: 800 * 1.25 = 1000 and 600 * 1.25 = 750.
    static constexpr platform::Rect kGameArea{0, 0, 800, 600};
    static constexpr platform::Rect kGamePixels{0, 0, 1000, 750};
};

}  // namespace

// Every triangle of the group's layers, those there before the clip and those added after,
// stays inside the area's pixels, a see-through sprite's own clip narrowed to it; a group
// whose name only begins alike draws whole, and let out the group draws whole again.
TEST_F(GroupClipTest, EveryDrawCallOfTheGroupStaysInsideItsArea)
{
    Renderer& r = Make(false, false);
    ASSERT_FLOAT_EQ(r.GetScale(), 1.25f);
    Layer* strips = AddSolidLayer("BLOCKSLIDER", "Strips");
    ASSERT_NE(strips, nullptr);
    strips->AddSprite(0, 100, 800, 150, 0, 0, 1, 1, 0);
    // A strip at the right end of its bounds.
    strips->AddSprite(250, 300, 1050, 350, 0, 0, 1, 1, 0);
    // Set between the two layers on purpose: Strips exists already and Shape is added afterwards,
    // and both have to obey the same clip.
    r.SetGroupClip("BLOCKSLIDER", &kGameArea);
    // A see-through picture but for a block that reaches past the area (logical 704 to 960).
    std::vector<uint32_t> texels(64 * 48, 0u);
    // Stretched over the logical screen, each texel is 16 units wide. Columns 44 to 59 become 704
    // to 960, or pixels 880 to 1200, so the block crosses the area's edge at 1000.
    for (int y = 8; y < 16; ++y) {
        for (int x = 44; x < 60; ++x) {
            texels[static_cast<size_t>(y) * 64 + x] = 0xFF806040u;
        }
    }
    ASSERT_EQ(r.AddLayer("BLOCKSLIDER", "Shape", Picture("shape.png", 64, 48, texels).c_str()), 0);
    Layer* shape = r.FindLayer("BLOCKSLIDER", "Shape");
    shape->AddSprite(0, 0, 1024, 768, 0, 0, 1, 1, 0);
    // The group name starts with the whole of "BLOCKSLIDER", so matching by a bare prefix would
    // clip this layer too. Its sprite starts at pixel 1125, outside the area, where such a clip
    // would show.
    Layer* other = AddSolidLayer("BLOCKSLIDERS", "Cursor");
    ASSERT_NE(other, nullptr);
    other->AddSprite(900, 500, 932, 532, 0, 0, 1, 1, 0);

    Frame();
    ExpectKeptInside(strips, kGamePixels);
    ExpectKeptInside(shape, kGamePixels);
    size_t count = 0;
    const std::vector<platform::ClippedRun> shapeRuns = RunsOf(shape, &count);
    ASSERT_EQ(shapeRuns.size(), 1u);
    // Narrowed from its block's own pixels to the area's edge.
    EXPECT_GT(shapeRuns[0].clip.left, 0);
    EXPECT_EQ(shapeRuns[0].clip.right, 1000);
    EXPECT_TRUE(RunsOf(other, &count).empty());

    r.SetGroupClip("BLOCKSLIDER", nullptr);
    // Without this, RunsOf would find the clipped draws of the first frame again.
    graphics.ClearRecords();
    Frame();
    EXPECT_TRUE(RunsOf(strips, &count).empty());
    ASSERT_EQ(RunsOf(shape, &count).size(), 1u);
    // Shape keeps one run of its own, because its picture is mostly see-through, but the run now
    // follows the block to about pixel 1200 instead of stopping at 1000.
    EXPECT_GT(RunsOf(shape, &count)[0].clip.right, 1100);
}

// The software blit keeps the group inside the area too, and draws what it held back once
// the group is let out.
TEST_F(GroupClipTest, TheSoftwareBlitKeepsTheGroupInsideItsArea)
{
    Renderer& r = MakeSoftware(false);
    Layer* game = AddSolidLayer("BLOCKSLIDER", "Strips", 0xFFC02080u);
    Layer* cursor = AddSolidLayer("Cursor", "Pointer", 0xFF2040C0u);
    ASSERT_TRUE(game && cursor);
    r.SetGroupClip("BLOCKSLIDER", &kGameArea);
    // In pixels the sprite reaches 1312 by 875, past the area on both sides, so the colors change
    // exactly between 999 and 1000 and between 749 and 750.
    game->AddSprite(0, 0, 1050, 700, 0, 0, 1, 1, 0);
    const int32_t turned = game->AddSprite(700, 500, 900, 550, 0, 0, 1, 1, 0.3f);
    ASSERT_GE(turned, 0);
    cursor->AddSprite(960, 640, 992, 672, 0, 0, 1, 1, 0);
    Frame();
    struct Point {
        int32_t x, y;
        uint32_t color;
    };
    const uint32_t kGame = 0xFFC02080u;
    const uint32_t kBlack = 0xFF000000u;
    // The last point is in the middle of the pointer, whose sprite covers pixels 1200 to 1240 by
    // 800 to 840. It lies outside the area but belongs to another group, so it must still be
    // drawn.
    for (const Point& p : {Point{999, 100, kGame}, Point{1000, 100, kBlack},
                           Point{1279, 400, kBlack}, Point{100, 749, kGame},
                           Point{100, 750, kBlack}, Point{1220, 820, 0xFF2040C0u}}) {
        EXPECT_EQ(graphics.BackBufferPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    }
    // No sprite is touched here. Letting the group out must by itself cause the pixels held back
    // before to be drawn, or they would stay black.
    r.SetGroupClip("BLOCKSLIDER", nullptr);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(1000, 100), kGame);
    EXPECT_EQ(graphics.BackBufferPixel(1270, 800), kGame);
}

// A texture repainted (a movie's next frame) is drawn again by the software blit, though no
// sprite moved.
TEST_F(RendererTest, TheSoftwareBlitDrawsARepaintedTexture)
{
    MakeSoftware(true);
    Layer* movie = AddSolidLayer("M", "Movie", 0xFF102030u);
    ASSERT_NE(movie, nullptr);
    movie->AddSprite(100, 100, 200, 200, 0, 0, 1, 1, 0);
    Frame();
    ASSERT_EQ(graphics.BackBufferPixel(150, 150), 0xFF102030u);
    const std::vector<uint32_t> next(16, 0xFF405060u);
    ASSERT_TRUE(graphics.UpdateTexture(movie->GetTexture(), next.data()));
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(150, 150), 0xFF405060u);
    // The far corner of the sprite is looked at too, so that the whole sprite has to be redrawn
    // and not just a part of it.
    EXPECT_EQ(graphics.BackBufferPixel(199, 199), 0xFF405060u);
    // Hidden, its new pixels are not drawn.
    movie->SetVisible(false);
    // This frame takes the movie off the screen before its texture is repainted, so the last frame
    // can only show the third color if a hidden layer was drawn.
    Frame();
    const std::vector<uint32_t> third(16, 0xFF708090u);
    ASSERT_TRUE(graphics.UpdateTexture(movie->GetTexture(), third.data()));
    Frame();
    EXPECT_NE(graphics.BackBufferPixel(150, 150), 0xFF708090u);
}

// Where no layer draws, a sprite moved away leaves black behind, as a hardware frame's clear
// does: the pointer crossing the margin beside a small game leaves no trail.
TEST_F(RendererTest, TheSoftwareBlitLeavesNothingBehindWhereNoLayerDraws)
{
    MakeSoftware(true);
    Layer* pointer = AddSolidLayer("Cursor", "Pointer", 0xFFF0F0F0u);
    ASSERT_NE(pointer, nullptr);
    const int32_t id = pointer->AddSprite(900, 100, 932, 132, 0, 0, 1, 1, 0);
    Frame();
    ASSERT_EQ(graphics.BackBufferPixel(910, 110), 0xFFF0F0F0u);
    // Both the old and the new place have to be redrawn. No layer covers the old one, so nothing
    // would paint over the pointer there unless the blit fills it with opaque black.
    pointer->MoveSprite(id, 950, 300, 982, 332, 0);
    Frame();
    EXPECT_EQ(graphics.BackBufferPixel(910, 110), 0xFF000000u);
    EXPECT_EQ(graphics.BackBufferPixel(960, 310), 0xFFF0F0F0u);
}
