// The cellar's valve puzzle: the wall with its four gauges, the knob sheet and the needle.
// The gauges print the needles' sweep as 0 to 10 bar with the card's band in green, and each
// valve is named where it stands.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "puzzles/knobs_gauges.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/knob_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/screen_layout.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFolder = "data/gfx/puzzles/Knobs/";
constexpr double kFaceRadius = 80.0;
// The needle reaches about 44 pixels from the hub; the scale lies just beyond its tip.
constexpr double kScaleInner = 46.0;
constexpr double kScaleOuter = 58.0;
// The small knob is drawn in the middle part of its cell: valve C stands by the MENU panel,
// and its disc keeps clear of the panel's corner.
constexpr double kSmallKnobPart = 0.58;

ScreenRect Rect(double x, double y, double w, double h)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)};
}

// A centred part of the rectangle, as wide and high as that fraction of it.
ScreenRect Middle(const ScreenRect& r, double part)
{
    const double w = r.w * part;
    const double h = r.h * part;
    return Rect(r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h);
}

double KnobPart(int32_t knob) { return knob < 2 ? 1.0 : kSmallKnobPart; }

// Where the knob's disc shows on the screen: the circle in its box, as the sheet draws it.
ScreenRect KnobDisc(int32_t knob)
{
    const KnobBox& box = KnobsGauges::kKnobBoxes[static_cast<size_t>(knob)];
    const ScreenRect cell = Middle(Rect(box.left, box.top, box.right - box.left,
                                        box.bottom - box.top),
                                   KnobPart(knob));
    const double r = std::fmin(cell.w, cell.h) / 2 - 4;
    return Rect(cell.x + cell.w / 2 - r, cell.y + cell.h / 2 - r, 2 * r, 2 * r);
}

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// A needle angle (0 straight up, clockwise) as Cairo's angle (0 to the right, clockwise).
double CairoAngle(double needleAngle) { return needleAngle - kPi / 2; }

double BarAngle(double bar)
{
    const double limit = puzzle_solutions::kKnobsNeedleLimit;
    return -limit + 2.0 * limit * bar / puzzle_solutions::kKnobsGaugeBars;
}

void Gauge(CairoPicture& picture, ScreenLayout& layout, int32_t index)
{
    cairo_t* cr = picture.Context();
    const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(index);
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    const double rim = kFaceRadius + 6;
    layout.Add("gauge " + std::to_string(index + 1), Rect(cx - rim, cy - rim, 2 * rim, 2 * rim));
    Rgba(cr, 0xFF3A3228u);
    cairo_arc(cr, cx, cy, rim, 0, 2 * kPi);
    cairo_fill(cr);
    Rgba(cr, 0xFFF2EBDAu);
    cairo_arc(cr, cx, cy, kFaceRadius, 0, 2 * kPi);
    cairo_fill(cr);

    // The card's band, then the scale over it.
    Rgba(cr, 0xFF3FB24Cu);
    cairo_set_line_width(cr, kScaleOuter - kScaleInner + 8);
    cairo_arc(cr, cx, cy, (kScaleInner + kScaleOuter) / 2,
              CairoAngle(puzzle_solutions::kKnobsWindowLow),
              CairoAngle(puzzle_solutions::kKnobsWindowHigh));
    cairo_stroke(cr);
    Rgba(cr, 0xFF202020u);
    for (int32_t step = 0; step <= 2 * puzzle_solutions::kKnobsGaugeBars; ++step) {
        const double a = CairoAngle(BarAngle(step / 2.0));
        const double inner = step % 2 == 0 ? kScaleInner : kScaleInner + 6;
        cairo_set_line_width(cr, step % 2 == 0 ? 3.0 : 1.5);
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + kScaleOuter * std::cos(a), cy + kScaleOuter * std::sin(a));
        cairo_stroke(cr);
        if (step % 2 == 0) {
            char label[8];
            std::snprintf(label, sizeof(label), "%d", step / 2);
            picture.CenteredText(label, cx + 69 * std::cos(a), cy + 69 * std::sin(a), 12,
                                 0xFF202020u);
        }
    }
    picture.CenteredText("bar", cx, cy + 30, 13, 0xFF505050u, false);
    // Its name to the upper right, where the lowest gauge's still clears the SKIP panel.
    char name[32];
    std::snprintf(name, sizeof(name), "GAUGE %d", index + 1);
    layout.Add(std::string(name) + "'s label", Rect(840, cy - 72, 180, 50));
    picture.CenteredText(name, 930, cy - 58, 22, 0xFFF0E8D0u);
    char band[32];
    std::snprintf(band, sizeof(band), "green: %d-%d bar", puzzle_solutions::kKnobsLowBar,
                  puzzle_solutions::kKnobsHighBar);
    picture.CenteredText(band, 930, cy - 32, 15, 0xFF9FE0A0u, false);
}

// Under each valve (above it where a neighbour stands below) its letter.
void ValveLabels(CairoPicture& picture, ScreenLayout& layout)
{
    struct Label {
        const char* text;
        double x;
        double y;
    };
    const Label labels[] = {
        {"VALVE A", 508, 475}, {"VALVE B", 70, 565}, {"VALVE C", 390, 611}, {"VALVE D", 295, 262},
    };
    for (const Label& label : labels) {
        layout.Add(label.text, Rect(label.x - 58, label.y - 15, 116, 30));
        picture.FillRect(label.x - 58, label.y - 15, 116, 30, 0xC0201810u);
        picture.CenteredText(label.text, label.x, label.y, 18, 0xFFF0D890u);
    }
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 1024, 768, 0xFF4A3B30u);
    // Rows of bricks, so the wall reads as a cellar.
    Rgba(cr, 0xFF3A2D24u);
    cairo_set_line_width(cr, 2.0);
    for (int row = 0; row * 48 < 768; ++row) {
        cairo_move_to(cr, 0, row * 48.0);
        cairo_line_to(cr, 1024, row * 48.0);
        for (int x = (row % 2) * 60; x < 1024; x += 120) {
            cairo_move_to(cr, x, row * 48.0);
            cairo_line_to(cr, x, row * 48.0 + 48);
        }
    }
    cairo_stroke(cr);
    // A pipe from the valves to the gauges.
    Rgba(cr, 0xFF7A6A58u);
    cairo_set_line_width(cr, 18.0);
    cairo_move_to(cr, 0, 520);
    cairo_line_to(cr, 645, 520);
    cairo_move_to(cr, 645, 110);
    cairo_line_to(cr, 645, 670);
    cairo_stroke(cr);
    ScreenLayout layout;
    for (int32_t knob = 0; knob < KnobDrag::kKnobs; ++knob) {
        layout.Add("knob " + std::to_string(knob), KnobDisc(knob));
    }
    for (int32_t gauge = 0; gauge < KnobsGauges::kNeedles; ++gauge) {
        Gauge(picture, layout, gauge);
    }

    layout.Add("the instructions", Rect(16, 16, 360, 224));
    picture.FillRect(16, 16, 360, 224, 0xE0E8DCC0u);
    picture.CenteredText("PRESSURE VALVES", 196, 44, 24, 0xFF302010u);
    char band[48];
    std::snprintf(band, sizeof(band), "(%d to %d bar, see the card).",
                  puzzle_solutions::kKnobsLowBar, puzzle_solutions::kKnobsHighBar);
    const char* lines[] = {"Drag a valve sideways", "to turn it. Each valve",
                           "moves one or two gauges.", "Let go with all four",
                           "needles in the green band", band};
    double y = 82;
    for (const char* line : lines) {
        picture.CenteredText(line, 196, y, 18, 0xFF302010u, false, 330);
        y += 28;
    }
    ValveLabels(picture, layout);
    const std::string path = std::string(kFolder) + "bg.png";
    return WritePuzzleBackground(out, path, picture, "Knobs", layout);
}

// The large knob lies at the foot of the left half, the small one in the bottom right corner;
// the sheet's shape matches the knobs' rectangles on the screen.
bool KnobSheet(SampleWriter& out)
{
    CairoPicture picture(512, 600);
    for (const auto& [knob, body] : {std::pair{0, 0xFFB0322Au}, std::pair{2, 0xFF2A62B0u}}) {
        const KnobsGauges::TextureRect& uv = KnobsGauges::KnobTexture(knob);
        const ScreenRect cell = Middle(Rect(uv.left * picture.Width(), uv.top * picture.Height(),
                                            (uv.right - uv.left) * picture.Width(),
                                            (uv.bottom - uv.top) * picture.Height()),
                                       KnobPart(knob));
        DrawKnob(picture, cell.x, cell.y, cell.w, cell.h, body);
    }
    picture.CenteredText("Knobs: large (valves A, B)", 256, 40, 22, 0xFFFFFFFFu);
    picture.CenteredText("small (valves C, D)", 256, 72, 22, 0xFFFFFFFFu);
    return WriteCellSheet(out, std::string(kFolder) + "Knobs.png", picture,
                          {CellOf("the large knob", KnobsGauges::kLargeKnob),
                           CellOf("the small knob", KnobsGauges::kSmallKnob)});
}

// Drawn at twice its size on the screen, pointing up from the middle, where it turns.
bool Needle(SampleWriter& out)
{
    CairoPicture picture(178, 180);
    cairo_t* cr = picture.Context();
    const double cx = 89;
    const double cy = 90;
    Rgba(cr, 0xFFC81E1Eu);
    cairo_move_to(cr, cx - 6, cy + 14);
    cairo_line_to(cr, cx, cy - 86);
    cairo_line_to(cr, cx + 6, cy + 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    Rgba(cr, 0xFF202020u);
    cairo_arc(cr, cx, cy, 12, 0, 2 * kPi);
    cairo_fill(cr);
    return out.WritePicture(std::string(kFolder) + "needle.png", picture);
}

}  // namespace

bool BuildKnobsPictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = KnobSheet(out) && ok;
    return Needle(out) && ok;
}

}  // namespace sample_data
