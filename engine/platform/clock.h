// Millisecond tick count and sleeping.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start; wraps like a 32-bit tick count.
    virtual uint32_t GetTicks() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

}  // namespace platform
