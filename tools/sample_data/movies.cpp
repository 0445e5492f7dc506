#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_data/movies_encoder.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFramesPerSecond = 25;
constexpr double kTwoPi = 6.283185307179586;

uint32_t Channel(double v)
{
    return static_cast<uint32_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
}

uint32_t Rgb(double r, double g, double b)
{
    return 0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

// A dusk sky that brightens while a sun rises over a dark hill line.
void PaintIntro(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    const double t = static_cast<double>(index) / frameCount;
    const double sunX = kWidth * 0.5;
    const double sunY = kHeight * (0.85 - 0.45 * t);
    uint32_t* out = pixels.data();
    for (int x = 0; x < kWidth; ++x) {
        const int ridge = static_cast<int>(kHeight * 0.72 + 10.0 * std::sin(x * 0.03));
        for (int y = 0; y < kHeight; ++y) {
            uint32_t p = 0;
            if (y > ridge) {
                p = Rgb(20, 24 + 10 * t, 30);
            } else {
                const double dx = x - sunX;
                const double dy = y - sunY;
                const double d2 = dx * dx + dy * dy;
                const double glow = d2 < 22.0 * 22.0 ? 1.0 : 22.0 * 22.0 / d2;
                const double sky = static_cast<double>(y) / kHeight;
                p = Rgb(60 + 150 * t * (1 - sky) + 120 * glow, 40 + 90 * t + 90 * glow,
                        90 + 80 * t * sky + 20 * glow);
            }
            out[static_cast<size_t>(y) * kWidth + x] = p;
        }
    }
}

// Waves that come back to where they started after the last frame, so that the loop is seamless.
void PaintWater(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    const double phase = kTwoPi * index / frameCount;
    double sinX[kWidth];
    double cosX[kWidth];
    for (int x = 0; x < kWidth; ++x) {
        sinX[x] = std::sin(x * 0.05);
        cosX[x] = std::cos(x * 0.05);
    }
    uint32_t* out = pixels.data();
    for (int y = 0; y < kHeight; ++y) {
        // sin(a + b) split so that only the row's part is computed per row.
        const double a = y * 0.02 + phase;
        const double sinA = std::sin(a);
        const double cosA = std::cos(a);
        const double swell = std::sin(y * 0.09 - 2.0 * phase) * 0.6;
        for (int x = 0; x < kWidth; ++x) {
            const double w = sinX[x] * cosA + cosX[x] * sinA + swell;
            out[static_cast<size_t>(y) * kWidth + x] = Rgb(20 + 12 * w, 70 + 25 * w, 130 + 35 * w);
        }
    }
}

// Soft clouds drifting across a blue sky by exactly one screen width per loop.
void PaintClouds(int index, std::vector<uint32_t>& pixels, int frameCount)
{
    struct Cloud {
        double x;
        double y;
        double radius;
    };
    const Cloud clouds[] = {{60, 60, 40}, {190, 110, 55}, {280, 50, 35}, {120, 180, 45}};
    std::vector<double> cover(pixels.size(), 0.0);
    double* c = cover.data();
    const double shift = static_cast<double>(kWidth) * index / frameCount;
    for (const Cloud& cloud : clouds) {
        const double cx = std::fmod(cloud.x + shift, kWidth);
        const int r = static_cast<int>(cloud.radius);
        for (int y = static_cast<int>(cloud.y) - r; y <= static_cast<int>(cloud.y) + r; ++y) {
            if (y < 0 || y >= kHeight) {
                continue;
            }
            const double dy = (y - cloud.y) * 1.8;
            for (int i = -r; i <= r; ++i) {
                const int x = (static_cast<int>(cx) + i + kWidth) % kWidth;
                const double dx = static_cast<int>(cx) + i - cx;
                const double d2 = (dx * dx + dy * dy) / (cloud.radius * cloud.radius);
                if (d2 < 1.0) {
                    c[static_cast<size_t>(y) * kWidth + x] += 1.0 - d2;
                }
            }
        }
    }
    uint32_t* out = pixels.data();
    for (size_t k = 0; k < pixels.size(); ++k) {
        const double v = c[k] > 1.0 ? 1.0 : c[k];
        out[k] = Rgb(90 + 165 * v, 150 + 105 * v, 220 + 35 * v);
    }
}

bool WriteMovie(SampleWriter& out, const std::string& relPath, int frameCount,
                void (*paint)(int, std::vector<uint32_t>&, int))
{
    MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.frameCount = frameCount;
    spec.framesPerSecond = kFramesPerSecond;
    spec.paint = [paint, frameCount](int i, std::vector<uint32_t>& p) { paint(i, p, frameCount); };
    std::vector<uint8_t> bytes = EncodeMovie(spec);
    return !bytes.empty() && out.WritePlain(relPath, bytes);
}

}  // namespace

bool BuildMovies(SampleWriter& out)
{
    bool ok = WriteMovie(out, "data/gfx/Videos/Intro.avi", 50, PaintIntro);
    ok = WriteMovie(out, "data/gfx/Videos/MenuWater.avi", 40, PaintWater) && ok;
    ok = WriteMovie(out, "data/gfx/Videos/Clouds.avi", 40, PaintClouds) && ok;
    return ok;
}

}  // namespace sample_data
