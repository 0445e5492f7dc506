/*
 * Paints a knob back to front on the picture's cairo context: teeth, body, translucent highlight,
 * mark and hub, so the order of the fills decides what stays visible.
 */
#include "tools/sample_data/knob_picture.h"

#include <cmath>

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void DrawKnob(CairoPicture& picture, double left, double top, double width, double height,
              uint32_t body)
{
    cairo_t* cr = picture.Context();
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    // The shorter side sets the radius: 128 by 100 gives 50 - 4 = 46.
    const double r = std::fmin(width, height) / 2 - 4;
    // Grip teeth round the rim show the knob turning.
    picture.SetColor(0xFF707070u);
    for (int tooth = 0; tooth < 16; ++tooth) {
        const double a = tooth * kPi / 8;
        // Centred at 0.9 r with radius 0.1 r, a tooth reaches exactly r; the body, 0.88 r, then
        // hides its inner part.
        cairo_arc(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), r * 0.1, 0,
                  2 * kPi);
        cairo_fill(cr);
    }
    picture.SetColor(body);
    cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
    cairo_fill(cr);
    picture.SetColor(0x40FFFFFFu);
    cairo_arc(cr, cx - r * 0.2, cy - r * 0.2, r * 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    // The mark that points up at angle 0.
    picture.SetColor(0xFFFFFFFFu);
    cairo_set_line_width(cr, r * 0.12);
    // Cairo's y grows downwards, so subtracting from cy points up.
    cairo_move_to(cr, cx, cy - r * 0.15);
    cairo_line_to(cr, cx, cy - r * 0.8);
    cairo_stroke(cr);
    picture.SetColor(0xFF202020u);
    cairo_arc(cr, cx, cy, r * 0.12, 0, 2 * kPi);
    cairo_fill(cr);
}

}  // namespace sample_data
