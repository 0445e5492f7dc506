// Decoding PNG and JPEG pictures held in memory into 32-bit ARGB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Opaque magenta: the colour key, decoded as fully transparent.
constexpr uint32_t kColorKey = 0xFFFF00FFu;

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // uint32 0xAARRGGBB, row-major
};

// False for anything that is not a complete PNG or JPEG; out is then empty.
bool DecodeImage(const uint8_t* data, size_t size, Image* out);

}  // namespace platform
