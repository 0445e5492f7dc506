// The system mouse, polled once per frame: reports moves in logical pixels and button
// changes through plain callbacks, and tells the pointer position to everyone else.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class InputDevice;
}

// Movement in logical pixels.
using MouseMoveCallback = void (*)(int dx, int dy);
// 1 pressed, 0 released.
using MouseButtonCallback = void (*)(int pressed);

class Mouse {
public:
    Mouse(bool fullscreen, bool widescreen);
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // 0, or -1 when the platform offers no input device.
    int Init();
    // 0, or -1 without a device.
    int Poll();

    // The position of the last completed poll in logical pixels, unclamped.
    int GetX() const { return x; }
    int GetY() const { return y; }

    void SetMoveCallback(MouseMoveCallback callback) { moveCallback = callback; }
    void SetLeftButtonCallback(MouseButtonCallback callback) { leftButtonCallback = callback; }
    void SetRightButtonCallback(MouseButtonCallback callback) { rightButtonCallback = callback; }

    void SetDisplayMode(bool fullscreenMode, bool widescreenMode);
    void SetScale(float value) { scale = value; }
    void SetOffset(int offsetXValue, int offsetYValue);
    void SetWindowSize(int width, int height);
    // The device shows its back buffer stretched over the window's whole client area, so a
    // pointer in client pixels is first taken to back-buffer pixels, where the scale and
    // offsets hold. Any size not above 0 means no stretch.
    void SetStretch(int backBufferWidth, int backBufferHeight, int clientWidth,
                    int clientHeight);

    bool IsUsable() const { return usable; }

private:
    static constexpr uint8_t kDown = 0x80;

    int ToLogical(float pixels) const;
    // Client pixels along one axis to back-buffer pixels.
    static double Unstretch(int32_t client, int backBufferSize, int clientSize);
    static void ReportButton(MouseButtonCallback callback, uint8_t oldByte, uint8_t newByte);

    bool usable = false;
    bool fullscreen = false;
    bool widescreen = false;
    float scale = 1.0f;
    int offsetX = 0;
    int offsetY = 0;
    platform::InputDevice* device = nullptr;
    int x = 0;
    int y = 0;
    // Bit 7 set = down: 0 left, 1 right, 2 middle.
    std::array<uint8_t, 8> buttons{};
    MouseMoveCallback moveCallback = nullptr;
    MouseButtonCallback leftButtonCallback = nullptr;
    MouseButtonCallback rightButtonCallback = nullptr;
    // No operation sets it: the game has no use for the middle button.
    MouseButtonCallback middleButtonCallback = nullptr;
    int windowWidth = 0;
    int windowHeight = 0;
    int stretchBackBufferWidth = 0;
    int stretchBackBufferHeight = 0;
    int stretchClientWidth = 0;
    int stretchClientHeight = 0;
};
