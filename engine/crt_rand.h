// The one random generator of the game: the C run-time's rand, never seeded,
// so every run draws the same sequence.
#pragma once

#include <cstdint>

constexpr int32_t kCrtRandMax = 0x7FFF;

int32_t CrtRand();
void CrtSrand(uint32_t seed);
