// Decoding a 1024 x 768 picture held in memory: the game's decoder (colour key included)
// against plain libpng (simplified API) and libjpeg-turbo on the same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/plain_decoders.h"
#include "engine/platform/image.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The picture is painted and encoded on the first call only. Callers fetch it as an argument to
// RunDecode, before the timed loop, so encoding is never measured.
const std::vector<uint8_t>& PngBytes()
{
    static const std::vector<uint8_t> bytes =
        tools::EncodePng(kWidth, kHeight, bench::PaintedPicture(kWidth, kHeight, true, 3));
    return bytes;
}

const std::vector<uint8_t>& JpegBytes()
{
    // Painted without alpha, which JPEG cannot store.
    static const std::vector<uint8_t> bytes =
        tools::EncodeJpeg(kWidth, kHeight, bench::PaintedPicture(kWidth, kHeight, false, 5), 90);
    return bytes;
}

// Decodes the same bytes over and over; decode(bytes, &pixels) -> bool.
template <typename Decode>
void RunDecode(benchmark::State& state, const std::vector<uint8_t>& bytes, Decode decode)
{
    for (auto _ : state) {
        // A new vector each time, so every decode pays for allocating and freeing its output as
        // well.
        std::vector<uint32_t> pixels;
        if (!decode(bytes, &pixels)) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    // The rate counts compressed input, not decoded pixels, so it compares decoders of the same
    // bytes but not PNG with JPEG.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}

// Gives the game's decoder the signature of the plain ones, so that RunDecode can time either. The
// format is not passed in, so one wrapper serves PNG and JPEG.
bool GameDecode(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* pixels)
{
    platform::Image image;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), &image)) {
        return false;
    }
    *pixels = std::move(image.pixels);
    return true;
}

void BM_DecodePngGame(benchmark::State& state)
{
    RunDecode(state, PngBytes(), GameDecode);
}
BENCHMARK(BM_DecodePngGame)->Unit(benchmark::kMillisecond);

// Reads the same cached bytes as BM_DecodePngGame, so the two times compare directly.
void BM_DecodePngLibpng(benchmark::State& state)
{
    RunDecode(state, PngBytes(), bench::PlainPng);
}
BENCHMARK(BM_DecodePngLibpng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegGame(benchmark::State& state)
{
    RunDecode(state, JpegBytes(), GameDecode);
}
BENCHMARK(BM_DecodeJpegGame)->Unit(benchmark::kMillisecond);

// The plain counterpart of BM_DecodeJpegGame, on the same cached bytes.
void BM_DecodeJpegLibjpeg(benchmark::State& state)
{
    RunDecode(state, JpegBytes(), bench::PlainJpeg);
}
BENCHMARK(BM_DecodeJpegLibjpeg)->Unit(benchmark::kMillisecond);

}  // namespace
