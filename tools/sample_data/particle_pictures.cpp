/*
 * Draws three square particle sprites and writes each under its own fixed slot in
 * kParticlePictures, so the order of that table must match the slots used here. Shapes are placed
 * relative to the centre or the edges of the square, and the glow and the star share one halo
 * routine.
 */
#include "tools/sample_data/particle_pictures.h"

#include <cmath>

#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCentre = kParticleSize / 2.0;

// Takes colour as 0xRRGGBB with opacity apart; 0xFFD27A becomes about 1.0, 0.82, 0.48.
void AddStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0,
                                      ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// A soft halo with a warm white core; the scene's entrance sparkles grow and fade with it.
void PaintGlow(cairo_t* cr, double radius, uint32_t core, uint32_t rim, double coreAlpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, radius);
    AddStop(glow, 0.0, core, coreAlpha);
    AddStop(glow, 0.35, rim, coreAlpha * 0.7);
    // Fading to zero exactly at the radius hides the edge of the filled circle; keeping the rim
    // colour means only opacity changes out there.
    AddStop(glow, 1.0, rim, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, kCentre, kCentre, radius, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only ours.
    cairo_pattern_destroy(glow);
}

bool Glowing(SampleWriter& out)
{
    CairoPicture picture(kParticleSize, kParticleSize);
    PaintGlow(picture.Context(), kCentre - 2, 0xFFFBEA, 0xFFD27A, 1.0);
    return out.WritePicture(kParticlePictures[0], picture);
}

bool StarYellow(SampleWriter& out)
{
    CairoPicture picture(kParticleSize, kParticleSize);
    cairo_t* cr = picture.Context();
    PaintGlow(cr, kCentre - 2, 0xFFF6B0, 0xFFC400, 0.6);
    // A five-pointed star, its tips inside the glow.
    for (int i = 0; i < 10; ++i) {
        // Even steps are tips, odd ones the notches between them at 42% of the tip radius.
        const double r = i % 2 == 0 ? kCentre - 6 : (kCentre - 6) * 0.42;
        // Steps of 36 degrees from -90; y grows downwards, so the first tip points straight up.
        const double a = -kPi / 2 + i * kPi / 5;
        const double x = kCentre + r * std::cos(a);
        const double y = kCentre + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    picture.SetColor(0xFFFFE14Au);
    // Keeps the path, which the white outline below strokes again.
    cairo_fill_preserve(cr);
    picture.SetColor(0xFFFFFFFFu);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return out.WritePicture(kParticlePictures[1], picture);
}

// A thin streak leaning the way the rain falls: down and a little to the left.
bool RainDrop(SampleWriter& out)
{
    CairoPicture picture(kParticleSize, kParticleSize);
    cairo_t* cr = picture.Context();
    const double x0 = kCentre + 3;
    const double y0 = 6;
    const double x1 = kCentre - 3;
    const double y1 = kParticleSize - 6;
    cairo_pattern_t* streak = cairo_pattern_create_linear(x0, y0, x1, y1);
    // Transparent at the top and nearly opaque at the bottom, so the drop has a fading tail.
    AddStop(streak, 0.0, 0xCFE6FF, 0.0);
    AddStop(streak, 0.7, 0xE6F2FF, 0.75);
    AddStop(streak, 1.0, 0xFFFFFF, 0.95);
    cairo_set_source(cr, streak);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_pattern_destroy(streak);
    return out.WritePicture(kParticlePictures[2], picture);
}

}  // namespace

bool BuildParticlePictures(SampleWriter& out)
{
    // Every picture is tried, so one run reports all that failed.
    bool ok = Glowing(out);
    // The call stands left of `&& ok`; the other way round, an earlier failure would skip it.
    ok = StarYellow(out) && ok;
    ok = RainDrop(out) && ok;
    return ok;
}

}  // namespace sample_data
