// A picture file of the built data read back and decoded, as the tests of the data tools
// look at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"

namespace fixtures {

inline platform::Image DecodePicture(const std::string& path)
{
    std::vector<uint8_t> bytes;
    platform::Image image;
    EXPECT_TRUE(ReadAssetFile(path.c_str(), &bytes)) << path;
    EXPECT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image)) << path;
    return image;
}

// 0xAARRGGBB at (x, y), which must lie inside the picture.
inline uint32_t PixelAt(const platform::Image& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

}  // namespace fixtures
