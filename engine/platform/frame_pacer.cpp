#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int64_t kMicrosecondsPerMs = 1000;
constexpr int64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

void FramePacer::SetRefreshRate(int32_t hz)
{
    periodUs = kMicrosecondsPerSecond / (hz > 0 ? hz : kDefaultRefreshHz);
}

int64_t FramePacer::Now()
{
    const uint32_t ticks = clock->GetTicks();
    if (haveTicks) {
        timelineUs += static_cast<int64_t>(static_cast<uint32_t>(ticks - lastTicks)) *
                      kMicrosecondsPerMs;
    }
    lastTicks = ticks;
    haveTicks = true;
    return timelineUs;
}

uint32_t FramePacer::AfterPresent()
{
    const int64_t now = Now();
    // Within an eighth of a period of its end, the frame is full (or the present waited for
    // the display): a new period starts here, and a late frame brings no run of unpaced
    // frames to catch up. The slack also absorbs a refresh rate a little off the real one.
    const int64_t slackUs = std::max(periodUs / 8, kMicrosecondsPerMs);
    if (!started || now + slackUs >= periodEndUs) {
        started = true;
        periodEndUs = now + periodUs;
        return 0;
    }
    const uint32_t ms = static_cast<uint32_t>((periodEndUs - now) / kMicrosecondsPerMs);
    clock->Sleep(ms);
    periodEndUs += periodUs;
    return ms;
}

}  // namespace platform
