// Writing pictures and asset files: PNG and JPEG encoded from pixels, stored plain or scrambled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Pixels are uint32 0xAARRGGBB, row-major.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels);
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint32_t>& pixels,
                                int quality = 95);

// Writes the bytes to path, creating the folders on the way.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The same, with the first tenth scrambled as the game's assets are.
bool WriteAsset(const std::string& path, std::vector<uint8_t> bytes, bool scrambled = true);

}  // namespace tools
