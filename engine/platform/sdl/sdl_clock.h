// The real clock: SDL's millisecond tick count and sleep.
#pragma once

#include "engine/platform/clock.h"

namespace platform {

class SdlClock : public Clock {
public:
    uint32_t GetTicks() override;
    void Sleep(uint32_t ms) override;
};

}  // namespace platform
