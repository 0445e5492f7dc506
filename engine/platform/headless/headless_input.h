// Scripted input: a test sets the pointer, the buttons and the keys before a frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/platform/input.h"

namespace platform {

class HeadlessInput : public InputDevice {
public:
    void GetCursorPos(int32_t* x, int32_t* y) override
    {
        *x = cursorX;
        *y = cursorY;
    }
    uint8_t GetMouseButtons() override { return buttons; }
    void GetKeyState(uint8_t out[256]) override
    {
        for (int i = 0; i < 256; ++i) {
            out[i] = keys[static_cast<size_t>(i)];
        }
    }
    bool IsCapsLockOn() override { return capsLock; }

    void SetKey(uint8_t scanCode, bool down) { keys[scanCode] = down ? 0x80 : 0; }

    int32_t cursorX = 0;
    int32_t cursorY = 0;
    uint8_t buttons = 0;
    std::array<uint8_t, 256> keys{};
    bool capsLock = false;
};

}  // namespace platform
