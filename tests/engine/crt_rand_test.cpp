/*
 * Pins the first ten values CrtRand gives after seeding with 1, and that reseeding restarts them.
 */
#include "engine/crt_rand.h"

#include <gtest/gtest.h>

TEST(CrtRand, ReproducesTheRunTimeSequenceFromStateOne)
{
    CrtSrand(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t e : expected) {
        EXPECT_EQ(CrtRand(), e);
    }
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
}
