/*
 * Paints a repeatable test picture, adding pseudo-random grain to smooth sine gradients and, on
 * request, fading the alpha out towards the corners.
 */
#include "bench/bench_pictures.h"

#include <cmath>

namespace bench {

std::vector<uint32_t> PaintedPicture(int width, int height, bool withAlpha, uint32_t seed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    uint32_t state = seed;
    auto grain = [&state]() {
        state = state * 214013u + 2531011u;
        // Takes five of the upper bits, as the low bits of such a generator repeat quickly, giving
        // -16 to 15.
        return static_cast<int>((state >> 16) & 0x1F) - 16;
    };
    // Colours stay within 12 to 243 even with grain, so only the alpha can need this.
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            const int r = static_cast<int>(128 + 100 * std::sin(fx * 7.0 + fy * 3.0)) + grain();
            const int g = static_cast<int>(128 + 90 * std::cos(fy * 5.0 - fx * 2.0)) + grain();
            const int b = static_cast<int>(110 + 80 * std::sin((fx + fy) * 11.0)) + grain();
            int a = 255;
            if (withAlpha) {
                const double dx = fx - 0.5;
                const double dy = fy - 0.5;
                // The centre gets 255, the middle of an edge 255 - 150 = 105, and a corner 255 -
                // 300 = -45, clamped to 0.
                a = static_cast<int>(255 - 600 * (dx * dx + dy * dy));
            }
            pixels[static_cast<size_t>(y) * width + x] =
                clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
        }
    }
    return pixels;
}

}  // namespace bench
