// The fixed files the adventure views load whatever their scene files say: the ambient
// animation sheets of the views that have one, cut as the views' table says, their sounds,
// and the chapter-end sound.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "scenes/adventure/ambient_animations.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How the builder draws each sheet the views play; the views' table gives where it lies and
// the frame size the game cuts it in.
struct AmbientSheet {
    const char* sheet;  // as the views' table names it
    const char* label;
    uint32_t colour;
};

constexpr std::array<AmbientSheet, 6> kSheets{{
    {"./data/gfx/Anim/Flag1.png", "FLAG", 0xFFD03030u},
    {"./data/gfx/Anim/Flag2.png", "FLAG", 0xFF3060D0u},
    {"./data/gfx/Anim/PhoneRinging.png", "RING", 0xFFF0E040u},
    {"./data/gfx/Anim/Fish.png", "FISH", 0xFFF09030u},
    {"./data/gfx/Anim/Sparks.png", "ZAP", 0xFF80E0FFu},
    {"./data/gfx/Anim/Rotor.png", "ROTOR", 0xFFB0B0B0u},
}};

// The side of the square frames the views cut the sheet in; 0, with a line on standard error,
// when no view plays it or two views cut it differently.
int FrameSize(const char* sheet)
{
    int size = 0;
    for (const AmbientAnimation& a : kAmbientAnimations) {
        if (std::strcmp(a.sheet, sheet) != 0) {
            continue;
        }
        if (size != 0 && size != a.frameSize) {
            std::fprintf(stderr, "velmora_sample_data: %s: the views cut it in frames of %d and %d\n",
                         sheet, size, a.frameSize);
            return 0;
        }
        size = a.frameSize;
    }
    if (size <= 0) {
        std::fprintf(stderr, "velmora_sample_data: %s: no view plays it\n", sheet);
    }
    return size;
}

void Rgba(cairo_t* cr, uint32_t argb, double alpha)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, alpha);
}

// Every cell a frame: a mark that turns once round the cell over the sheet, and the frame's
// number, so that a stuck or skipping animation shows.
bool Sheet(SampleWriter& out, const AmbientSheet& sheet)
{
    const int cell = FrameSize(sheet.sheet);
    if (cell <= 0) {
        return false;
    }
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    const int columns = 1024 / cell;
    const int frames = columns * (768 / cell);
    const double radius = cell * 0.3;
    for (int frame = 0; frame < frames; ++frame) {
        const double cx = (frame % columns) * cell + cell / 2.0;
        const double cy = (frame / columns) * cell + cell / 2.0;
        const double a = 2 * kPi * frame / frames;
        Rgba(cr, sheet.colour, 0.35);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(cr);
        Rgba(cr, sheet.colour, 1.0);
        cairo_set_line_width(cr, cell / 16.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
        cairo_stroke(cr);
        picture.CenteredText(sheet.label, cx, cy + radius + cell / 10.0, cell / 10.0, 0xFFFFFFFFu);
        picture.CenteredText(std::to_string(frame).c_str(), cx, cy - radius - cell / 12.0,
                             cell / 12.0, 0xFFFFFFFFu);
    }
    // The table's paths start with "./"; the writer's lie below its folder.
    return WriteCellSheet(out, sheet.sheet + 2, picture, FrameCells(cell, frames));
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
