// Holds presents to the display's refresh where the driver's vsync does not wait (software
// GL, virtual displays, some compositors): after a present that returned early in the frame
// period, it sleeps what is left of the period. A present that waited for the display ends
// at the period's end, as does a full frame: those sleep nothing, so the game's time step
// sees the real frame times and never a wait on top of the driver's.
#pragma once

#include <cstdint>

#include "engine/platform/clock.h"

namespace platform {

class FramePacer {
public:
    static constexpr int32_t kDefaultRefreshHz = 60;

    explicit FramePacer(Clock* frameClock) : clock(frameClock) {}

    // Refresh in Hz; 0 or less (unknown) paces at kDefaultRefreshHz.
    void SetRefreshRate(int32_t hz);
    int64_t GetPeriodMicroseconds() const { return periodUs; }

    // Call right after each present; returns the milliseconds slept.
    uint32_t AfterPresent();
    // The next present starts a new period (a new device, a pause).
    void Restart() { started = false; }

private:
    // Microseconds on a line that does not wrap with the 32-bit tick count.
    int64_t Now();

    Clock* clock = nullptr;
    int64_t periodUs = 1000000 / kDefaultRefreshHz;
    int64_t timelineUs = 0;
    uint32_t lastTicks = 0;
    bool haveTicks = false;
    bool started = false;
    // The ideal end of the current period: it carries the fraction of a millisecond the
    // clock cannot sleep, so the average rate is the refresh rate.
    int64_t periodEndUs = 0;
};

}  // namespace platform
