// Polled mouse and keyboard state.
#pragma once

#include <cstdint>

namespace platform {

enum MouseButton : uint8_t {
    kMouseLeft = 1,
    kMouseRight = 2,
    kMouseMiddle = 4,
};

class InputDevice {
public:
    virtual ~InputDevice() = default;
    // Pointer position in window client pixels.
    virtual void GetCursorPos(int32_t* x, int32_t* y) = 0;
    // MouseButton bits.
    virtual uint8_t GetMouseButtons() = 0;
    // 256 entries indexed by DirectInput scan code; 0x80 marks a key held down.
    virtual void GetKeyState(uint8_t keys[256]) = 0;
    virtual bool IsCapsLockOn() = 0;
};

}  // namespace platform
