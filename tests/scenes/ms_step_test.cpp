#include "scenes/ms_step.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(MsStepTest, WholeMillisecondFramesGiveTheirOwnLengthBack)
{
    // Every frame length the clamped game clock can produce, computed as the game does.
    for (int ms = 0; ms <= 100; ++ms) {
        const float dt = static_cast<float>(ms) / 16.6f;
        EXPECT_EQ(MsStep(dt), ms) << ms << " ms";
    }
}

TEST(MsStepTest, FractionsTruncateAndBadFactorsGiveNothing)
{
    struct Case {
        float dt;
        int32_t ms;
    };
    const Case cases[] = {
        {1.0f, 16},  // 16.6 ms
        {0.5f, 8},   // 8.3 ms
        {2.0f, 33},  // 33.2 ms
        {-1.0f, 0},
        {std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1.0e30f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MsStep(c.dt), c.ms) << c.dt;
    }
}
