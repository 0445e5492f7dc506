// The plain decoders the benchmarks measure ours against: libpng's simplified API and
// libjpeg-turbo scanlines, both straight to BGRA, with nothing of the game around them.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

bool PlainPng(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* out);
bool PlainJpeg(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* out);

}  // namespace bench
