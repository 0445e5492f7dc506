// The level manager's interface sounds, played by number. Wrong clicks and travel each have
// three copies so that quick repeats overlap instead of cutting each other off.
#pragma once

#include <cstdint>

enum class CommonSound : int32_t {
    WrongClick = 1,  // and its copies 2, 3
    Travel = 4,      // and its copies 5, 6
    Investigate = 7,
    WindowOpen = 8,
    WindowClose = 9,
    ItemCollect = 10,
    ItemWrongDrop = 11,
    ItemPlace = 12,
};
