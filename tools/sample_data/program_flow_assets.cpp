#include <cmath>

#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"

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

// A slow chord that rises and falls: menu and logo music placeholders.
bool Music(SampleWriter& out, const char* relPath, double hz, int seconds, int channels)
{
    ToneSpec spec;
    spec.channels = channels;
    spec.rate = 22050;
    spec.frames = 22050 * seconds;
    spec.hz = hz;
    spec.rightHz = hz * 1.5;
    spec.amplitude = 0.25;
    std::vector<int16_t> samples = SynthesiseTone(spec);
    // A gentle swell so that the loop point is not heard as a click.
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i / static_cast<size_t>(channels)) / spec.frames;
        samples[i] = static_cast<int16_t>(samples[i] * std::sin(kPi * t));
    }
    std::vector<uint8_t> ogg = EncodeOgg(samples, channels, spec.rate);
    return !ogg.empty() && out.WriteAsset(relPath, std::move(ogg));
}

}  // namespace

bool BuildProgramFlowAssets(SampleWriter& out)
{
    bool ok = LogoBackground(out);
    ok = LogoScreen(out, "data/gfx/Common/Logo.jpg", "VELMORA", "a tale in eight chapters",
                    0xFFD8B060u) && ok;
    ok = LogoScreen(out, "data/gfx/Common/Intro.jpg", "SAMPLE DATA", "placeholder pictures and sounds",
                    0xFF70A0D0u) && ok;
    ok = Music(out, "data/sfx/Music/Logo.ogg", 196.0, 4, 2) && ok;
    ok = Music(out, "data/sfx/Music/Intro.ogg", 220.0, 4, 2) && ok;
    ok = Music(out, "data/sfx/Music/MainMenu.ogg", 174.6, 8, 2) && ok;
    // The intro movie's soundtrack, as long as the movie.
    ok = Music(out, "data/gfx/Videos/Intro.ogg", 261.6, kIntroMovieSeconds, 2) && ok;
    return ok;
}

}  // namespace sample_data
