// Pictures for the benchmarks: deterministic, with the gradients and grain of painted art,
// so that the encoders and decoders do realistic work.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

// uint32 0xAARRGGBB, row-major; alpha varies where withAlpha is set.
std::vector<uint32_t> PaintedPicture(int width, int height, bool withAlpha, uint32_t seed);

}  // namespace bench
