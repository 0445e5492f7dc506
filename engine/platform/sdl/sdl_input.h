// The mouse and keyboard as SDL keeps them: pointer in the game window's client pixels,
// button bits, and the key state in DirectInput scan codes.
#pragma once

#include <cstdint>

#include "engine/platform/input.h"

namespace platform {

class SdlWindow;

class SdlInput : public InputDevice {
public:
    // The window whose client area the pointer is measured in; it must outlive this.
    explicit SdlInput(SdlWindow* window) : window(window) {}

    void GetCursorPos(int32_t* x, int32_t* y) override;
    uint8_t GetMouseButtons() override;
    void GetKeyState(uint8_t keys[256]) override;
    // On while toggled on or while the key is held.
    bool IsCapsLockOn() override;

private:
    SdlWindow* window = nullptr;
};

}  // namespace platform
