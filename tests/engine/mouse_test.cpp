#include "engine/mouse.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_input.h"
#include "tests/engine/renderer_fixture.h"

namespace {

// Plain-function callbacks write here; each entry also records what GetX/GetY said then.
struct Event {
    std::string what;
    int a = 0;
    int b = 0;
    int seenX = 0;
    int seenY = 0;
};
std::vector<Event> events;
Mouse* watched = nullptr;

void Record(const char* what, int a, int b)
{
    const int x = watched ? watched->GetX() : 0;
    const int y = watched ? watched->GetY() : 0;
    events.push_back(Event{what, a, b, x, y});
}
void OnMove(int dx, int dy) { Record("move", dx, dy); }
void OnLeft(int pressed) { Record("left", pressed, 0); }
void OnRight(int pressed) { Record("right", pressed, 0); }

class MouseTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        platform::Get().input = &input;
        events.clear();
    }

    void TearDown() override
    {
        watched = nullptr;
        mouse.reset();
        HeadlessRendererFixture::TearDown();
    }

    // A mouse wired as the game wires it: callbacks, then the renderer's conversion.
    Mouse& MakeMouse(bool fullscreen, bool widescreen, bool withCallbacks = true)
    {
        mouse = std::make_unique<Mouse>(fullscreen, widescreen);
        watched = mouse.get();
        if (withCallbacks) {
            mouse->SetMoveCallback(OnMove);
            mouse->SetLeftButtonCallback(OnLeft);
            mouse->SetRightButtonCallback(OnRight);
        }
        if (renderer) {
            mouse->SetWindowSize(800, 600);
            mouse->SetOffset(renderer->GetOffsetX(), renderer->GetOffsetY());
            mouse->SetScale(renderer->GetScale());
            Restretch();
        }
        return *mouse;
    }

    // What the game hands the mouse before each poll.
    void Restretch()
    {
        int32_t backW = 0;
        int32_t backH = 0;
        int32_t clientW = 0;
        int32_t clientH = 0;
        renderer->GetBackBufferSize(&backW, &backH);
        renderer->GetClientSize(&clientW, &clientH);
        mouse->SetStretch(backW, backH, clientW, clientH);
    }

    void Cursor(int32_t x, int32_t y)
    {
        input.cursorX = x;
        input.cursorY = y;
    }

    platform::HeadlessInput input;
    std::unique_ptr<Mouse> mouse;
};

}  // namespace

// Each display mode at two display sizes: corners of the logical screen, the bars, and the
// middle of the main menu's "Options" button (logical 100..344 x 173..233), each aimed at by
// the window pixel where that point is shown.
TEST_F(MouseTest, ConvertsWindowPixelsToWhereThePictureShowsThem)
{
    enum Mode { kWindowed, kWidescreen, kStretched };
    struct Case {
        const char* what;
        Mode mode;
        int32_t displayW, displayH;
        int32_t clientW, clientH;  // windowed: the client area the window was made with
        int32_t cx, cy;
        int expectX, expectY;
    };
    const Case cases[] = {
        // Windowed: the back buffer is the client area, scale 1.25 and 1433 / 1024.
        {"windowed 1280 top-left", kWindowed, 1280, 1024, 1280, 960, 0, 0, 0, 0},
        {"windowed 1280 bottom-right", kWindowed, 1280, 1024, 1280, 960, 1279, 959, 1023, 767},
        {"windowed 1280 options", kWindowed, 1280, 1024, 1280, 960, 278, 254, 222, 203},
        {"windowed 1920 bottom-right", kWindowed, 1920, 1080, 1433, 1075, 1432, 1074, 1023, 767},
        {"windowed 1920 options", kWindowed, 1920, 1080, 1433, 1075, 311, 285, 222, 203},
        // Left of and above the window: truncated toward zero and not clamped.
        {"windowed outside", kWindowed, 1920, 1080, 800, 600, -10, -1, -12, -1},
        {"windowed beyond", kWindowed, 1920, 1080, 800, 600, 900, 700, 1152, 896},
        // Widescreen: the desktop-sized back buffer fills the display, bars beside or above.
        {"widescreen 1280 top-left", kWidescreen, 1280, 1024, 800, 600, 0, 32, 0, 0},
        {"widescreen 1280 bottom-right", kWidescreen, 1280, 1024, 800, 600, 1279, 991, 1023,
         767},
        {"widescreen 1280 options", kWidescreen, 1280, 1024, 800, 600, 278, 286, 222, 203},
        {"widescreen 1280 top bar", kWidescreen, 1280, 1024, 800, 600, 0, 0, 0, -25},
        {"widescreen 1280 bottom bar", kWidescreen, 1280, 1024, 800, 600, 1279, 1023, 1023, 792},
        {"widescreen 1920 top-left", kWidescreen, 1920, 1080, 800, 600, 240, 0, 0, 0},
        {"widescreen 1920 bottom-right", kWidescreen, 1920, 1080, 800, 600, 1679, 1079, 1023,
         767},
        {"widescreen 1920 options", kWidescreen, 1920, 1080, 800, 600, 553, 286, 222, 203},
        {"widescreen 1920 left bar", kWidescreen, 1920, 1080, 800, 600, 100, 10, -99, 7},
        {"widescreen 1920 right edge", kWidescreen, 1920, 1080, 800, 600, 1919, 1079, 1193, 767},
        // Stretched: the 1024 x 768 back buffer covers the whole display, each axis its own way.
        {"stretched 1280 top-left", kStretched, 1280, 1024, 800, 600, 0, 0, 0, 0},
        {"stretched 1280 bottom-right", kStretched, 1280, 1024, 800, 600, 1279, 1023, 1023, 767},
        {"stretched 1280 options", kStretched, 1280, 1024, 800, 600, 278, 271, 222, 203},
        {"stretched 1920 bottom-right", kStretched, 1920, 1080, 800, 600, 1919, 1079, 1023, 767},
        {"stretched 1920 options", kStretched, 1920, 1080, 800, 600, 417, 286, 222, 203},
        {"stretched 1920 centre", kStretched, 1920, 1080, 800, 600, 960, 540, 512, 384},
        {"stretched 1024 unchanged", kStretched, 1024, 768, 800, 600, 1023, 767, 1023, 767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graphics.desktopWidth = c.displayW;
        graphics.desktopHeight = c.displayH;
        window.displayWidth = c.displayW;
        window.displayHeight = c.displayH;
        SetClientSize(c.clientW, c.clientH);
        const bool fullscreen = c.mode != kWindowed;
        const bool widescreen = c.mode == kWidescreen;
        Make(fullscreen, widescreen);
        Mouse& m = MakeMouse(fullscreen, widescreen);
        Cursor(c.cx, c.cy);
        EXPECT_EQ(m.Poll(), 0);
        EXPECT_EQ(m.GetX(), c.expectX);
        EXPECT_EQ(m.GetY(), c.expectY);
    }
}

TEST_F(MouseTest, AWindowResizedAfterTheSwitchIsFollowedAtTheNextStretch)
{
    // The back buffer keeps the 800 x 600 client it was made for; a window manager then
    // gives the window 1000 x 700, and the device stretches the picture over that.
    Make(false, false);
    Mouse& m = MakeMouse(false, false);
    SetClientSize(1000, 700);
    Restretch();
    Cursor(500, 350);
    m.Poll();
    EXPECT_EQ(m.GetX(), 512);
    EXPECT_EQ(m.GetY(), 384);
    Cursor(999, 699);
    m.Poll();
    EXPECT_EQ(m.GetX(), 1022);
    EXPECT_EQ(m.GetY(), 766);
}

TEST_F(MouseTest, WindowedModeIgnoresOffsets)
{
    Mouse& m = MakeMouse(false, false);
    m.SetOffset(240, 32);
    m.SetScale(1.0f);
    Cursor(100, 100);
    m.Poll();
    EXPECT_EQ(m.GetX(), 100);
    EXPECT_EQ(m.GetY(), 100);
}

TEST_F(MouseTest, FirstFramePollMovesFromTheUnscaledStartPosition)
{
    Make(false, false);
    Cursor(400, 300);
    // Construction polls before the scale is known and before any callback is set.
    mouse = std::make_unique<Mouse>(false, false);
    EXPECT_TRUE(mouse->IsUsable());
    EXPECT_EQ(mouse->GetX(), 400);
    EXPECT_EQ(mouse->GetY(), 300);
    mouse->SetMoveCallback(OnMove);
    mouse->SetScale(renderer->GetScale());
    mouse->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, "move");
    EXPECT_EQ(events[0].a, 112);
    EXPECT_EQ(events[0].b, 84);
    EXPECT_EQ(mouse->GetX(), 512);
    EXPECT_EQ(mouse->GetY(), 384);
    // A still pointer reports nothing.
    mouse->Poll();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MouseTest, MoveLeftRightInOrderAllSeeingThePreviousPosition)
{
    Mouse& m = MakeMouse(false, false);
    Cursor(10, 20);
    m.Poll();
    events.clear();

    Cursor(30, 25);
    input.buttons = platform::kMouseLeft | platform::kMouseRight;
    m.Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, "move");
    EXPECT_EQ(events[0].a, 20);
    EXPECT_EQ(events[0].b, 5);
    EXPECT_EQ(events[1].what, "left");
    EXPECT_EQ(events[1].a, 1);
    EXPECT_EQ(events[2].what, "right");
    EXPECT_EQ(events[2].a, 1);
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(e.seenX, 10);
        EXPECT_EQ(e.seenY, 20);
    }
    EXPECT_EQ(m.GetX(), 30);
    EXPECT_EQ(m.GetY(), 25);

    // Releases in the same order, the position unchanged.
    events.clear();
    input.buttons = 0;
    m.Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, "left");
    EXPECT_EQ(events[0].a, 0);
    EXPECT_EQ(events[1].what, "right");
    EXPECT_EQ(events[1].a, 0);
}

TEST_F(MouseTest, ReportsButtonEdgesOnly)
{
    // Held at start-up: recorded by the constructor's poll, so only the release shows.
    input.buttons = platform::kMouseLeft;
    Mouse& m = MakeMouse(false, false);
    m.SetScale(1.0f);
    m.Poll();
    EXPECT_TRUE(events.empty());
    input.buttons = 0;
    m.Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, "left");
    EXPECT_EQ(events[0].a, 0);

    events.clear();
    // Held over several polls: one press; the middle button has no callback at all.
    input.buttons = platform::kMouseRight | platform::kMouseMiddle;
    m.Poll();
    m.Poll();
    m.Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, "right");
    EXPECT_EQ(events[0].a, 1);
}

// Between two polls the game still hands the mouse its conversion every frame, and after a
// display-mode change all of it; none of that may sample the buttons, so a click that is
// over before the next poll is never reported, and a held button let go and taken again
// between polls stays one press.
TEST_F(MouseTest, ButtonsChangedAndChangedBackBetweenPollsAreNotReported)
{
    struct CountingInput : platform::HeadlessInput {
        uint8_t GetMouseButtons() override
        {
            ++reads;
            return HeadlessInput::GetMouseButtons();
        }
        int reads = 0;
    } counting;
    platform::Get().input = &counting;
    Make(false, false);
    Mouse& m = MakeMouse(false, false);
    const auto betweenPolls = [&](uint8_t down, uint8_t up) {
        counting.buttons = down;
        Restretch();
        m.SetDisplayMode(false, false);
        m.SetWindowSize(800, 600);
        m.SetOffset(renderer->GetOffsetX(), renderer->GetOffsetY());
        m.SetScale(renderer->GetScale());
        counting.buttons = up;
    };
    struct Step {
        uint8_t down;  // held for a while after the last poll
        uint8_t up;    // held at this poll
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {platform::kMouseLeft, 0, {}},
        {platform::kMouseLeft | platform::kMouseRight, 0, {}},
        {0, platform::kMouseRight, {"right1"}},
        {0, platform::kMouseRight, {}},
        {platform::kMouseRight | platform::kMouseLeft, platform::kMouseRight, {}},
        {platform::kMouseLeft, 0, {"right0"}},
        {0, platform::kMouseLeft, {"left1"}},
    };
    int polls = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        events.clear();
        betweenPolls(steps[i].down, steps[i].up);
        m.Poll();
        ++polls;
        std::vector<std::string> seen;
        for (const Event& e : events) {
            seen.push_back(e.what + std::to_string(e.a));
        }
        EXPECT_EQ(seen, steps[i].expected);
    }
    // The constructor's poll and these: nothing else read the buttons.
    EXPECT_EQ(counting.reads, polls + 1);
    // The device is this test's own.
    watched = nullptr;
    mouse.reset();
}

TEST_F(MouseTest, PositionFollowsThePointerWithoutCallbacks)
{
    Mouse& m = MakeMouse(false, false, false);
    m.SetScale(0.78125f);
    Cursor(-80, 600);
    input.buttons = platform::kMouseLeft;
    EXPECT_EQ(m.Poll(), 0);
    EXPECT_EQ(m.GetX(), -102);
    EXPECT_EQ(m.GetY(), 768);
    EXPECT_TRUE(events.empty());
}

TEST_F(MouseTest, DisplayModeChangeKeepsThePositionUntilTheNextPoll)
{
    graphics.desktopWidth = 1920;
    graphics.desktopHeight = 1080;
    Make(false, false);
    Mouse& m = MakeMouse(false, false);
    Cursor(400, 300);
    m.Poll();
    events.clear();

    Renderer& r = Make(true, true);
    m.SetDisplayMode(true, true);
    m.SetWindowSize(1920, 1080);
    m.SetOffset(r.GetOffsetX(), r.GetOffsetY());
    m.SetScale(r.GetScale());
    EXPECT_EQ(m.GetX(), 512);
    EXPECT_EQ(m.GetY(), 384);
    Cursor(943, 540);
    m.Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, -13);
    EXPECT_EQ(events[0].b, 0);
}

TEST_F(MouseTest, UnusableScaleCountsAsOne)
{
    // A renderer whose window has no client area reports scale 0.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(scale);
        Mouse& m = MakeMouse(false, false);
        m.SetScale(scale);
        Cursor(100, -50);
        m.Poll();
        EXPECT_EQ(m.GetX(), 100);
        EXPECT_EQ(m.GetY(), -50);
    }
    // A tiny scale saturates instead of overflowing.
    Mouse& m = MakeMouse(false, false);
    m.SetScale(1e-30f);
    Cursor(5, -5);
    m.Poll();
    EXPECT_EQ(m.GetX(), std::numeric_limits<int>::max() - 127);
    EXPECT_EQ(m.GetY(), std::numeric_limits<int>::min());
}

TEST_F(MouseTest, WithoutAnInputDevicePollsDoNothing)
{
    platform::Get().input = nullptr;
    Mouse& m = MakeMouse(false, false);
    EXPECT_FALSE(m.IsUsable());
    platform::Get().input = &input;
    Cursor(300, 200);
    input.buttons = platform::kMouseLeft;
    EXPECT_EQ(m.Poll(), -1);
    EXPECT_EQ(m.GetX(), 0);
    EXPECT_EQ(m.GetY(), 0);
    EXPECT_TRUE(events.empty());
}
