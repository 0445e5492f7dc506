// No window: a test sets the work area and metrics, queues the window's messages and
// reads back where the game placed it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/window.h"

namespace platform {

class HeadlessWindow : public WindowSystem {
public:
    Rect GetWorkArea() override { return workArea; }
    WindowMetrics GetMetrics() override
    {
        return created || !frameOnceMade ? metrics : WindowMetrics{0, 0, 0};
    }
    bool CreateWindow(const char* windowTitle, int32_t px, int32_t py, int32_t outerWidth,
                      int32_t outerHeight) override;
    bool HasWindow() override { return created; }
    void DestroyWindow() override { created = false; }
    void Show() override { shown = true; }
    void HideSystemCursor() override { cursorHidden = true; }
    void SetStyle(WindowStyle s) override { style = s; }
    void Place(int32_t px, int32_t py, int32_t outerWidth, int32_t outerHeight) override;
    void GetClientSize(int32_t* width, int32_t* height) override;
    std::vector<Message> PumpMessages() override;

    void Post(Message m) { queued.push_back(m); }

    // Set by the test before the window is made.
    Rect workArea{0, 0, 1280, 1024};
    WindowMetrics metrics{3, 3, 23};
    // The frame is told only once the window is made, as a window manager tells it.
    bool frameOnceMade = false;
    // What a full-screen (popup) window covers, as a real one covers the display.
    int32_t displayWidth = 1024;
    int32_t displayHeight = 768;
    bool refuseCreate = false;

    // What the game did.
    bool created = false;
    bool shown = false;
    bool cursorHidden = false;
    WindowStyle style = WindowStyle::Captioned;
    std::string title;
    int32_t x = 0;
    int32_t y = 0;
    int32_t outerW = 0;
    int32_t outerH = 0;

private:
    std::vector<Message> queued;
};

}  // namespace platform
