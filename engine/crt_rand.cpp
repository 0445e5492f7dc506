/*
 * Steps one shared 32-bit state per draw and returns its bits 16 to 30.
 */
#include "engine/crt_rand.h"

namespace {
uint32_t randState = 1;
}

int32_t CrtRand()
{
    randState = randState * 214013u + 2531011u;
    return static_cast<int32_t>((randState >> 16) & 0x7FFFu);
}

void CrtSrand(uint32_t seed)
{
    randState = seed;
}
