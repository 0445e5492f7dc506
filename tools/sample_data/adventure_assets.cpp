// The fixed files the adventure views load whatever their scene files say: the ambient
// animation sheets of the views that have one, their sounds, and the chapter-end sound.
#include <array>
#include <cmath>
#include <string>

#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct AmbientSheet {
    const char* path;
    const char* label;
    // Frames are square cells of this side, cut row by row from the 1024 x 768 sheet.
    int cell;
    uint32_t colour;
};

constexpr std::array<AmbientSheet, 6> kSheets{{
    {"data/gfx/Anim/Flag1.png", "FLAG", 128, 0xFFD03030u},
    {"data/gfx/Anim/Flag2.png", "FLAG", 128, 0xFF3060D0u},
    {"data/gfx/Anim/PhoneRinging.png", "RING", 128, 0xFFF0E040u},
    {"data/gfx/Anim/Fish.png", "FISH", 128, 0xFFF09030u},
    {"data/gfx/Anim/Sparks.png", "ZAP", 128, 0xFF80E0FFu},
    {"data/gfx/Anim/Rotor.png", "ROTOR", 256, 0xFFB0B0B0u},
}};

void Rgba(cairo_t* cr, uint32_t argb, double alpha)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, alpha);
}

// Every cell a frame: a mark that turns once round the cell over the sheet, and the frame's
// number, so that a stuck or skipping animation shows.
bool Sheet(SampleWriter& out, const AmbientSheet& sheet)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    const int columns = 1024 / sheet.cell;
    const int frames = columns * (768 / sheet.cell);
    const double radius = sheet.cell * 0.3;
    for (int frame = 0; frame < frames; ++frame) {
        const double cx = (frame % columns) * sheet.cell + sheet.cell / 2.0;
        const double cy = (frame / columns) * sheet.cell + sheet.cell / 2.0;
        const double a = 2 * kPi * frame / frames;
        Rgba(cr, sheet.colour, 0.35);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(cr);
        Rgba(cr, sheet.colour, 1.0);
        cairo_set_line_width(cr, sheet.cell / 16.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
        cairo_stroke(cr);
        picture.CenteredText(sheet.label, cx, cy + radius + sheet.cell / 10.0, sheet.cell / 10.0,
                             0xFFFFFFFFu);
        picture.CenteredText(std::to_string(frame).c_str(), cx, cy - radius - sheet.cell / 12.0,
                             sheet.cell / 12.0, 0xFFFFFFFFu);
    }
    return out.WritePicture(sheet.path, picture);
}

struct Sound {
    const char* path;
    double hz;
    int frames;
};

// The animations' sounds play on frame 0 of each loop; the chapter-end sound is heard before
// the next chapter loads.
constexpr std::array<Sound, 4> kSounds{{
    {"data/sfx/Events/PhoneRinging.ogg", 1320.0, 22050},
    {"data/sfx/Huts/Sparks.ogg", 2600.0, 6615},
    {"data/sfx/Cellar/rotor.ogg", 110.0, 22050},
    {"data/sfx/Common/ChapterEnd.ogg", 523.25, 88200},
}};

bool WriteSound(SampleWriter& out, const Sound& sound)
{
    ToneSpec spec;
    spec.hz = sound.hz;
    spec.rightHz = sound.hz;
    spec.frames = sound.frames;
    spec.amplitude = 0.3;
    std::vector<uint8_t> ogg = EncodeOgg(SynthesiseTone(spec), spec.channels, spec.rate);
    return !ogg.empty() && out.WriteAsset(sound.path, std::move(ogg));
}

}  // namespace

bool BuildAdventureAssets(SampleWriter& out)
{
    bool ok = true;
    for (const AmbientSheet& sheet : kSheets) {
        ok = Sheet(out, sheet) && ok;
    }
    for (const Sound& sound : kSounds) {
        ok = WriteSound(out, sound) && ok;
    }
    return ok;
}

}  // namespace sample_data
