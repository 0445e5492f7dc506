// A part of a picture as the renderer shows it over a quad of whole pixels: each pixel's
// centre maps into the part and reads the four texels round it, blended as linear filtering
// blends them, the picture's edges repeated beyond it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/image.h"
#include "tests/support/decoded_picture.h"

namespace fixtures {

// The picture's colour at (tx, ty) in texels, 0xAARRGGBB, straight alpha as stored.
inline uint32_t SampleLinear(const platform::Image& picture, float tx, float ty)
{
    const float fx = tx - 0.5f;
    const float fy = ty - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float wx = fx - static_cast<float>(x0);
    const float wy = fy - static_cast<float>(y0);
    const auto texel = [&picture](int x, int y) {
        return PixelAt(picture, std::clamp(x, 0, picture.width - 1),
                       std::clamp(y, 0, picture.height - 1));
    };
    const uint32_t corners[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                 texel(x0 + 1, y0 + 1)};
    const float weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        float c = 0.0f;
        for (int i = 0; i < 4; ++i) {
            c += weights[i] * static_cast<float>((corners[i] >> shift) & 0xFFu);
        }
        out |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

// The part (u0, v0)-(u1, v1), in fractions of the picture, drawn over w x h pixels.
inline platform::Image SampleQuad(const platform::Image& picture, float u0, float v0, float u1,
                                  float v1, int w, int h)
{
    platform::Image out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const float tx0 = u0 * static_cast<float>(picture.width);
    const float ty0 = v0 * static_cast<float>(picture.height);
    const float sx = (u1 - u0) * static_cast<float>(picture.width) / static_cast<float>(w);
    const float sy = (v1 - v0) * static_cast<float>(picture.height) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                SampleLinear(picture, tx0 + (static_cast<float>(x) + 0.5f) * sx,
                             ty0 + (static_cast<float>(y) + 0.5f) * sy);
        }
    }
    return out;
}

}  // namespace fixtures
