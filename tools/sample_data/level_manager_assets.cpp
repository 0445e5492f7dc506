// What the level manager loads: the loading screen and its bar, the fade's veil, the sheets of
// its animation layers, the hidden-object panel, the tutorial tips, the interface sounds of the
// scenes, the chapters' music and ambient sounds, and the Garden intro's soundtrack.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/manager/tutorial_tips.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/chapters.h"
#include "tools/sample_data/click_ring_sheets.h"
#include "tools/sample_data/screen_layout.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sounds_encoder.h"
#include "tools/sample_data/welldone_sheets.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void Disc(cairo_t* cr, double cx, double cy, double r, uint32_t argb)
{
    Rgba(cr, argb);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// A full-screen night sky with the word and a frame for the bar below it.
bool LoadingScreen(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 768);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.06, 0.14);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.16, 0.12, 0.20);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 60; ++i) {
        Disc(cr, (i * 193) % 1024, (i * 71) % 420, 1.5 + i % 3, 0xC0F0F0FFu);
    }
    picture.CenteredText("Loading", 512, 460, 72, 0xFFE8DCC0u);
    picture.FillRect(128, 596, 776, 104, 0xFF30283Au);
    return out.WritePicture("data/gfx/Common/Loading.png", picture);
}

// The bar sits in the middle three quarters of the top eighth, as its texture rectangle says.
bool ProgressBar(SampleWriter& out)
{
    CairoPicture picture(512, 512);
    cairo_t* cr = picture.Context();
    cairo_pattern_t* glow = cairo_pattern_create_linear(64, 0, 448, 0);
    cairo_pattern_add_color_stop_rgb(glow, 0, 0.55, 0.35, 0.10);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.95, 0.80, 0.35);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, 64, 8, 384, 48);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return out.WritePicture("data/gfx/Common/ProgressBar.png", picture);
}

bool Veil(SampleWriter& out)
{
    CairoPicture picture(16, 16);
    picture.FillRect(0, 0, 16, 16, 0xFF000000u);
    return out.WritePicture("data/gfx/Common/LevelTransition.png", picture);
}

// The particle sheets are read as 1024 x 768 pictures of 128-pixel cells, 8 across and 6
// down, one frame a cell: each frame is drawn inside its cell, clear at the cell's rim, so no
// frame shows a piece of its neighbour or a cut edge.
constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = 768;
constexpr int kCell = 128;
constexpr int kCellColumns = kSheetWidth / kCell;
constexpr int kCells = kCellColumns * (kSheetHeight / kCell);

double CellCentreX(int cell)
{
    return (cell % kCellColumns) * kCell + kCell / 2.0;
}

double CellCentreY(int cell)
{
    return (cell / kCellColumns) * kCell + kCell / 2.0;
}

// A soft glow with a four-pointed glint that swells and fades once over the sheet's frames.
bool ParticleSheet(SampleWriter& out, const char* path, uint32_t argb)
{
    CairoPicture picture(kSheetWidth, kSheetHeight);
    cairo_t* cr = picture.Context();
    const double red = ((argb >> 16) & 0xFF) / 255.0;
    const double green = ((argb >> 8) & 0xFF) / 255.0;
    const double blue = (argb & 0xFF) / 255.0;
    for (int cell = 0; cell < kCells; ++cell) {
        const double cx = CellCentreX(cell);
        const double cy = CellCentreY(cell);
        const double swell = std::sin(kPi * (cell + 0.5) / kCells);
        const double radius = 10 + 46 * swell;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, swell);
        cairo_pattern_add_color_stop_rgba(glow, 0.4, red, green, blue, 0.8 * swell);
        cairo_pattern_add_color_stop_rgba(glow, 1, red, green, blue, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_set_source_rgba(cr, 1, 1, 1, swell);
        cairo_set_line_width(cr, 2.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double glint = radius * 0.9;
        cairo_move_to(cr, cx - glint, cy);
        cairo_line_to(cr, cx + glint, cy);
        cairo_move_to(cr, cx, cy - glint);
        cairo_line_to(cr, cx, cy + glint);
        cairo_stroke(cr);
    }
    return WriteCellSheet(out, path, picture, FrameCells(kCell, kCells));
}

// The bottom panel of the hidden-object scenes in the picture's bottom sixth.
bool HolPanel(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    picture.FillRect(0, 640, 1024, 128, 0xE0302418u);
    picture.FillRect(0, 640, 1024, 6, 0xFFB08840u);
    return out.WritePicture("data/gfx/Common/HOLUI.png", picture);
}

// Four tips of 512 x 384 in a 2 x 2 atlas, each panel drawn where its place on the screen
// lies inside its quarter, so that the titles and labels it must not cover stay clear. The
// atlas is checked against the quarters the game reads.
bool Tips(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    const char* lines[4][2] = {
        {"Click the arrows", "to look around"},
        {"Your finds go", "to the bar below"},
        {"Click the objects", "named in the list"},
        {"Find every object", "hidden in the scene"},
    };
    std::vector<SheetCell> quarters;
    for (int tip = 0; tip < 4; ++tip) {
        const TutorialTip& t = kTutorialTips[static_cast<size_t>(tip)];
        quarters.push_back({"tip " + std::to_string(tip + 1), t.u0, t.v0, t.u1, t.v1});
        const ScreenRect place = TipPlace(tip + 1);
        const ScreenRect quarter = TipQuarter(tip + 1);
        const double x = t.u0 * 1024 + place.x - quarter.x;
        const double y = t.v0 * 768 + place.y - quarter.y;
        const double cx = x + place.w / 2;
        picture.FillRect(x, y, place.w, place.h, 0xE0201A14u);
        picture.FillRect(x, y, place.w, 8, 0xFFC8A050u);
        // A low panel takes its two lines as one, below its gold edge.
        if (place.h < 120) {
            const std::string line = std::string(lines[tip][0]) + " " + lines[tip][1];
            picture.CenteredText(line.c_str(), cx, y + 4 + place.h / 2,
                                 std::min(30.0, place.h - 12.0), 0xFFF0E6D0u, true,
                                 place.w - 40);
            continue;
        }
        picture.CenteredText(lines[tip][0], cx, y + place.h * 0.37, 36, 0xFFF0E6D0u, true,
                             place.w - 40);
        picture.CenteredText(lines[tip][1], cx, y + place.h * 0.72, 36, 0xFFF0E6D0u, true,
                             place.w - 40);
    }
    return WriteCellSheet(out, "data/gfx/Common/Tutorial.png", picture, quarters);
}

struct Tone {
    std::string path;
    double hz;
    double rightHz;
    int frames;
    int channels;
};

bool WriteTone(SampleWriter& out, const Tone& tone)
{
    ToneSpec spec;
    spec.channels = tone.channels;
    spec.hz = tone.hz;
    spec.rightHz = tone.rightHz;
    spec.frames = tone.frames;
    spec.amplitude = 0.25;
    std::vector<uint8_t> ogg = EncodeOgg(SynthesiseTone(spec), spec.channels, spec.rate);
    return !ogg.empty() && out.WriteAsset(tone.path, std::move(ogg));
}

bool Sounds(SampleWriter& out)
{
    // The interface sounds of the scenes; WindowOpen and WindowClose are the interface's own.
    std::vector<Tone> tones = {
        {"data/sfx/Common/WrongClick.ogg", 180.0, 0.0, 4410, 1},
        {"data/sfx/Common/Travel.ogg", 660.0, 0.0, 8820, 1},
        {"data/sfx/Common/Investigate.ogg", 990.0, 0.0, 6615, 1},
        {"data/sfx/Common/ItemCollect.ogg", 1320.0, 0.0, 8820, 1},
        {"data/sfx/Common/ItemWrongDrop.ogg", 220.0, 0.0, 6615, 1},
        {"data/sfx/Common/ItemPlace.ogg", 740.0, 0.0, 4410, 1},
    };
    // Each chapter's music: a soft two-note chord of its own, three seconds long.
    const char* music[] = {"Garden/Garden", "Lodge/Lodge", "Church/Church",
                           "Cellar/Cellar", "Huts/Huts",   "ControlRoom/ControlRoom"};
    for (size_t i = 0; i < std::size(music); ++i) {
        const double root = 196.0 + 22.0 * static_cast<double>(i);
        tones.push_back({std::string("data/sfx/") + music[i] + ".ogg", root, root * 1.5, 132300, 2});
    }
    const char* ambients[] = {"Wind",  "ShipCreak",     "Owl",   "GhostWhisper", "Mystic",    "GhostShip",
                              "Momma", "DoorOpenClose", "Death", "Chimes",       "Footsteps", "Monks"};
    for (size_t i = 0; i < std::size(ambients); ++i) {
        tones.push_back({std::string("data/sfx/Ambient/") + ambients[i] + ".ogg",
                         110.0 + 40.0 * static_cast<double>(i), 0.0, 44100, 1});
    }
    // A chapter intro's soundtrack lies next to its movie, named after it.
    for (const StoryChapter& chapter : kSampleChapters) {
        const std::string movie = chapter.introMovie;
        if (movie != "DUMMY") {
            tones.push_back({"data/gfx/Videos/" + movie + ".ogg", 330.0, 495.0,
                             44100 * kChapterIntroSeconds, 2});
        }
    }
    bool ok = true;
    for (const Tone& tone : tones) {
        ok = WriteTone(out, tone) && ok;
    }
    return ok;
}

}  // namespace

bool BuildLevelManagerAssets(SampleWriter& out)
{
    bool ok = LoadingScreen(out);
    ok = ProgressBar(out) && ok;
    ok = Veil(out) && ok;
    ok = ParticleSheet(out, "data/gfx/Anim/Particles.png", 0xFFFFD070u) && ok;
    ok = ParticleSheet(out, "data/gfx/Anim/Sparkle.png", 0xFFA0E0FFu) && ok;
    ok = BuildClickRingSheets(out) && ok;
    ok = BuildWelldoneSheets(out) && ok;
    ok = HolPanel(out) && ok;
    ok = Tips(out) && ok;
    return Sounds(out) && ok;
}

}  // namespace sample_data
