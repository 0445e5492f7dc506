// The one top-level window, its geometry services and its messages.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/types.h"

namespace platform {

enum class WindowStyle {
    Captioned,  // caption, system menu and minimize box
    Popup,      // bare: covers the display
};

struct WindowMetrics {
    int32_t frameWidth = 0;     // dialog frame width
    int32_t frameHeight = 0;    // dialog frame height
    int32_t captionHeight = 0;
};

enum class MessageKind {
    Destroy,   // the window was closed
    Activate,  // value: 0 inactive, 1 active, 2 click-active
    Repaint,   // the window lost its picture (uncovered, resized): it must be drawn again
};

struct Message {
    MessageKind kind = MessageKind::Destroy;
    int32_t value = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The desktop work area and the frame metrics the window geometry is computed from.
    virtual Rect GetWorkArea() = 0;
    virtual WindowMetrics GetMetrics() = 0;

    // Creates the window hidden, with its outer rectangle; false when there is no display.
    virtual bool CreateWindow(const char* title, int32_t x, int32_t y, int32_t outerWidth,
                              int32_t outerHeight) = 0;
    virtual bool HasWindow() = 0;
    virtual void DestroyWindow() = 0;
    virtual void Show() = 0;
    virtual void HideSystemCursor() = 0;
    virtual void SetStyle(WindowStyle style) = 0;
    // Places the window by its outer rectangle.
    virtual void Place(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight) = 0;
    virtual void GetClientSize(int32_t* width, int32_t* height) = 0;

    // Takes every waiting event and returns the messages the game acts on, in order.
    virtual std::vector<Message> PumpMessages() = 0;
};

}  // namespace platform
