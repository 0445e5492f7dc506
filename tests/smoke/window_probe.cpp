// Starts the game binary under the running X server, finds its window by title, checks
// the window's geometry, closes it as a window manager would and waits for the exit code.
//
// usage: velmora_window_probe <game> <working-folder> <fullscreen|windowed|framed> [seconds]
// "framed": windowed under a window manager that draws a frame round the window.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/window_geometry.h"

namespace {

// Windows come and go while the tree is walked; a vanished one is simply skipped.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

Window FindByName(Display* d, Window w, const char* name)
{
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        bool match = std::strcmp(title, name) == 0;
        XFree(title);
        if (match) {
            return w;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = FindByName(d, children[i], name);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

bool Geometry(Display* d, Window w, Box* box)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) {
        return false;
    }
    Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &box->x, &box->y, &child);
    box->w = a.width;
    box->h = a.height;
    return true;
}

// The frame the window manager drew round the window: left, right, top, bottom.
bool FrameExtents(Display* d, Window w, long extents[4])
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(d, w, name, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success) {
        return false;
    }
    const bool read = data && format == 32 && count == 4;
    if (read) {
        std::memcpy(extents, data, 4 * sizeof(long));
    }
    if (data) {
        XFree(data);
    }
    return read;
}

void SendClose(Display* d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// The exit status, or -1 when the process has not ended within the time.
int WaitFor(pid_t pid, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s <game> <working-folder> <fullscreen|windowed|framed> [seconds]\n",
                     argv[0]);
        return 2;
    }
    const bool fullscreen = std::strcmp(argv[3], "fullscreen") == 0;
    const bool framed = std::strcmp(argv[3], "framed") == 0;
    const double seconds = argc > 4 ? std::atof(argv[4]) : 20.0;

    // The server may still be coming up.
    Display* d = nullptr;
    for (int attempt = 0; attempt < 50 && !d; ++attempt) {
        d = XOpenDisplay(nullptr);
        if (!d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!d) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const int screenW = DisplayWidth(d, DefaultScreen(d));
    const int screenH = DisplayHeight(d, DefaultScreen(d));

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[2]) != 0) {
            _exit(127);
        }
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }

    // The window appears once the game has built itself.
    Window w = 0;
    Box box;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool seen = false;
    while (std::chrono::steady_clock::now() < end) {
        w = FindByName(d, DefaultRootWindow(d), "Velmora");
        if (w && Geometry(d, w, &box)) {
            // Let a full-screen switch settle before reading the geometry.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Geometry(d, w, &box);
            seen = true;
            break;
        }
        if (WaitFor(pid, 0.05) >= 0) {
            std::fprintf(stderr, "the game ended before showing its window\n");
            return 1;
        }
    }
    if (!seen) {
        std::fprintf(stderr, "no window titled Velmora\n");
        kill(pid, SIGKILL);
        WaitFor(pid, 5);
        return 1;
    }

    Box want;
    bool fits = true;
    if (fullscreen) {
        want = {0, 0, screenW, screenH};
    } else if (framed) {
        long f[4] = {};
        if (!FrameExtents(d, w, f) || f[2] == 0) {
            std::fprintf(stderr, "no frame round the window\n");
            fits = false;
        }
        const platform::WindowMetrics m{static_cast<int32_t>(std::max(f[0], f[1])),
                                        static_cast<int32_t>(f[3]),
                                        static_cast<int32_t>(std::max(f[2] - f[3], 0L))};
        WindowGeometry g = ComputeWindowGeometry({0, 0, screenW, screenH}, m);
        want = {g.x + static_cast<int>(f[0]), g.y + static_cast<int>(f[2]), g.clientWidth,
                g.clientHeight};
        // The window and its frame, whole on the screen.
        fits = fits && box.x - f[0] >= 0 && box.y - f[2] >= 0 && box.x + box.w + f[1] <= screenW &&
               box.y + box.h + f[3] <= screenH;
        std::printf("frame left %ld right %ld top %ld bottom %ld%s\n", f[0], f[1], f[2], f[3],
                    fits ? "" : ": the window does not fit the screen");
    } else {
        // No window manager: the work area is the screen and the frame adds nothing.
        WindowGeometry g = ComputeWindowGeometry({0, 0, screenW, screenH}, {0, 0, 0});
        want = {g.x, g.y, g.clientWidth, g.clientHeight};
    }
    std::printf("window at %d,%d size %dx%d (expected %d,%d %dx%d)\n", box.x, box.y, box.w, box.h,
                want.x, want.y, want.w, want.h);
    bool placed = fits && box.x == want.x && box.y == want.y && box.w == want.w && box.h == want.h;

    auto closedAt = std::chrono::steady_clock::now();
    SendClose(d, w);
    int code = WaitFor(pid, 10.0);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - closedAt).count();
    XCloseDisplay(d);
    if (code < 0) {
        std::fprintf(stderr, "the game did not end after its window was closed\n");
        kill(pid, SIGKILL);
        WaitFor(pid, 5);
        return 1;
    }
    std::printf("exit code %d after %.2f s\n", code, took);
    return placed && code == 0 ? 0 : 1;
}
