// What one frame of a 1024 x 768 sprite sheet shows as the game cuts it: the strongest alpha
// along the frame's rim, and the box its ink fills inside.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/image.h"
#include "engine/sprite_sheet.h"
#include "tests/support/decoded_picture.h"

namespace fixtures {

struct FrameInk {
    uint32_t rim = 0;
    // Where the frame starts on the sheet.
    int x0 = 0;
    int y0 = 0;
    // The ink inside the rim; empty when none.
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Shows() const { return right >= left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

inline FrameInk LookAtFrame(const platform::Image& sheet, int n, int frameSize)
{
    float u = 0, v = 0, du = 0, dv = 0;
    GetSheetCellUV(n, &u, &v, &du, &dv, frameSize);
    // The texels the frame's quad spans, as linear filtering reads them.
    const int x0 = static_cast<int>(std::lround(u * sheet.width));
    const int y0 = static_cast<int>(std::lround(v * sheet.height));
    const int x1 = static_cast<int>(std::lround((u + du) * sheet.width)) - 1;
    const int y1 = static_cast<int>(std::lround((v + dv) * sheet.height)) - 1;
    FrameInk ink;
    ink.x0 = x0;
    ink.y0 = y0;
    ink.left = x1;
    ink.top = y1;
    ink.right = x0 - 1;
    ink.bottom = y0 - 1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint32_t alpha = PixelAt(sheet, x, y) >> 24;
            if (x == x0 || x == x1 || y == y0 || y == y1) {
                ink.rim = std::max(ink.rim, alpha);
            } else if (alpha > 0) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

}  // namespace fixtures
