// The lounge door's lock: the frame with the keyhole in its middle, marks on the frame's edges
// that point at the keyhole's row and column, and what to do; and the sheet of the five steel
// plates, each at its own size where the game cuts it out.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "puzzles/lower_lounge_door.h"
#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetWidth = 500;
constexpr int kSheetHeight = 600;

void Rivet(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x, y, 5.0, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.35, 0.37, 0.40, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.85, 0.87, 0.9, 1.0);
    cairo_stroke(cr);
}

// One steel plate filling (x, y, w, h): brushed face, dark rim, a rivet at each end and grip
// grooves across its middle, so a player sees which way is long.
void DrawPlate(CairoPicture& picture, double x, double y, double w, double h)
{
    cairo_t* cr = picture.Context();
    cairo_pattern_t* steel = w > h ? cairo_pattern_create_linear(x, y, x, y + h)
                                   : cairo_pattern_create_linear(x, y, x + w, y);
    cairo_pattern_add_color_stop_rgb(steel, 0.0, 0.78, 0.80, 0.83);
    cairo_pattern_add_color_stop_rgb(steel, 0.5, 0.58, 0.61, 0.65);
    cairo_pattern_add_color_stop_rgb(steel, 1.0, 0.42, 0.45, 0.49);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    cairo_rectangle(cr, x + 1.5, y + 1.5, w - 3, h - 3);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 0.16, 0.17, 0.19, 1.0);
    cairo_stroke(cr);

    const bool wide = w > h;
    const double across = wide ? h : w;
    const double along = wide ? w : h;
    for (double at : {across / 2, along - across / 2}) {
        Rivet(cr, wide ? x + at : x + w / 2, wide ? y + h / 2 : y + at);
    }
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 0.25, 0.27, 0.30, 1.0);
    for (int i = -1; i <= 1; ++i) {
        const double mid = along / 2 + 10.0 * i;
        if (wide) {
            cairo_move_to(cr, x + mid, y + 12);
            cairo_line_to(cr, x + mid, y + h - 12);
        } else {
            cairo_move_to(cr, x + 12, y + mid);
            cairo_line_to(cr, x + w - 12, y + mid);
        }
    }
    cairo_stroke(cr);
}

bool Plates(SampleWriter& out)
{
    CairoPicture picture(kSheetWidth, kSheetHeight);
    std::vector<SheetCell> cells;
    for (const LowerLoungeDoor::PlateKind& kind : LowerLoungeDoor::kPlateKinds) {
        DrawPlate(picture, std::round(kind.u0 * kSheetWidth), std::round(kind.v0 * kSheetHeight),
                  kind.w, kind.h);
        cells.push_back({"plate " + std::to_string(cells.size() + 1), kind.u0, kind.v0, kind.u1,
                         kind.v1});
    }
    return WriteCellSheet(out, "data/gfx/puzzles/LowerLoungeDoor/Plates.png", picture, cells);
}

void Keyhole(cairo_t* cr, double x, double y, double size)
{
    const double cx = x + size / 2;
    cairo_rectangle(cr, x, y, size, size);
    cairo_set_source_rgba(cr, 0.72, 0.56, 0.22, 1.0);
    cairo_fill(cr);
    cairo_arc(cr, cx, y + size * 0.38, size * 0.16, 0, 2 * kPi);
    cairo_move_to(cr, cx - size * 0.08, y + size * 0.42);
    cairo_line_to(cr, cx - size * 0.14, y + size * 0.85);
    cairo_line_to(cr, cx + size * 0.14, y + size * 0.85);
    cairo_line_to(cr, cx + size * 0.08, y + size * 0.42);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.05, 0.04, 0.03, 1.0);
    cairo_fill(cr);
}

bool Background(SampleWriter& out)
{
    const RectDrag::Bounds frame = LowerLoungeDoor::kFrame;
    const RectDrag::Piece keyhole = LowerLoungeDoor::kKeyhole;
    CairoPicture picture(1024, 768);
    cairo_t* cr = picture.Context();
    // The door's wood, then the lock's steel rim and its dark well.
    picture.FillRect(0, 0, 1024, 768, 0xFF4A3322u);
    for (int plank = 0; plank < 8; ++plank) {
        picture.FillRect(plank * 128.0, 0, 3, 768, 0xFF33231Au);
    }
    picture.FillRect(frame.left - 16, frame.top - 16, frame.right - frame.left + 32,
                     frame.bottom - frame.top + 32, 0xFF6F757Cu);
    picture.FillRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                     0xFF16181Bu);
    // The keyhole's row and column, faint across the well and marked on the rim.
    const double kx = keyhole.x + keyhole.w / 2.0;
    const double ky = keyhole.y + keyhole.h / 2.0;
    picture.FillRect(kx - 1, frame.top, 2, frame.bottom - frame.top, 0xFF2C3036u);
    picture.FillRect(frame.left, ky - 1, frame.right - frame.left, 2, 0xFF2C3036u);
    cairo_set_source_rgba(cr, 0.95, 0.75, 0.25, 1.0);
    const double tip = 12.0;
    cairo_move_to(cr, kx - tip, frame.top - 16);
    cairo_line_to(cr, kx + tip, frame.top - 16);
    cairo_line_to(cr, kx, frame.top - 2);
    cairo_move_to(cr, kx - tip, frame.bottom + 16);
    cairo_line_to(cr, kx + tip, frame.bottom + 16);
    cairo_line_to(cr, kx, frame.bottom + 2);
    cairo_move_to(cr, frame.left - 16, ky - tip);
    cairo_line_to(cr, frame.left - 16, ky + tip);
    cairo_line_to(cr, frame.left - 2, ky);
    cairo_move_to(cr, frame.right + 16, ky - tip);
    cairo_line_to(cr, frame.right + 16, ky + tip);
    cairo_line_to(cr, frame.right + 2, ky);
    cairo_fill(cr);
    Keyhole(cr, keyhole.x, keyhole.y, keyhole.w);
    cairo_rectangle(cr, keyhole.x - 3, keyhole.y - 3, keyhole.w + 6, keyhole.h + 6);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 0.95, 0.75, 0.25, 1.0);
    cairo_stroke(cr);

    // The display's banner lies along the top, so the title stands beside the frame.
    picture.CenteredText("THE LOUNGE", 125, 120, 28, 0xFFF0DCA8u, true, 220);
    picture.CenteredText("DOOR'S LOCK", 125, 154, 28, 0xFFF0DCA8u, true, 220);
    const char* left[] = {"Drag a plate", "along its row", "or its column.", "",
                          "Plates stop", "against each", "other and", "the frame."};
    for (size_t i = 0; i < std::size(left); ++i) {
        picture.CenteredText(left[i], 125, 200 + 34.0 * static_cast<double>(i), 22, 0xFFE8E0D0u,
                             true, 220);
    }
    const char* right[] = {"Uncover the", "keyhole where", "the gold marks", "meet.", "",
                           "Let go with no", "plate touching", "it to open", "the lock."};
    for (size_t i = 0; i < std::size(right); ++i) {
        picture.CenteredText(right[i], 900, 200 + 34.0 * static_cast<double>(i), 22,
                             0xFFE8E0D0u, true, 220);
    }

    // The band along the bottom leads back to the door.
    picture.FillRect(201, 669, 623, 98, 0xFF241810u);
    return WritePuzzleBackground(out, "data/gfx/puzzles/LowerLoungeDoor/LLD_Background.png",
                                 picture, "LowerLoungeDoor");
}

}  // namespace

bool BuildLowerLoungeDoorPictures(SampleWriter& out)
{
    bool ok = Background(out);
    return Plates(out) && ok;
}

}  // namespace sample_data
