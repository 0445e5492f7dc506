// Where the game's window goes: the largest 4:3 client area that fits the work area with the
// window's frame and caption round it, the whole window centred horizontally, 5 pixels below
// the work area's top.
#pragma once

#include <cstdint>

#include "engine/platform/window.h"

struct WindowGeometry {
    int32_t x = 0;
    int32_t y = 0;
    int32_t outerWidth = 0;
    int32_t outerHeight = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
};

WindowGeometry ComputeWindowGeometry(const platform::Rect& workArea,
                                     const platform::WindowMetrics& metrics);
