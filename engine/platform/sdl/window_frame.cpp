#include "engine/platform/sdl/window_frame.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// How long a window manager is given to answer; it answers in a few milliseconds.
constexpr auto kAnswerTime = std::chrono::milliseconds(250);

// Whether the running window manager says it answers the atom; none running, none does.
bool Supports(Display* display, Atom wanted)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &data) != Success) {
        return false;
    }
    bool found = false;
    if (data && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    if (data) {
        XFree(data);
    }
    return found;
}

// The window's _NET_FRAME_EXTENTS once its window manager has set them.
bool ReadExtents(Display* display, Window window, Atom extents, WindowFrame* frame)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success) {
        return false;
    }
    const bool read = data && type == XA_CARDINAL && format == 32 && count == 4;
    if (read) {
        // Format 32 properties come as longs: left, right, top, bottom.
        const long* v = reinterpret_cast<const long*>(data);
        *frame = WindowFrame{static_cast<int32_t>(v[2]), static_cast<int32_t>(v[0]),
                             static_cast<int32_t>(v[3]), static_cast<int32_t>(v[1])};
    }
    if (data) {
        XFree(data);
    }
    return read;
}

}  // namespace

bool AskWindowFrame(SDL_Window* window, WindowFrame* frame)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (!Supports(display, request)) {
        return false;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
    const auto giveUp = std::chrono::steady_clock::now() + kAnswerTime;
    while (!ReadExtents(display, xwindow, extents, frame)) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace platform
