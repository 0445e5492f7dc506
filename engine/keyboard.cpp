#include "engine/keyboard.h"

#include <cstddef>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"

Keyboard::Keyboard()
{
    BuildCharTable();
    usable = Init() == 0;
}

void Keyboard::BuildCharTable()
{
    charTable.fill('.');
    // Lower case only: names get their capitals from Shift and Caps Lock themselves.
    const auto place = [this](unsigned first, const char* chars) {
        for (unsigned i = 0; chars[i] != '\0'; ++i) {
            charTable[first + i] = chars[i];
        }
    };
    place(2, "1234567890");
    place(16, "qwertyuiop");
    place(30, "asdfghjkl");
    place(44, "zxcvbnm");
    place(57, " ");
}

int Keyboard::Init()
{
    device = platform::Get().input;
    if (!device) {
        return -1;
    }
    // No callback is set yet: keys held at start-up are recorded, not reported.
    Poll();
    return 0;
}

int Keyboard::Poll()
{
    if (!device) {
        return -1;
    }
    const std::array<uint8_t, kKeyCount> previous = keyStates;
    device->GetKeyState(keyStates.data());
    // Stored before reporting, so that a letter pressed in the same frame as Shift sees
    // Shift down. Ascending scan codes.
    for (unsigned code = 0; code < kKeyCount; ++code) {
        if (((keyStates[code] ^ previous[code]) & kDown) != 0 && keyCallback) {
            keyCallback(static_cast<int>(code), (keyStates[code] & kDown) != 0 ? 1 : 0);
        }
    }
    return 0;
}

int Keyboard::IsKeyDown(unsigned scanCode) const
{
    if (scanCode >= kKeyCount) {
        return 0;
    }
    return keyStates[scanCode] & kDown;
}

char Keyboard::GetKeyChar(unsigned scanCode) const
{
    if (scanCode >= kKeyCount) {
        return '.';
    }
    return charTable[scanCode];
}

bool Keyboard::IsCapsLockOn() const
{
    return device && device->IsCapsLockOn();
}
