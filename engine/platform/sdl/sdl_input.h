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

    // Where the pointer was pressed when a press waits for the next read (see OnEvent), else
    // where it is.
    void GetCursorPos(int32_t* x, int32_t* y) override;
    // Each read shows the next state the buttons went through since the last read, however
    // short a press was, and the state SDL holds once there is none.
    uint8_t GetMouseButtons() override;
    // The keys read like the buttons.
    void GetKeyState(uint8_t keys[256]) override;
    // On while toggled on or while the key is held.
    bool IsCapsLockOn() override;

    // Every press, release and pointer move the window's pump takes from SDL. A button
    // pressed after the pointer moved since the last read waits for the next read: the game
    // judges a press where the previous read left the pointer, so a pointer that jumps onto
    // a button and presses at once must arrive there first.
    void OnEvent(const SDL_Event& event);

private:
    SdlWindow* window = nullptr;
    // By button number: 0 left, 1 right, 2 middle.
    InputChanges buttons;
    // By DirectInput scan code, the shift, control and alt keys as modifiers.
    InputChanges keys{0x2A, 0x36, 0x1D, 0x9D, 0x38, 0xB8};
    bool movedSinceRead = false;
    bool showPressPlace = false;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

}  // namespace platform
