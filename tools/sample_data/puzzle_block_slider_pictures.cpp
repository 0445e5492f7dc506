// The scepter puzzle: the backdrop with the rules, the seven strips cut from one picture of
// the scepter, the frame with the marks its shaft must meet, the meter and its indicator.
// Each strip holds its band of the picture drawn where the strip shows it whole when it stands
// at its target, so the bands' numbers and the shaft line up only there.
#include <cstddef>
#include <string>
#include <vector>

#include "puzzles/block_slider.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sound_table.h"

namespace sample_data {

namespace {

constexpr const char* kFolder = "data/gfx/puzzles/Scepter/";
constexpr double kPi = 3.14159265358979323846;
constexpr double kStripTop = 100.0;
constexpr double kStripHeight = 50.0;
constexpr double kShaftX = 400.0;

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// The whole picture in screen pixels, from x -250 to 1050 over the strips' rows.
void DrawScepter(CairoPicture& picture)
{
    cairo_t* cr = picture.Context();
    for (int i = 0; i < BlockSlider::kStripCount; ++i) {
        const double y = kStripTop + kStripHeight * i;
        picture.FillRect(-260, y, 1320, kStripHeight, i % 2 == 0 ? 0xFF3B1F4Au : 0xFF472858u);
        // A diagonal weave that runs on unbroken across the rows only when they are in place.
        Rgba(cr, 0x40FFFFFFu);
        cairo_set_line_width(cr, 3);
        for (double x = -400; x < 1200; x += 60) {
            cairo_move_to(cr, x + (y - kStripTop), y);
            cairo_line_to(cr, x + (y + kStripHeight - kStripTop), y + kStripHeight);
        }
        cairo_stroke(cr);
        // The row's number, left and right, in a column when all are in place; the right one
        // short of where the strip standing furthest left ends.
        const std::string number = std::to_string(i + 1);
        for (double x : {120.0, 540.0}) {
            picture.FillRect(x - 16, y + 9, 32, 32, 0xFFE8D9A8u);
            picture.CenteredText(number.c_str(), x, y + 25, 22, 0xFF3B1F4Au);
        }
    }
    const double top = kStripTop;
    const double bottom = kStripTop + kStripHeight * BlockSlider::kStripCount;
    // The shaft with its centre line.
    picture.FillRect(kShaftX - 14, top + 40, 28, bottom - top - 50, 0xFFD8A93Cu);
    picture.FillRect(kShaftX - 1, top + 40, 2, bottom - top - 50, 0xFF6A4A10u);
    // Bands of gold along the shaft, one across each seam.
    for (int i = 1; i < BlockSlider::kStripCount; ++i) {
        picture.FillRect(kShaftX - 22, kStripTop + kStripHeight * i - 5, 44, 10, 0xFFF2D27Au);
    }
    // The orb and its jewel on top, the foot below.
    Rgba(cr, 0xFFE8C050u);
    cairo_arc(cr, kShaftX, top + 21, 18, 0, 2 * kPi);
    cairo_fill(cr);
    Rgba(cr, 0xFFC0203Cu);
    cairo_arc(cr, kShaftX, top + 21, 7, 0, 2 * kPi);
    cairo_fill(cr);
    picture.FillRect(kShaftX - 26, bottom - 14, 52, 10, 0xFFE8C050u);
}

// Strip i is the picture's row i as seen from a strip standing at its target.
bool Strips(SampleWriter& out)
{
    CairoPicture strips(800, 350);
    cairo_t* cr = strips.Context();
    for (int i = 0; i < BlockSlider::kStripCount; ++i) {
        const double target = puzzle_solutions::kBlockSliderTargetX[static_cast<size_t>(i)];
        CairoPicture row(800, 350);
        cairo_t* rc = row.Context();
        cairo_translate(rc, -target, -kStripTop);
        DrawScepter(row);
        cairo_save(cr);
        cairo_rectangle(cr, 0, kStripHeight * i, 800, kStripHeight);
        cairo_clip(cr);
        cairo_surface_t* surface = cairo_get_target(rc);
        cairo_surface_flush(surface);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // A frame edge so each strip reads as a piece that moves.
        Rgba(cr, 0xFF1A0E22u);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 1, kStripHeight * i + 1, 798, kStripHeight - 2);
        cairo_stroke(cr);
    }
    // Each strip slides along the next, their frame edges one colour all along.
    std::vector<CellSeam> seams;
    for (int i = 1; i < BlockSlider::kStripCount; ++i) {
        seams.push_back({"strip " + std::to_string(i), Beside::Below,
                         "strip " + std::to_string(i + 1)});
    }
    return WriteCellSheet(out, std::string(kFolder) + "Sliders.png", strips,
                          GridCells(1, BlockSlider::kStripCount, "strip"), seams);
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(800, 600);
    picture.FillRect(0, 0, 800, 600, 0xFF20242Eu);
    picture.CenteredText("THE SCEPTER", 400, 40, 36, 0xFFF0DDB0u);
    picture.CenteredText("Drag each strip left or right until the scepter is whole.", 400, 74,
                         16, 0xFFE0D6C0u, false, 600);
    picture.FillRect(0, kStripTop, 800, kStripHeight * BlockSlider::kStripCount, 0xFF101218u);
    picture.CenteredText("Line up the shaft with the gold marks and the numbers in a column.",
                         400, 478, 15, 0xFFE0D6C0u, false, 700);
    picture.CenteredText("far", 232, 540, 14, 0xFFB0B8C8u, false);
    picture.CenteredText("whole", 560, 540, 14, 0xFFB0B8C8u, false);
    picture.CenteredText("The meter fills as the picture comes together.", 400, 584, 13,
                         0xFFB0B8C8u, false);
    return out.WritePicture(std::string(kFolder) + "Background.png", picture);
}

// Over the strips: a frame, and the marks above and below where the shaft belongs.
bool Foreground(SampleWriter& out)
{
    CairoPicture picture(800, 600);
    cairo_t* cr = picture.Context();
    const double bottom = kStripTop + kStripHeight * BlockSlider::kStripCount;
    Rgba(cr, 0xFFB08A3Cu);
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, 3, kStripTop - 3, 794, bottom - kStripTop + 6);
    cairo_stroke(cr);
    Rgba(cr, 0xFFF2D27Au);
    for (double sign : {1.0, -1.0}) {
        const double edge = sign > 0 ? kStripTop - 4 : bottom + 4;
        cairo_move_to(cr, kShaftX, edge);
        cairo_line_to(cr, kShaftX - 12, edge - 14 * sign);
        cairo_line_to(cr, kShaftX + 12, edge - 14 * sign);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    return out.WritePicture(std::string(kFolder) + "Foreground.png", picture);
}

// The gauge window: the indicator shows through it and runs from its left end to its right.
bool Meter(SampleWriter& out)
{
    CairoPicture picture(275, 45);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 275, 45, 0xFF5A4A30u);
    // The window the indicator moves in; the meter lies over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 16, 12, 246, 30);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int tick = 0; tick <= 10; ++tick) {
        const double x = 20 + 22.2 * tick + 9;
        picture.FillRect(x - 1, 2, 2, tick % 5 == 0 ? 9 : 6, 0xFFF2D27Au);
    }
    Rgba(cr, 0xFFF2D27Au);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, 273, 43);
    cairo_stroke(cr);
    return out.WritePicture(std::string(kFolder) + "Meter.png", picture);
}

// The indicator stands from y 530 and the meter ends at y 560, its window at 557: the shaft
// ends under the meter's lower edge and the picture's last rows stay clear.
constexpr double kIndicatorShaftEnd = 28.0;

bool Indicator(SampleWriter& out)
{
    CairoPicture picture(18, 36);
    cairo_t* cr = picture.Context();
    Rgba(cr, 0xFFE04030u);
    cairo_move_to(cr, 9, 0);
    cairo_line_to(cr, 18, 14);
    cairo_line_to(cr, 12, 14);
    cairo_line_to(cr, 12, kIndicatorShaftEnd);
    cairo_line_to(cr, 6, kIndicatorShaftEnd);
    cairo_line_to(cr, 6, 14);
    cairo_line_to(cr, 0, 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    return out.WritePicture(std::string(kFolder) + "Indicator.png", picture);
}

}  // namespace

bool BuildBlockSliderPictures(SampleWriter& out)
{
    bool ok = Strips(out);
    ok = Background(out) && ok;
    ok = Foreground(out) && ok;
    ok = Meter(out) && ok;
    ok = Indicator(out) && ok;
    return WriteSoundSet(out, SoundSet::OwnCanvasGames) && ok;
}

}  // namespace sample_data
