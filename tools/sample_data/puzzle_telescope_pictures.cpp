// The control room's telescope: the view behind the lenses, the two lenses, the housing with
// its knob panel and the knob sheet. Each lens carries every other stripe of the number, drawn
// turned back by its solved angle, so the number reads only with the lenses laid over each
// other and turned upright; an arrow on each rim points up then.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "puzzles/puzzle_solutions.h"
#include "puzzles/telescope_lenses.h"
#include "tools/sample_data/knob_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFolder = "data/gfx/puzzles/Telescope/";
// The view through the housing starts right of the knob panel.
constexpr double kPanelWidth = 310.0;
constexpr uint32_t kInk = 0xFF10204Au;
constexpr uint32_t kArrowColours[TelescopeLenses::kLenses] = {0xFFD02828u, 0xFF20A040u};
constexpr const char* kArrowNames[TelescopeLenses::kLenses] = {"L", "R"};


void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

struct Circle {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

Circle LensCircle(int32_t lens, int width, int height)
{
    const TelescopeLenses::TextureRect& uv = TelescopeLenses::kLensTexture[lens];
    const double left = uv.left * width;
    const double top = uv.top * height;
    const double w = (uv.right - uv.left) * width;
    const double h = (uv.bottom - uv.top) * height;
    return {left + w / 2, top + h / 2, std::fmin(w, h) / 2 - 2};
}

// Where the middle of the number lies on the screen once the lenses have snapped: halfway
// between the two lenses' centres.
double SnappedCentre(int32_t lens, bool vertical)
{
    using namespace puzzle_solutions;
    const TelescopeLenses::Rect& start = TelescopeLenses::kLensStart[lens];
    if (vertical) {
        return (start.top + start.bottom) / 2.0;
    }
    return (lens == 0 ? kTelescopeSnapLeft0 : kTelescopeSnapLeft1) +
           TelescopeLenses::kLensWidth / 2.0;
}

void Lens(CairoPicture& picture, int32_t lens)
{
    cairo_t* cr = picture.Context();
    const Circle circle = LensCircle(lens, picture.Width(), picture.Height());
    const double angle = lens == 0 ? puzzle_solutions::kTelescopeSnapAngle0
                                   : puzzle_solutions::kTelescopeSnapAngle1;
    Rgba(cr, 0x60A8D8F0u);
    cairo_arc(cr, circle.cx, circle.cy, circle.r, 0, 2 * kPi);
    cairo_fill(cr);

    cairo_save(cr);
    cairo_arc(cr, circle.cx, circle.cy, circle.r - 12, 0, 2 * kPi);
    cairo_clip(cr);
    // The frame in which the snapped screen stands upright, its origin on the number's middle.
    cairo_translate(cr, circle.cx, circle.cy);
    cairo_rotate(cr, -angle);
    const double numberX = (SnappedCentre(0, false) + SnappedCentre(1, false)) / 2;
    const double numberY = (SnappedCentre(0, true) + SnappedCentre(1, true)) / 2;
    cairo_translate(cr, numberX - SnappedCentre(lens, false), numberY - SnappedCentre(lens, true));
    // Every other stripe of 6 rows: lens 0 the even ones, lens 1 the odd ones.
    for (int stripe = -40; stripe < 40; ++stripe) {
        if ((stripe + 40) % 2 == lens) {
            cairo_rectangle(cr, -250, stripe * 6.0, 500, 6);
        }
    }
    cairo_clip(cr);
    const std::string number = puzzle_solutions::kTelescopeNumber;
    DrawCenteredText(cr, number.substr(0, 4).c_str(), 0, -55, 104, kInk);
    DrawCenteredText(cr, number.substr(4).c_str(), 0, 65, 104, kInk);
    cairo_restore(cr);

    // The brass rim and, where the snapped lens has its top, the arrow.
    Rgba(cr, 0xFFB08A3Cu);
    cairo_set_line_width(cr, 10.0);
    cairo_arc(cr, circle.cx, circle.cy, circle.r - 5, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, circle.cx, circle.cy);
    cairo_rotate(cr, -angle);
    // Lens 1 lies over lens 0: its arrow is the smaller, so both show when they line up.
    const double size = lens == 0 ? 1.0 : 0.6;
    Rgba(cr, kArrowColours[lens]);
    cairo_move_to(cr, 0, -circle.r + 2 + 12 * (1 - size));
    cairo_line_to(cr, -24 * size, -circle.r + 2 + 48 * size + 12 * (1 - size));
    cairo_line_to(cr, 24 * size, -circle.r + 2 + 48 * size + 12 * (1 - size));
    cairo_close_path(cr);
    cairo_fill(cr);
    DrawCenteredText(cr, kArrowNames[lens], lens == 0 ? -34 : 34, -circle.r + 30, 18,
                     kArrowColours[lens]);
    cairo_restore(cr);
}

bool LensSheet(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    for (int32_t lens = 0; lens < TelescopeLenses::kLenses; ++lens) {
        Lens(picture, lens);
    }
    return WriteCellSheet(out, std::string(kFolder) + "lens.png", picture,
                          {CellOf("lens 0", TelescopeLenses::kLensTexture[0]),
                           CellOf("lens 1", TelescopeLenses::kLensTexture[1])});
}

// The sea at night seen through the telescope.
bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 560);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.03, 0.05, 0.15);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.15, 0.22, 0.38);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, 1024, 560);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    picture.FillRect(0, 560, 1024, 208, 0xFF0C1A2Cu);
    uint32_t seed = 7;
    for (int star = 0; star < 90; ++star) {
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 1024;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 540;
        picture.FillRect(x, y, 2, 2, 0xFFE8E8F8u);
    }
    Rgba(cr, 0xFF1C2A1Cu);
    cairo_move_to(cr, 620, 560);
    cairo_curve_to(cr, 700, 500, 820, 500, 900, 560);
    cairo_close_path(cr);
    cairo_fill(cr);
    picture.CenteredText("Telescope: the night sea", 667, 640, 22, 0xFF8090B0u, false);
    return out.WritePicture(std::string(kFolder) + "background.jpg", picture);
}

// The housing: the knob panel on the left with what each knob does, a rim round the view, and
// the way back at the foot.
bool Foreground(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, kPanelWidth, 768, 0xFF2E2A26u);
    picture.FillRect(kPanelWidth, 0, 1024 - kPanelWidth, 40, 0xFF2E2A26u);
    picture.FillRect(kPanelWidth, 708, 1024 - kPanelWidth, 60, 0xFF2E2A26u);
    picture.FillRect(1004, 0, 20, 768, 0xFF2E2A26u);
    Rgba(cr, 0xFFB08A3Cu);
    cairo_set_line_width(cr, 4.0);
    cairo_rectangle(cr, kPanelWidth, 40, 1004 - kPanelWidth, 668);
    cairo_stroke(cr);

    const char* lines[] = {"TELESCOPE", "Drag a knob sideways.", "Lay the lenses over",
                           "each other and turn", "both arrows to the top."};
    double y = 34;
    for (const char* line : lines) {
        picture.CenteredText(line, kPanelWidth / 2, y, y < 40 ? 24 : 17, 0xFFF0E0B8u, y < 40,
                             kPanelWidth - 20);
        y += y < 40 ? 34 : 24;
    }
    struct Label {
        const char* text;
        double x;
        double y;
    };
    const Label labels[] = {{"slide lens L", 176, 186},
                            {"slide lens R", 176, 336},
                            {"turn L", 95, 486},
                            {"turn R", 230, 486}};
    for (const Label& label : labels) {
        picture.CenteredText(label.text, label.x, label.y, 17, 0xFFF0D890u);
    }
    return WritePuzzleBackground(out, std::string(kFolder) + "foreground.png", picture,
                                 "Telescope");
}

bool KnobSheet(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    for (const auto& [uv, body] : {std::pair{TelescopeLenses::kSlideKnob, 0xFF8A8F99u},
                                   std::pair{TelescopeLenses::kTurnKnob, 0xFFB08A3Cu}}) {
        DrawKnob(picture, uv.left * picture.Width(), uv.top * picture.Height(),
                 (uv.right - uv.left) * picture.Width(), (uv.bottom - uv.top) * picture.Height(),
                 body);
    }
    picture.CenteredText("Telescope knobs: slide (grey) and turn (brass)", 512, 300, 24,
                         0xFFFFFFFFu);
    return WriteCellSheet(out, std::string(kFolder) + "Knobs.png", picture,
                          {CellOf("the slide knob", TelescopeLenses::kSlideKnob),
                           CellOf("the turn knob", TelescopeLenses::kTurnKnob)});
}

}  // namespace

bool BuildTelescopePictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = LensSheet(out) && ok;
    ok = Foreground(out) && ok;
    return KnobSheet(out) && ok;
}

}  // namespace sample_data
