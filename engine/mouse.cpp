#include "engine/mouse.h"

#include <cmath>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace {

// The largest floats that still convert to an int32 without overflow.
constexpr float kMaxLogical = 2147483520.0f;
constexpr float kMinLogical = -2147483648.0f;

}  // namespace

Mouse::Mouse(bool fullscreen, bool widescreen) : fullscreen(fullscreen), widescreen(widescreen)
{
    usable = Init() == 0;
}

int Mouse::Init()
{
    device = platform::Get().input;
    if (!device) {
        return -1;
    }
    // No callback is set yet, so this only records what is held at start-up.
    Poll();
    return 0;
}

void Mouse::SetDisplayMode(bool fullscreenMode, bool widescreenMode)
{
    fullscreen = fullscreenMode;
    widescreen = widescreenMode;
}

void Mouse::SetOffset(int offsetXValue, int offsetYValue)
{
    offsetX = offsetXValue;
    offsetY = offsetYValue;
}

void Mouse::SetWindowSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

void Mouse::SetStretch(int backBufferWidth, int backBufferHeight, int clientWidth,
                       int clientHeight)
{
    stretchBackBufferWidth = backBufferWidth;
    stretchBackBufferHeight = backBufferHeight;
    stretchClientWidth = clientWidth;
    stretchClientHeight = clientHeight;
}

double Mouse::Unstretch(int32_t client, int backBufferSize, int clientSize)
{
    // In double, so that a client pixel whose back-buffer position is whole stays whole.
    if (backBufferSize <= 0 || clientSize <= 0) {
        return client;
    }
    return static_cast<double>(client) * backBufferSize / clientSize;
}

int Mouse::ToLogical(float pixels) const
{
    // A renderer without a client area reports scale 0; dividing by it would send the
    // pointer to infinity, so such a scale counts as 1.
    const float s = (scale > 0.0f && std::isfinite(scale)) ? scale : 1.0f;
    const float v = pixels / s;
    if (v >= kMaxLogical) {
        return static_cast<int>(kMaxLogical);
    }
    if (v <= kMinLogical) {
        return static_cast<int>(kMinLogical);
    }
    return static_cast<int>(v);
}

void Mouse::ReportButton(MouseButtonCallback callback, uint8_t oldByte, uint8_t newByte)
{
    if (callback && ((oldByte ^ newByte) & kDown) != 0) {
        callback((newByte & kDown) != 0 ? 1 : 0);
    }
}

int Mouse::Poll()
{
    if (!device) {
        return -1;
    }
    std::array<uint8_t, 8> state{};
    const uint8_t bits = device->GetMouseButtons();
    state[0] = (bits & platform::kMouseLeft) ? kDown : 0;
    state[1] = (bits & platform::kMouseRight) ? kDown : 0;
    state[2] = (bits & platform::kMouseMiddle) ? kDown : 0;

    int32_t cx = 0;
    int32_t cy = 0;
    device->GetCursorPos(&cx, &cy);
    // The device measures in client pixels, so windowed play needs no frame correction;
    // in full screen the logical screen starts at the renderer's offsets.
    const double bx = Unstretch(cx, stretchBackBufferWidth, stretchClientWidth);
    const double by = Unstretch(cy, stretchBackBufferHeight, stretchClientHeight);
    const float px = static_cast<float>(fullscreen ? bx - offsetX : bx);
    const float py = static_cast<float>(fullscreen ? by - offsetY : by);
    const int newX = ToLogical(px);
    const int newY = ToLogical(py);

    // The state is stored only after every callback, so handlers reading GetX and GetY
    // during this poll see the previous poll's position.
    if (moveCallback && (newX != x || newY != y)) {
        moveCallback(newX - x, newY - y);
    }
    ReportButton(leftButtonCallback, buttons[0], state[0]);
    ReportButton(rightButtonCallback, buttons[1], state[1]);
    ReportButton(middleButtonCallback, buttons[2], state[2]);

    x = newX;
    y = newY;
    buttons = state;
    return 0;
}
