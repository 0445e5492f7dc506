// Virtual milliseconds: time moves only when a test advances it or the game sleeps.
#pragma once

#include "engine/platform/clock.h"

namespace platform {

class HeadlessClock : public Clock {
public:
    // Starts at 1: a tick of 0 means "no frame yet" to the game loop.
    uint32_t GetTicks() override { return now; }
    void Sleep(uint32_t ms) override
    {
        now += ms;
        slept += ms;
    }
    void Advance(uint32_t ms) { now += ms; }
    void Set(uint32_t ms) { now = ms; }
    uint32_t TotalSlept() const { return slept; }

private:
    uint32_t now = 1;
    uint32_t slept = 0;
};

}  // namespace platform
