#include "engine/platform/sdl/sdl_window.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/platform/sdl/sdl_graphics.h"
#include "engine/platform/sdl/sdl_input.h"

namespace platform {

namespace {
// The window class the game registers its window under; a value the user set wins.
constexpr const char* kWindowClass = "GAME";

// Set by a hang-up (the terminal that started the game closed), read by the pump.
volatile sig_atomic_t hungUp = 0;

void OnHangUp(int)
{
    hungUp = 1;
}

// After these the window may no longer show the last present.
bool SpoilsPicture(Uint8 event)
{
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

// SDL takes these by itself when no display answers, and the game would run unseen for ever;
// only a run that names one (the tests) gets it.
bool ShowsNothing(const char* driver)
{
    return driver &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER as it was set, one name or a list separated by commas, names the
// driver.
bool AskedFor(const std::string& asked, const char* driver)
{
    size_t start = 0;
    while (start <= asked.size()) {
        const size_t comma = std::min(asked.find(',', start), asked.size());
        if (SDL_strcasecmp(asked.substr(start, comma - start).c_str(), driver) == 0) {
            return true;
        }
        start = comma + 1;
    }
    return false;
}

// Where libwayland could not find a display anyway, it prints a line of its own when SDL
// probes it: without a socket handed over, a full path or an absolute XDG_RUNTIME_DIR.
bool WaylandCannotConnect()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return !std::getenv("WAYLAND_SOCKET") && !(display && display[0] == '/') &&
           !(runtime && runtime[0] == '/');
}

// SDL's own drivers in its own order, without Wayland; "" when Wayland is worth probing.
std::string DriversWithoutWayland()
{
    if (!WaylandCannotConnect()) {
        return "";
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name && SDL_strcasecmp(name, "wayland") != 0) {
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
        }
    }
    return drivers;
}

// Which display was looked for, for the line that says none answered.
std::string DisplayAskedFor()
{
    const char* display = std::getenv("DISPLAY");
    return display && display[0] ? std::string("DISPLAY is ") + display : "DISPLAY is not set";
}

}  // namespace

SdlWindow::~SdlWindow()
{
    DestroyWindow();
    QuitVideo();
}

bool SdlWindow::InitVideo()
{
    if (videoStarted) {
        return true;
    }
    if (videoFailed) {
        return false;
    }
    // SDL reads the class name once, when video starts.
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string asked = hint ? hint : "";
    // A driver the user named is tried as asked; otherwise Wayland is passed over only where
    // it cannot answer, and the hint is SDL's again once video has started.
    const std::string drivers = asked.empty() ? DriversWithoutWayland() : "";
    if (!drivers.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!drivers.empty()) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (started != 0) {
        problem = "no display answered (" + DisplayAskedFor() + "; " + SDL_GetError() + ")";
        videoFailed = true;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(asked, driver)) {
        problem = "no display answered (" + DisplayAskedFor() + "; SDL offered only its " +
                  driver + " driver, which shows nothing)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoFailed = true;
        return false;
    }
    videoStarted = true;
    // SDL turns an interrupt and a termination into a quit; a hang-up would end the game
    // unsaved. Like SDL's, the handler goes only where nobody set one (nohup ignores it).
    struct sigaction old{};
    if (sigaction(SIGHUP, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
        struct sigaction action{};
        action.sa_handler = OnHangUp;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        catchesHangUp = sigaction(SIGHUP, &action, nullptr) == 0;
    }
    return true;
}

void SdlWindow::QuitVideo()
{
    if (catchesHangUp) {
        signal(SIGHUP, SIG_DFL);
        catchesHangUp = false;
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

Rect SdlWindow::GetWorkArea()
{
    SDL_Rect r{};
    if (!InitVideo() || SDL_GetDisplayUsableBounds(0, &r) != 0) {
        return Rect{};
    }
    return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

WindowFrame SdlWindow::Frame() const
{
    WindowFrame shown;
    if (window && SDL_GetWindowBordersSize(window, &shown.top, &shown.left, &shown.bottom,
                                           &shown.right) == 0 &&
        (shown.top > 0 || shown.left > 0 || shown.bottom > 0 || shown.right > 0)) {
        return shown;
    }
    return askedFrame;
}

WindowMetrics SdlWindow::GetMetrics()
{
    // The window manager draws its frame outside the client area SDL sizes; the game leaves
    // room for it. A frame wider on one side counts as that wide on both.
    const WindowFrame f = Frame();
    const int32_t side = std::max(f.left, f.right);
    return WindowMetrics{side, f.bottom, std::max(f.top - f.bottom, 0)};
}

bool SdlWindow::CreateWindow(const char* title, int32_t x, int32_t y, int32_t outerWidth,
                             int32_t outerHeight)
{
    if (window || !InitVideo()) {
        return false;
    }
    const WindowMetrics m = GetMetrics();
    const int32_t clientWidth = outerWidth - 2 * m.frameWidth;
    const int32_t clientHeight = outerHeight - m.captionHeight - 2 * m.frameHeight;
    if (clientWidth <= 0 || clientHeight <= 0) {
        problem = "the display reports no area to place it in";
        return false;
    }
    window = SDL_CreateWindow(title ? title : "", x, y, clientWidth, clientHeight,
                              SDL_WINDOW_HIDDEN);
    destroyReported = false;
    hasWindowed = false;
    if (!window) {
        problem = SDL_GetError();
        return false;
    }
    // Asked now: the game sizes the window to fit with its frame before it first shows it.
    askedFrame = WindowFrame{};
    AskWindowFrame(window, &askedFrame);
    return true;
}

void SdlWindow::DestroyWindow()
{
    if (!window) {
        return;
    }
    // The renderer belongs to the window and must go first.
    if (graphics) {
        graphics->ReleaseDevice();
    }
    SDL_DestroyWindow(window);
    window = nullptr;
}

void SdlWindow::Show()
{
    if (window) {
        SDL_ShowWindow(window);
    }
}

void SdlWindow::HideSystemCursor()
{
    if (videoStarted) {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

void SdlWindow::SetStyle(WindowStyle style)
{
    if (!window) {
        return;
    }
    if (style == WindowStyle::Popup) {
        if (IsFullscreen()) {
            return;
        }
        // Without a window manager nobody honours the full-screen request: the window
        // covers the display by its own geometry too, and gets its old one back later.
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        SDL_Rect bounds{};
        const bool known = SDL_GetDisplayBounds(display, &bounds) == 0;
        if (known) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
            hasWindowed = true;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (known) {
            // Once full screen these only set the geometry SDL gives a re-created window
            // (the OpenGL renderer re-creates it); otherwise that one lands at the old place.
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        if (hasWindowed) {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
            hasWindowed = false;
        }
    }
}

bool SdlWindow::IsFullscreen() const
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::Place(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight)
{
    if (!window) {
        return;
    }
    const WindowMetrics m = GetMetrics();
    const int32_t clientWidth = outerWidth - 2 * m.frameWidth;
    const int32_t clientHeight = outerHeight - m.captionHeight - 2 * m.frameHeight;
    if (clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    if (IsFullscreen()) {
        // Where the window goes when it leaves full screen.
        windowed = Placement{x, y, clientWidth, clientHeight};
        hasWindowed = true;
        return;
    }
    SDL_SetWindowSize(window, clientWidth, clientHeight);
    // SDL places the client area, taking off the frame it knows of: the window manager then
    // puts the frame's corner at x, y. A window not yet shown is placed by that corner.
    WindowFrame known;
    SDL_GetWindowBordersSize(window, &known.top, &known.left, &known.bottom, &known.right);
    SDL_SetWindowPosition(window, x + known.left, y + known.top);
    // SDL keeps the new place as the one to make the window at again only once it has read
    // the move back; the OpenGL renderer re-creates the window, and would put it back where
    // it was first made. The events read stay queued for the next pump.
    SDL_PumpEvents();
}

void SdlWindow::GetClientSize(int32_t* width, int32_t* height)
{
    int w = 0;
    int h = 0;
    if (window) {
        SDL_GetWindowSize(window, &w, &h);
    }
    *width = w;
    *height = h;
}

std::vector<Message> SdlWindow::PumpMessages()
{
    std::vector<Message> messages;
    if (!videoStarted) {
        return messages;
    }
    auto destroy = [&] {
        if (!destroyReported) {
            destroyReported = true;
            messages.push_back(Message{MessageKind::Destroy, 0});
        }
    };
    // A hang-up ends the game as a close of the window does: saved.
    if (hungUp) {
        hungUp = 0;
        destroy();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            destroy();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                destroy();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                messages.push_back(Message{MessageKind::Activate, 1});
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                messages.push_back(Message{MessageKind::Activate, 0});
            } else if (SpoilsPicture(e.window.event)) {
                if (graphics) {
                    graphics->OnWindowExposed();
                }
                messages.push_back(Message{MessageKind::Repaint, 0});
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            if (graphics) {
                graphics->OnRenderReset();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            // The device reads SDL's state once a frame and keeps what happened in between.
            if (input) {
                input->OnEvent(e);
            }
            break;
        default:
            break;
        }
    }
    return messages;
}

}  // namespace platform
