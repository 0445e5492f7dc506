// The mouse and keyboard as SDL keeps them: pointer in the game window's client pixels,
// button bits, and the key state in DirectInput scan codes.
#pragma once

#include <cstdint>

#include "engine/platform/input.h"
#include "engine/platform/sdl/input_changes.h"

union SDL_Event;

namespace platform {

class SdlWindow;

class SdlInput : public InputDevice {
public:
    // The window whose client area the pointer is measured in; it must outlive this.
    explicit SdlInput(SdlWindow* window) : window(window) {}

    void GetCursorPos(int32_t* x, int32_t* y) override;
    // Each read shows the next state the buttons went through since the last read, however
    // short a press was, and the state SDL holds once there is none.
    uint8_t GetMouseButtons() override;
    // The keys read like the buttons.
    void GetKeyState(uint8_t keys[256]) override;
    // On while toggled on or while the key is held.
    bool IsCapsLockOn() override;

    // Every press and release the window's pump takes from SDL.
    void OnEvent(const SDL_Event& event);

private:
    SdlWindow* window = nullptr;
    // By button number: 0 left, 1 right, 2 middle.
    InputChanges buttons;
    // By DirectInput scan code, the shift, control and alt keys as modifiers.
    InputChanges keys{0x2A, 0x36, 0x1D, 0x9D, 0x38, 0xB8};
};

}  // namespace platform
