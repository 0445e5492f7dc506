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

// A property of 32-bit items of the type, up to length of them; null when the window has
// none such. The caller frees what it gets with XFree.
long* ReadProperty(Display* display, Window window, Atom name, Atom type, long length,
                   unsigned long* count)
{
    Atom found = None;
    int format = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    *count = 0;
    if (XGetWindowProperty(display, window, name, 0, length, False, type, &found, &format, count,
                           &after, &data) != Success) {
        return nullptr;
    }
    if (data && (found != type || format != 32)) {
        XFree(data);
        data = nullptr;
    }
    // Format 32 items come as longs.
    return reinterpret_cast<long*>(data);
}

// Whether the running window manager says it answers the atom; none running, none does.
bool Supports(Display* display, Atom wanted)
{
    unsigned long count = 0;
    long* atoms = ReadProperty(display, DefaultRootWindow(display),
                               XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096, &count);
    bool found = false;
    for (unsigned long i = 0; atoms && i < count && !found; ++i) {
        found = static_cast<Atom>(atoms[i]) == wanted;
    }
    if (atoms) {
        XFree(atoms);
    }
    return found;
}

// The window's _NET_FRAME_EXTENTS once its window manager has set them.
bool ReadExtents(Display* display, Window window, Atom extents, WindowFrame* frame)
{
    unsigned long count = 0;
    long* v = ReadProperty(display, window, extents, XA_CARDINAL, 4, &count);
    const bool read = v && count == 4;
    if (read) {
        // Left, right, top, bottom.
        *frame = WindowFrame{static_cast<int32_t>(v[2]), static_cast<int32_t>(v[0]),
                             static_cast<int32_t>(v[3]), static_cast<int32_t>(v[1])};
    }
    if (v) {
        XFree(v);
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
