// The captain's safe's keypad as a player presses it: each key in its middle.
#pragma once

#include "puzzles/captain_safe.h"
#include "tests/harness/game_harness.h"

namespace safe_keypad {

// Keys 1 to 9 in rows of three, then the zero and Enter keys on the row below.
inline void PressKey(GameHarness& harness, int key)
{
    const int row = (key - 1) / 3;
    const int column = (key - 1) % 3;
    harness.ClickAt(CaptainSafe::kLeft + CaptainSafe::kKeyWidth * column + 46.0f,
                    CaptainSafe::kTop + CaptainSafe::kKeyHeight * row + 47.0f);
}

inline void Type(GameHarness& harness, const char* digits)
{
    for (const char* d = digits; *d; ++d) {
        PressKey(harness, *d == '0' ? CaptainSafe::kZeroKey : *d - '0');
    }
}

}  // namespace safe_keypad
