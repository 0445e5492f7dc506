// Comparing 0xAARRGGBB pixels read back from a device.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

namespace fixtures {

inline int Channel(uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFFu);
}

// Colour channels only: the window's alpha is whatever the framebuffer keeps.
inline ::testing::AssertionResult SameColor(uint32_t actual, uint32_t expected, int tolerance = 0)
{
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fixtures
