// The SDL window on the offscreen video driver: creation, geometry, styles and the events
// the pump turns into the game's messages.
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace {

using platform::Message;
using platform::MessageKind;

void Push(Uint32 type, Uint8 windowEvent = 0)
{
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : key(name)
    {
        if (const char* old = std::getenv(name)) {
            had = true;
            saved = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (had) {
            setenv(key, saved.c_str(), 1);
        } else {
            unsetenv(key);
        }
    }

private:
    const char* key = nullptr;
    bool had = false;
    std::string saved;
};

TEST(SdlWindowTest, CreatesTheWindowHiddenWithTheClientSizeGiven)
{
    platform::SdlPlatform sdl;
    platform::SdlWindow& window = sdl.Window();
    EXPECT_FALSE(window.HasWindow());
    const platform::Rect work = window.GetWorkArea();
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_GT(work.bottom - work.top, 0);
    // The frame is the window manager's: the outer rectangle is the client rectangle.
    const platform::WindowMetrics m = window.GetMetrics();
    EXPECT_EQ(m.frameWidth, 0);
    EXPECT_EQ(m.frameHeight, 0);
    EXPECT_EQ(m.captionHeight, 0);

    ASSERT_TRUE(window.CreateWindow("Velmora", 12, 5, 400, 300));
    EXPECT_TRUE(window.HasWindow());
    EXPECT_FALSE(window.CreateWindow("Velmora", 0, 0, 400, 300)) << "one window only";
    SDL_Window* w = window.GetSdlWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Velmora");
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN, 0u);
    int32_t cw = 0;
    int32_t ch = 0;
    window.GetClientSize(&cw, &ch);
    EXPECT_EQ(cw, 400);
    EXPECT_EQ(ch, 300);
    window.Show();
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN, 0u);
    window.HideSystemCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    window.Place(20, 10, 640, 480);
    window.GetClientSize(&cw, &ch);
    EXPECT_EQ(cw, 640);
    EXPECT_EQ(ch, 480);

    window.DestroyWindow();
    EXPECT_FALSE(window.HasWindow());
    window.GetClientSize(&cw, &ch);
    EXPECT_EQ(cw, 0);
    EXPECT_EQ(ch, 0);
}

TEST(SdlWindowTest, WindowClassIsGameUnlessTheUserChoseOne)
{
    {
        ScopedEnv wmClass("SDL_VIDEO_X11_WMCLASS", "");
        unsetenv("SDL_VIDEO_X11_WMCLASS");
        platform::SdlPlatform sdl;
        ASSERT_TRUE(sdl.Window().InitVideo());
        EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "GAME");
    }
    {
        ScopedEnv wmClass("SDL_VIDEO_X11_WMCLASS", "Mine");
        platform::SdlPlatform sdl;
        ASSERT_TRUE(sdl.Window().InitVideo());
        EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "Mine");
    }
}

TEST(SdlWindowTest, NoDisplayGivesFailuresNotCrashes)
{
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    platform::SdlPlatform sdl;
    sdl.Install();
    platform::SdlWindow& window = sdl.Window();
    const platform::Rect work = window.GetWorkArea();
    EXPECT_EQ(work.right - work.left, 0);
    EXPECT_FALSE(window.CreateWindow("Velmora", 0, 0, 640, 480));
    EXPECT_FALSE(window.HasWindow());
    EXPECT_TRUE(window.PumpMessages().empty());
    window.Show();
    window.HideSystemCursor();
    window.SetStyle(platform::WindowStyle::Popup);
    window.Place(0, 0, 640, 480);
    int32_t w = -1;
    int32_t h = -1;
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, 0);
    platform::PresentParams params;
    params.backBufferWidth = 640;
    params.backBufferHeight = 480;
    EXPECT_FALSE(sdl.Graphics().CreateDevice(platform::DeviceType::Hardware, params));
    EXPECT_FALSE(sdl.Graphics().CreateDevice(platform::DeviceType::Software, params));
    EXPECT_FALSE(sdl.Graphics().GetDesktopMode(&w, &h));
    EXPECT_FALSE(sdl.Graphics().CanReadCaps());
}

// Where no display answers, SDL falls back by itself to a driver that shows nothing and the
// game would run unseen: the window takes such a driver only when SDL_VIDEODRIVER names it,
// and otherwise says why it has no display.
TEST(SdlWindowTest, ADriverThatShowsNothingIsTakenOnlyWhenAskedFor)
{
    ScopedEnv display("DISPLAY", ":9173");
    ScopedEnv wayland("WAYLAND_DISPLAY", "velmora-no-such-display");
    ScopedEnv runtime("XDG_RUNTIME_DIR", ::testing::TempDir().c_str());
    const std::string none = "no display answered (DISPLAY is :9173; ";
    struct Case {
        const char* asked;  // null: SDL_VIDEODRIVER unset
        bool opens;
        std::string problem;  // how the reason begins
    };
    const Case cases[] = {
        {nullptr, false, none + "SDL offered only its offscreen driver, which shows nothing)"},
        {"", false, none + "SDL offered only its offscreen driver, which shows nothing)"},
        {"offscreen", true, ""},
        {"Offscreen", true, ""},
        {"dummy", true, ""},
        {"x11,offscreen", true, ""},
        {"x11", false, none},
        {"x11,wayland", false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "(unset)");
        ScopedEnv driver("SDL_VIDEODRIVER", c.asked ? c.asked : "");
        if (!c.asked) {
            unsetenv("SDL_VIDEODRIVER");
        }
        platform::SdlPlatform sdl;
        platform::SdlWindow& window = sdl.Window();
        EXPECT_EQ(window.InitVideo(), c.opens);
        EXPECT_EQ(window.CreateWindow("Velmora", 0, 0, 320, 240), c.opens);
        const std::string problem = window.GetProblem();
        if (c.opens) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
            // One line for the player.
            EXPECT_EQ(problem.find('\n'), std::string::npos);
        }
    }
}

// Without a usable XDG_RUNTIME_DIR no Wayland display can be found, and probing for one
// would put a line of libwayland's own on standard error before the game's: the game's reason
// is all the player reads, and SDL_VIDEODRIVER still decides when it is set.
TEST(SdlWindowTest, NoRuntimeFolderLeavesTheReasonTheOnlyLine)
{
    ScopedEnv display("DISPLAY", ":9173");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    unsetenv("WAYLAND_DISPLAY");
    const std::string none = "no display answered (DISPLAY is :9173; ";
    const std::string onlyOffscreen = none + "SDL offered only its offscreen driver, which shows nothing)";
    struct Case {
        const char* asked;    // null: SDL_VIDEODRIVER unset
        const char* runtime;  // null: XDG_RUNTIME_DIR unset
        bool opens;
        std::string problem;  // how the reason begins
    };
    const Case cases[] = {
        {nullptr, nullptr, false, onlyOffscreen},
        {nullptr, "", false, onlyOffscreen},
        {nullptr, "relative/run", false, onlyOffscreen},
        {"", nullptr, false, onlyOffscreen},
        {"x11", nullptr, false, none},
        {"offscreen", nullptr, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "(unset)") + " / " +
                     (c.runtime ? c.runtime : "(unset)"));
        ScopedEnv driver("SDL_VIDEODRIVER", c.asked ? c.asked : "");
        if (!c.asked) {
            unsetenv("SDL_VIDEODRIVER");
        }
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime ? c.runtime : "");
        if (!c.runtime) {
            unsetenv("XDG_RUNTIME_DIR");
        }
        platform::SdlPlatform sdl;
        platform::SdlWindow& window = sdl.Window();
        ::testing::internal::CaptureStderr();
        const bool opens = window.InitVideo();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(opens, c.opens);
        const std::string problem = window.GetProblem();
        if (c.opens) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        }
    }
}

TEST(SdlWindowTest, PopupCoversTheDisplayAndCaptionedGoesBack)
{
    platform::SdlPlatform sdl;
    platform::SdlWindow& window = sdl.Window();
    ASSERT_TRUE(window.CreateWindow("Velmora", 30, 5, 400, 300));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    window.SetStyle(platform::WindowStyle::Popup);
    EXPECT_TRUE(window.IsFullscreen());
    int32_t w = 0;
    int32_t h = 0;
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, display.w);
    EXPECT_EQ(h, display.h);
    // Asked twice, the windowed place is not forgotten.
    window.SetStyle(platform::WindowStyle::Popup);
    window.SetStyle(platform::WindowStyle::Captioned);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_BORDERLESS, 0u);
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);

    // Placed while full screen: the place it takes on leaving full screen.
    window.SetStyle(platform::WindowStyle::Popup);
    window.Place(40, 5, 500, 375);
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, display.w);
    window.SetStyle(platform::WindowStyle::Captioned);
    window.GetClientSize(&w, &h);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 375);
}

// Every waiting event is taken in one pump; closing is reported once, focus in order.
TEST(SdlWindowTest, PumpTurnsCloseAndFocusIntoMessages)
{
    platform::SdlPlatform sdl;
    platform::SdlWindow& window = sdl.Window();
    ASSERT_TRUE(window.CreateWindow("Velmora", 0, 0, 320, 240));
    window.PumpMessages();  // whatever the driver queued at creation

    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_MOUSEMOTION);
    Push(SDL_KEYDOWN);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    std::vector<Message> m = window.PumpMessages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].kind, MessageKind::Activate);
    EXPECT_EQ(m[0].value, 0);
    EXPECT_EQ(m[1].kind, MessageKind::Activate);
    EXPECT_EQ(m[1].value, 1);
    EXPECT_TRUE(window.PumpMessages().empty());

    // SDL reports a closed last window as its close and then as a quit.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    Push(SDL_QUIT);
    m = window.PumpMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].kind, MessageKind::Destroy);
    Push(SDL_QUIT);
    EXPECT_TRUE(window.PumpMessages().empty());
}

// A window uncovered, resized or shown again has lost its picture: the pump says so to the
// game, which draws it again even while it is not active, and the device no longer counts
// on what it last presented. A move alone keeps the picture.
TEST(SdlWindowTest, PumpTellsTheGameWhenTheWindowLostItsPicture)
{
    platform::SdlPlatform sdl;
    platform::SdlWindow& window = sdl.Window();
    ASSERT_TRUE(window.CreateWindow("Velmora", 0, 0, 320, 240));
    window.Show();
    platform::PresentParams params;
    params.windowed = true;
    params.backBufferWidth = 320;
    params.backBufferHeight = 240;
    params.immediate = true;
    ASSERT_TRUE(sdl.Graphics().CreateDevice(platform::DeviceType::Hardware, params));
    window.PumpMessages();  // whatever the driver queued at creation
    struct Case {
        Uint8 event;
        bool loses;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},  {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESIZED, true},  {SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {SDL_WINDOWEVENT_RESTORED, true}, {SDL_WINDOWEVENT_MOVED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        sdl.Graphics().BeginScene();
        sdl.Graphics().EndScene();
        ASSERT_TRUE(sdl.Graphics().Present());
        ASSERT_TRUE(sdl.Graphics().KeepsPicture());
        Push(SDL_WINDOWEVENT, c.event);
        const std::vector<Message> m = window.PumpMessages();
        ASSERT_EQ(m.size(), c.loses ? 1u : 0u);
        if (c.loses) {
            EXPECT_EQ(m[0].kind, MessageKind::Repaint);
        }
        EXPECT_EQ(sdl.Graphics().KeepsPicture(), !c.loses);
    }
}

TEST(SdlWindowTest, QuitAloneIsADestroyToo)
{
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
    sdl.Window().PumpMessages();
    Push(SDL_QUIT);
    const std::vector<Message> m = sdl.Window().PumpMessages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].kind, MessageKind::Destroy);
}

// What ends a game from outside ends it as a close of the window does, so that it saves:
// SDL turns an interrupt and a termination into a quit, the window a hang-up (the terminal
// that started the game closed). Each is one close however often it comes.
TEST(SdlWindowTest, AHangUpEndsTheGameAsATerminationOrAClose)
{
    for (const int sig : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        platform::SdlPlatform sdl;
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
        sdl.Window().PumpMessages();
        std::raise(sig);
        std::raise(sig);
        const std::vector<Message> m = sdl.Window().PumpMessages();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].kind, MessageKind::Destroy);
        EXPECT_TRUE(sdl.Window().PumpMessages().empty());
    }
    // Once video stops, a hang-up is the system's again.
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// A game started to outlive its terminal (nohup) keeps ignoring the hang-up.
TEST(SdlWindowTest, AnIgnoredHangUpStaysIgnored)
{
    std::signal(SIGHUP, SIG_IGN);
    {
        platform::SdlPlatform sdl;
        ASSERT_TRUE(sdl.Window().CreateWindow("Velmora", 0, 0, 320, 240));
        sdl.Window().PumpMessages();
        std::raise(SIGHUP);
        EXPECT_TRUE(sdl.Window().PumpMessages().empty());
    }
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
