// The mouse and keyboard as SDL keeps them: pointer in the game window's client pixels,
// button bits, and the key state in DirectInput scan codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/platform/input.h"

union SDL_Event;

namespace platform {

class SdlWindow;

class SdlInput : public InputDevice {
public:
    // The window whose client area the pointer is measured in; it must outlive this.
    explicit SdlInput(SdlWindow* window) : window(window) {}

    void GetCursorPos(int32_t* x, int32_t* y) override;
    // Each read shows the next state a button went through since the last read, however
    // short a press was, and the state SDL holds once there is none.
    uint8_t GetMouseButtons() override;
    // Each key read like the buttons.
    void GetKeyState(uint8_t keys[256]) override;
    // On while toggled on or while the key is held.
    bool IsCapsLockOn() override;

    // Every press and release the window's pump takes from SDL.
    void OnEvent(const SDL_Event& event);

private:
    // The states a key or button went through since its last read: they alternate, so the
    // count of changes tells them. A key tapped more often than this between two reads
    // loses the surplus taps, and its read falls back on SDL's state.
    struct Changes {
        static constexpr uint8_t kCapacity = 8;
        bool lastRead = false;
        uint8_t pending = 0;

        void Note(bool down);
        bool Read(bool held);
    };

    static constexpr size_t kButtonCount = 3;

    SdlWindow* window = nullptr;
    std::array<Changes, kButtonCount> buttons{};
    std::array<Changes, 256> keys{};
};

}  // namespace platform
