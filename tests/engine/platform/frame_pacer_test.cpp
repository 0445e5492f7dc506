#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/headless/headless_clock.h"

namespace {

using platform::FramePacer;
using platform::HeadlessClock;

class FramePacerTest : public ::testing::Test {
protected:
    // The game's work, then a present that returns after presentMs without waiting.
    uint32_t Frame(uint32_t workMs, uint32_t presentMs)
    {
        clock.Advance(workMs + presentMs);
        return pacer.AfterPresent();
    }

    // The game's work, then a present that waits for the next refresh of the display.
    uint32_t WaitingFrame(uint32_t workMs, double displayPeriodMs)
    {
        clock.Advance(workMs);
        const double now = static_cast<double>(clock.GetTicks() - firstTick);
        const double refresh = (std::floor(now / displayPeriodMs) + 1.0) * displayPeriodMs;
        clock.Set(firstTick + static_cast<uint32_t>(std::ceil(refresh)));
        return pacer.AfterPresent();
    }

    HeadlessClock clock;
    FramePacer pacer{&clock};
    uint32_t firstTick = 1;
};

TEST_F(FramePacerTest, PresentsThatReturnEarlyArePacedToTheRefreshRate)
{
    struct Case {
        int32_t hz;
        double periodMs;
        uint32_t workMs;
        uint32_t presentMs;
        uint32_t startTick;
    };
    const std::vector<Case> cases = {
        {60, 1000.0 / 60, 2, 0, 1},
        {60, 1000.0 / 60, 0, 0, 1},
        // A software rasteriser draws in the present: slow, but no wait for the display.
        {60, 1000.0 / 60, 5, 6, 1},
        // Unknown refresh.
        {0, 1000.0 / 60, 2, 1, 1},
        {75, 1000.0 / 75, 3, 1, 1},
        {144, 1000.0 / 144, 1, 1, 1},
        {30, 1000.0 / 30, 10, 2, 1},
        // The tick count wraps during the run.
        {60, 1000.0 / 60, 2, 1, 0xFFFFFE00u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz, work " << c.workMs << " ms, present "
                                          << c.presentMs << " ms");
        clock.Set(c.startTick);
        pacer = FramePacer(&clock);
        pacer.SetRefreshRate(c.hz);
        EXPECT_EQ(Frame(c.workMs, c.presentMs), 0u);
        const uint32_t start = clock.GetTicks();
        uint32_t last = start;
        const int frames = 240;
        for (int i = 0; i < frames; ++i) {
            EXPECT_GT(Frame(c.workMs, c.presentMs), 0u);
            // Each frame lands within a tick of its period.
            const double interval = static_cast<double>(clock.GetTicks() - last);
            EXPECT_GE(interval, c.periodMs - 1.0);
            EXPECT_LE(interval, c.periodMs + 1.0);
            last = clock.GetTicks();
        }
        // The fraction of a tick is carried: no drift over the run beyond the last tick.
        EXPECT_NEAR(static_cast<double>(clock.GetTicks() - start), frames * c.periodMs, 1.5);
    }
}

TEST_F(FramePacerTest, PresentsThatWaitForTheDisplaySleepNothing)
{
    struct Case {
        int32_t reportedHz;
        double displayPeriodMs;
        uint32_t workMs;
    };
    const std::vector<Case> cases = {
        {60, 1000.0 / 60, 1},
        {60, 1000.0 / 60, 8},
        {60, 1000.0 / 60, 15},
        // Displays a little off the whole number of hertz they report.
        {60, 1000.0 / 59.94, 4},
        {60, 1000.0 / 60.3, 4},
        {60, 1000.0 / 60.3, 15},
        {144, 1000.0 / 144, 1},
        {144, 1000.0 / 144, 5},
        {0, 1000.0 / 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reported " << c.reportedHz << " Hz, refresh every "
                                          << c.displayPeriodMs << " ms, work " << c.workMs);
        clock.Set(firstTick);
        pacer = FramePacer(&clock);
        pacer.SetRefreshRate(c.reportedHz);
        const uint32_t sleptBefore = clock.TotalSlept();
        const int frames = 600;
        for (int i = 0; i < frames; ++i) {
            WaitingFrame(c.workMs, c.displayPeriodMs);
        }
        EXPECT_EQ(clock.TotalSlept(), sleptBefore);
        // No refresh was missed.
        EXPECT_NEAR(static_cast<double>(clock.GetTicks() - firstTick),
                    frames * c.displayPeriodMs, c.displayPeriodMs + 1.0);
    }
}

TEST_F(FramePacerTest, ALateFrameStartsANewPeriodWithoutCatchingUp)
{
    pacer.SetRefreshRate(60);
    for (int i = 0; i < 10; ++i) {
        Frame(2, 1);
    }
    EXPECT_EQ(Frame(40, 1), 0u);
    // Paced from the late frame's end: the next frames still take a whole period each.
    for (int i = 0; i < 5; ++i) {
        const uint32_t before = clock.GetTicks();
        EXPECT_GE(Frame(2, 1), 12u);
        EXPECT_GE(clock.GetTicks() - before, 16u);
    }
    // A frame that fills its period sleeps nothing either.
    EXPECT_EQ(Frame(15, 1), 0u);
}

}  // namespace
