// Decoding a 1024 x 768 picture held in memory: the game's decoder (colour key included)
// against plain libpng (simplified API) and libjpeg-turbo on the same bytes.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "bench/bench_pictures.h"
#include "engine/platform/image.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

const std::vector<uint8_t>& PngBytes()
{
    static const std::vector<uint8_t> bytes =
        tools::EncodePng(kWidth, kHeight, bench::PaintedPicture(kWidth, kHeight, true, 3));
    return bytes;
}

const std::vector<uint8_t>& JpegBytes()
{
    static const std::vector<uint8_t> bytes =
        tools::EncodeJpeg(kWidth, kHeight, bench::PaintedPicture(kWidth, kHeight, false, 5), 90);
    return bytes;
}

bool PlainPng(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* out)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    out->resize(size_t{image.width} * image.height);
    const bool ok = png_image_finish_read(&image, nullptr, out->data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

struct JpegJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegJump*>(cinfo->err)->jump, 1);
}

bool PlainJpeg(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* out)
{
    jpeg_decompress_struct cinfo;
    JpegJump errors;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    const size_t width = cinfo.output_width;
    out->resize(width * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out->data() + cinfo.output_scanline * width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Decodes the same bytes over and over; decode(bytes, &pixels) -> bool.
template <typename Decode>
void RunDecode(benchmark::State& state, const std::vector<uint8_t>& bytes, Decode decode)
{
    for (auto _ : state) {
        std::vector<uint32_t> pixels;
        if (!decode(bytes, &pixels)) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}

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

void BM_DecodePngLibpng(benchmark::State& state)
{
    RunDecode(state, PngBytes(), PlainPng);
}
BENCHMARK(BM_DecodePngLibpng)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegGame(benchmark::State& state)
{
    RunDecode(state, JpegBytes(), GameDecode);
}
BENCHMARK(BM_DecodeJpegGame)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegLibjpeg(benchmark::State& state)
{
    RunDecode(state, JpegBytes(), PlainJpeg);
}
BENCHMARK(BM_DecodeJpegLibjpeg)->Unit(benchmark::kMillisecond);

}  // namespace
