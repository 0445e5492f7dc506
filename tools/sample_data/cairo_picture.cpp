/*
 * Draws shapes and text into a Cairo image surface and converts the result to straight ARGB
 * pixels. The picture owns both the surface and the context drawing on it, and the drawing methods
 * share that context, so a colour or font set by one call stays in force for later drawing. Errors
 * are not reported by the drawing calls themselves: they stay recorded in the context until
 * IsValid or Pixels looks at them.
 */
#include "tools/sample_data/cairo_picture.h"

#include <cstddef>

namespace sample_data {

double DrawCenteredText(cairo_t* cr, const char* text, double cx, double cy, double size,
                        uint32_t argb, bool bold, double maxWidth)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text, &extents);
    // Scaling comes first: ink 200 wide at size 40 with a limit of 150 gives size 30. The loop
    // then takes off half a unit at a time while the ink is still too wide, and gives up once the
    // size is 1 or less.
    if (maxWidth > 0.0 && extents.width > maxWidth) {
        // Ink width grows nearly in proportion to the size; one more step mends the rounding.
        size *= maxWidth / extents.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, &extents);
        while (extents.width > maxWidth && size > 1.0) {
            size -= 0.5;
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, text, &extents);
        }
    }
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
    // The bearings run from the text origin to the ink's top left corner. For ink 40 wide with a
    // bearing of 2 and cx 100, the origin lies at 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                  cy - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr, text);
    // Showing text leaves a current point behind it; without this, an arc drawn next would be
    // joined to the text by a line.
    cairo_new_path(cr);
    return size;
}

// The context is made from the surface member, so surface must stay declared before context in the
// class.
CairoPicture::CairoPicture(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surface))
{
}

CairoPicture::~CairoPicture()
{
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

bool CairoPicture::IsValid() const
{
    // Cairo's create functions return an error object rather than null, so asking for the status
    // works even after a failed creation.
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

void CairoPicture::SetColor(uint32_t argb)
{
    cairo_set_source_rgba(context, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void CairoPicture::FillRect(double x, double y, double w, double h, uint32_t argb)
{
    SetColor(argb);
    cairo_rectangle(context, x, y, w, h);
    cairo_fill(context);
}

void CairoPicture::CenteredText(const char* text, double cx, double cy, double size,
                                uint32_t argb, bool bold, double maxWidth)
{
    DrawCenteredText(context, text, cx, cy, size, argb, bold, maxWidth);
}

double CairoPicture::InkWidth(const char* text, double size, bool bold) const
{
    // Save and restore keep the measuring font from replacing the one the caller has set.
    cairo_save(context);
    cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(context, text, &extents);
    cairo_restore(context);
    return extents.width;
}

std::vector<uint32_t> CairoPicture::Pixels() const
{
    std::vector<uint32_t> pixels;
    if (!IsValid()) {
        return pixels;
    }
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Opaque pixels need no change, and alpha 0 would divide by zero below.
            if (a == 255 || a == 0) {
                *out++ = a == 255 ? p : 0;
                continue;
            }
            // Undo the premultiplication, rounding to nearest.
            uint32_t straight = a << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap at 255
                // keeps a channel larger than its alpha from spilling into the next one.
                const uint32_t v = (((p >> shift) & 0xFF) * 255 + a / 2) / a;
                straight |= (v > 255 ? 255u : v) << shift;
            }
            *out++ = straight;
        }
    }
    return pixels;
}

}  // namespace sample_data
