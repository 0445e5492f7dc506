// The game's one window on SDL2: geometry services, styles and the event pump that turns
// closing (a hang-up of the terminal too), focus changes and a lost picture into the game's
// messages. Its outer rectangle holds the frame a window manager draws round it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/window_frame.h"
#include "engine/platform/window.h"

struct SDL_Window;

namespace platform {

class SdlGraphics;
class SdlInput;

class SdlWindow : public WindowSystem {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Rect GetWorkArea() override;
    WindowMetrics GetMetrics() override;
    bool CreateWindow(const char* title, int32_t x, int32_t y, int32_t outerWidth,
                      int32_t outerHeight) override;
    bool HasWindow() override { return window != nullptr; }
    void DestroyWindow() override;
    void Show() override;
    void HideSystemCursor() override;
    void SetStyle(WindowStyle style) override;
    void Place(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight) override;
    void GetClientSize(int32_t* width, int32_t* height) override;
    std::vector<Message> PumpMessages() override;

    // The device told about render resets; it must outlive the window or be detached.
    void SetGraphics(SdlGraphics* device) { graphics = device; }
    // The device shown the pumped mouse and keyboard events; it must outlive the window or
    // be detached.
    void SetInput(SdlInput* device) { input = device; }
    SDL_Window* GetSdlWindow() const { return window; }
    bool IsFullscreen() const;
    // Starts SDL video on first use; false when there is no display to open, SDL's drivers
    // that show nothing included unless SDL_VIDEODRIVER names them.
    bool InitVideo();
    // Why the video or the window could not be had, for the player; empty while nothing failed.
    const char* GetProblem() const { return problem.c_str(); }
    // Stops SDL video again when this window started it.
    void QuitVideo();

private:
    SDL_Window* window = nullptr;
    SdlGraphics* graphics = nullptr;
    SdlInput* input = nullptr;
    struct Placement {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // The frame SDL reports for the shown window, else the one its window manager said it
    // would draw before it was shown; none without a window manager.
    WindowFrame Frame() const;

    // Where the window was before it went full screen.
    Placement windowed;
    bool hasWindowed = false;
    // What the window manager said of the window's frame before it was first shown.
    WindowFrame askedFrame;
    bool videoStarted = false;
    bool videoFailed = false;
    std::string problem;
    // SDL reports one close twice (the window's close, then the quit of the last window).
    bool destroyReported = false;
    // This window's start of video made a hang-up end the game as a close does.
    bool catchesHangUp = false;
};

}  // namespace platform
