#include "engine/platform/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// No picture of the game comes near these; a forged header must not make us allocate
// gigabytes before the data runs out.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{32} << 20;

bool SizeAccepted(uint32_t width, uint32_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t{width} * height <= kMaxPixels;
}

// Runs over every decoded pixel, so it only reads where there is no key: sixteen pixels
// are compared at a time and written back only when one of them matched.
void ApplyColorKey(uint32_t* pixels, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(static_cast<int>(kColorKey));
    for (; i + 16 <= count; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i a = _mm_loadu_si128(p);
        const __m128i b = _mm_loadu_si128(p + 1);
        const __m128i c = _mm_loadu_si128(p + 2);
        const __m128i d = _mm_loadu_si128(p + 3);
        const __m128i ka = _mm_cmpeq_epi32(a, key);
        const __m128i kb = _mm_cmpeq_epi32(b, key);
        const __m128i kc = _mm_cmpeq_epi32(c, key);
        const __m128i kd = _mm_cmpeq_epi32(d, key);
        const __m128i any = _mm_or_si128(_mm_or_si128(ka, kb), _mm_or_si128(kc, kd));
        if (_mm_movemask_epi8(any) != 0) {
            _mm_storeu_si128(p, _mm_andnot_si128(ka, a));
            _mm_storeu_si128(p + 1, _mm_andnot_si128(kb, b));
            _mm_storeu_si128(p + 2, _mm_andnot_si128(kc, c));
            _mm_storeu_si128(p + 3, _mm_andnot_si128(kd, d));
        }
    }
#endif
    for (; i < count; ++i) {
        if (pixels[i] == kColorKey) {
            pixels[i] = 0u;
        }
    }
}

bool IsPng(const uint8_t* data, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return size >= sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

bool IsJpeg(const uint8_t* data, size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The simplified API reports errors in image.message and never prints or jumps.
bool DecodePng(const uint8_t* data, size_t size, Image* out)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return false;
    }
    if (!SizeAccepted(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    const size_t count = size_t{image.width} * image.height;
    out->pixels.resize(count);
    // BGRA bytes in memory are uint32 0xAARRGGBB on our little-endian targets.
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(),
                               static_cast<png_int_32>(image.width * 4), nullptr)) {
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    out->width = static_cast<int32_t>(image.width);
    out->height = static_cast<int32_t>(image.height);
    ApplyColorKey(out->pixels.data(), count);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Warnings are silent, except the end of data: libjpeg would pad a truncated file with grey
// and call it a success.
void JpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        JpegFail(cinfo);
    }
}

void JpegSilent(j_common_ptr) {}

// Nothing with a destructor lives in this frame: errors leave it by longjmp.
bool DecodeJpeg(const uint8_t* data, size_t size, Image* out)
{
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    errors.manager.output_message = JpegSilent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
        !SizeAccepted(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const uint32_t width = cinfo.output_width;
    const uint32_t height = cinfo.output_height;
    out->pixels.resize(size_t{width} * height);
    constexpr int kRowsPerRead = 16;
    JSAMPROW rows[kRowsPerRead];
    while (cinfo.output_scanline < height) {
        const uint32_t first = cinfo.output_scanline;
        uint32_t wanted = height - first;
        if (wanted > kRowsPerRead) {
            wanted = kRowsPerRead;
        }
        for (uint32_t r = 0; r < wanted; ++r) {
            rows[r] = reinterpret_cast<JSAMPROW>(out->pixels.data() + size_t{first + r} * width);
        }
        const JDIMENSION got = jpeg_read_scanlines(&cinfo, rows, wanted);
        if (got == 0) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        // Keyed while the rows are still in the cache.
        ApplyColorKey(out->pixels.data() + size_t{first} * width, size_t{got} * width);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out->width = static_cast<int32_t>(width);
    out->height = static_cast<int32_t>(height);
    return true;
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Image* out)
{
    if (!out) {
        return false;
    }
    out->width = 0;
    out->height = 0;
    out->pixels.clear();
    if (!data || size == 0) {
        return false;
    }
    bool ok = false;
    if (IsPng(data, size)) {
        ok = DecodePng(data, size, out);
    } else if (IsJpeg(data, size)) {
        ok = DecodeJpeg(data, size, out);
    }
    if (!ok) {
        out->width = 0;
        out->height = 0;
        out->pixels.clear();
        out->pixels.shrink_to_fit();
    }
    return ok;
}

}  // namespace platform
