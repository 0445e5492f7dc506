// Small value types shared by the platform services.
#pragma once

#include <cstdint>

namespace platform {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

}  // namespace platform
