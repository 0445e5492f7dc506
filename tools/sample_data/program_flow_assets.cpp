#include <cmath>

#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The ring of the logo screens; its stroke is 10 pixels wide.
constexpr double kLogoRingX = 512;
constexpr double kLogoRingY = 360;
constexpr double kLogoRingRadius = 260;

void Gradient(CairoPicture& picture, uint32_t top, uint32_t bottom)
{
    cairo_t* cr = picture.Context();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, picture.Height());
    auto stop = [g](double at, uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(g, at, ((rgb >> 16) & 0xFF) / 255.0,
                                         ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    };
    stop(0.0, top);
    stop(1.0, bottom);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

bool LogoBackground(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    Gradient(picture, 0x101830, 0x02040A);
    return out.WritePicture("data/gfx/Common/logoBackground.jpg", picture);
}

// A logo screen: a ring with the title in it.
bool LogoScreen(SampleWriter& out, const char* relPath, const char* title, const char* subtitle,
                uint32_t ring)
{
    CairoPicture picture(1024, 768);
    Gradient(picture, 0x182848, 0x060A14);
    cairo_t* cr = picture.Context();
    picture.SetColor(ring);
    cairo_set_line_width(cr, 10.0);
    cairo_arc(cr, kLogoRingX, kLogoRingY, kLogoRingRadius, 0, 2 * kPi);
    cairo_stroke(cr);
    // Both lines stay well inside the ring, where its chord is widest.
    picture.CenteredText(title, 512, 335, 76, 0xFFF4E8C8u, true, 420);
    picture.CenteredText(subtitle, 512, 415, 28, 0xFFB8C4DCu, false, 400);
    return out.WritePicture(relPath, picture);
}

}  // namespace

bool BuildProgramFlowAssets(SampleWriter& out)
{
    bool ok = LogoBackground(out);
    // The menu's title is left to the menu: a logo screen that carried it would be taken for it.
    ok = LogoScreen(out, "data/gfx/Common/Logo.jpg", "SAMPLE LOGO", "the first of two logo screens",
                    0xFFD8B060u) && ok;
    ok = LogoScreen(out, "data/gfx/Common/Intro.jpg", "SAMPLE DATA", "placeholder pictures and sounds",
                    0xFF70A0D0u) && ok;
    ok = WriteSoundSet(out, SoundSet::ProgramFlow) && ok;
    return ok;
}

}  // namespace sample_data
