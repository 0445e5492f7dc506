/*
 * Decodes a whole PNG or JPEG held in memory into one 32-bit pixel per element, sizing the output
 * from the picture's header. The PNG calls report failure by return value, while libjpeg's errors
 * jump back into PlainJpeg; both end as false.
 */
#include "bench/plain_decoders.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace bench {

namespace {

// The manager must stay the first member: JumpOut casts libjpeg's pointer to it back to the whole
// struct.
struct JpegJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegJump*>(cinfo->err)->jump, 1);
}

}  // namespace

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
    // A row stride of 0 means rows packed without gaps, matching the size given to the vector.
    const bool ok = png_image_finish_read(&image, nullptr, out->data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool PlainJpeg(const std::vector<uint8_t>& bytes, std::vector<uint32_t>* out)
{
    jpeg_decompress_struct cinfo;
    JpegJump errors;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    // Set before the first call that can fail. The struct was zeroed above, so destroying it works
    // even if creation fails.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Goes between these two calls: reading the header sets the default output format, and
    // starting fixes it.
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

}  // namespace bench
