/*
 * Hands each libFuzzer input to the scene file round trip.
 */
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SceneFile(data, size);
    return 0;
}
