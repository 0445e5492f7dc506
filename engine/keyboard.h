// The system keyboard, polled once per frame: reports key changes by DirectInput scan code
// through a plain callback and maps scan codes to the characters the game types with.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class InputDevice;
}

// A scan code and 1 pressed or 0 released.
using KeyCallback = void (*)(int scanCode, int pressed);

class Keyboard {
public:
    Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // 0, or -1 when the platform offers no input device.
    int Init();
    // 0, or -1 without a device.
    int Poll();

    // 0x80 while the key is down at this poll, also inside its callbacks, else 0; 0 for
    // codes above 255.
    int IsKeyDown(unsigned scanCode) const;
    // '.' for keys without a character and for codes above 255.
    char GetKeyChar(unsigned scanCode) const;
    // Toggled on or held; false without a device.
    bool IsCapsLockOn() const;

    void SetKeyCallback(KeyCallback callback) { keyCallback = callback; }

    bool IsUsable() const { return usable; }

private:
    static constexpr uint8_t kDown = 0x80;
    static constexpr unsigned kKeyCount = 256;

    void BuildCharTable();

    bool usable = false;
    platform::InputDevice* device = nullptr;
    std::array<uint8_t, kKeyCount> keyStates{};
    std::array<char, kKeyCount> charTable{};
    KeyCallback keyCallback = nullptr;
};
