/*
 * Draws the mouse cursor's states and three pulsing flip-books as 1024 by 768 sheets of 128-pixel
 * cells. Small shape functions build a cairo path at a given place and share one fill and outline
 * step. CursorSheet sets them cell by cell, while AnimationSheet calls a drawing function once per
 * frame. Both pass the finished picture to WriteCellSheet with the cells to be read from it, and
 * BuildCursorPictures joins the results.
 */
#include <cmath>

#include "game/cursor_states.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
// These fit the sheets' literal size: 8 columns of 128 make 1024, and 48 frames fill 6 rows, 768.
// Change them together with that size.
constexpr int kCell = 128;
constexpr int kColumns = 8;
constexpr int kFrames = 48;

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// Expects the shape as the current path and uses it up, so the next shape starts clean. It leaves
// the near-black colour and the 3-pixel width set on the context; a caller that strokes afterwards
// must set its own.
void FillAndOutline(cairo_t* cr, uint32_t fill)
{
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    Rgba(cr, 0xFF101010u);
    cairo_set_line_width(cr, 3.0);
    // Round, so that a sharp corner's outline ends where the corner does: mitred, the
    // pointer's tip would reach out of its cell.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The pointer's tip sits at the cell's top-left corner, where the game puts the pointer.
void Pointer(cairo_t* cr, double x, double y, uint32_t fill)
{
    cairo_move_to(cr, x + 4, y + 4);
    cairo_line_to(cr, x + 4, y + 62);
    cairo_line_to(cr, x + 19, y + 48);
    cairo_line_to(cr, x + 31, y + 72);
    cairo_line_to(cr, x + 41, y + 67);
    cairo_line_to(cr, x + 29, y + 44);
    cairo_line_to(cr, x + 48, y + 43);
    cairo_close_path(cr);
    FillAndOutline(cr, fill);
}

// An arrow pointing to the right, centred on (cx, cy), turned by angle.
void Arrow(cairo_t* cr, double cx, double cy, double angle, double size, uint32_t fill)
{
    cairo_save(cr);
    // Points are scaled first, then turned, then moved, so the arrow turns about its own centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_move_to(cr, -40, -14);
    cairo_line_to(cr, 6, -14);
    cairo_line_to(cr, 6, -34);
    cairo_line_to(cr, 44, 0);
    cairo_line_to(cr, 6, 34);
    cairo_line_to(cr, 6, 14);
    cairo_line_to(cr, -40, 14);
    cairo_close_path(cr);
    // The path outlives the restore, but the scale does not: the outline stays 3 pixels wide at
    // any arrow size.
    cairo_restore(cr);
    FillAndOutline(cr, fill);
}

// The handle goes first so that the lens and its rim lie over its near end, which starts 0.99 r
// from the centre.
void Magnifier(cairo_t* cr, double cx, double cy, double size, uint32_t glass)
{
    const double r = size * 0.28;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgba(cr, 0xFF5A3A1Au);
    cairo_set_line_width(cr, size * 0.12);
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 1.8, cy + r * 1.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillAndOutline(cr, glass);
}

// The pointer is drawn last, over the disc, and its tip stays where the plain pointer has it.
void Hand(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x + 34, y + 40, 26, 0, 2 * kPi);
    FillAndOutline(cr, 0xFFF2C9A0u);
    Pointer(cr, x, y, 0xFFFFE680u);
}

bool CursorSheet(SampleWriter& out)
{
    CairoPicture sheet(1024, 768);
    cairo_t* cr = sheet.Context();
    auto cellX = [](int column) { return static_cast<double>(column * kCell); };
    auto cellY = [](int row) { return static_cast<double>(row * kCell); };

    Pointer(cr, cellX(0), cellY(0), 0xFFFFFFFFu);   // NORMAL
    Pointer(cr, cellX(1), cellY(0), 0xFF9A9A9Au);   // DISABLED
    Rgba(cr, 0xFFC02020u);
    cairo_set_line_width(cr, 6.0);
    cairo_move_to(cr, cellX(1) + 8, cellY(0) + 70);
    cairo_line_to(cr, cellX(1) + 48, cellY(0) + 8);
    cairo_stroke(cr);
    // Travel cells, row 1: north, then clockwise round to north-west.
    for (int i = 0; i < kColumns; ++i) {
        // The y axis points down, so -90 degrees is up and growing angles turn clockwise: i = 2
        // gives 0, right; i = 7 gives 225, up and left.
        const double angle = -kPi / 2 + i * kPi / 4;
        Arrow(cr, cellX(i) + 50, cellY(1) + 50, angle, 80, 0xFFFFD24Au);
    }
    Magnifier(cr, cellX(0) + 40, cellY(2) + 40, 90, 0xC0BFE6FFu);  // INVESTIGATE
    Hand(cr, cellX(1), cellY(2));                                   // PICK
    // The last cell (HIDDEN) stays empty.
    std::vector<SheetCell> cells;
    // The cells come from the game's own table, so the sheet is checked against the rectangles
    // used there.
    for (const CursorStateRow& row : kCursorStates) {
        cells.push_back({row.keyword, row.u0, row.v0, row.u1, row.v1});
    }
    return WriteCellSheet(out, "data/gfx/Common/Cursor.png", sheet, cells);
}

// A flip-book of 48 frames of 128 pixels, pulsing once per run.
template <typename Draw>
bool AnimationSheet(SampleWriter& out, const char* relPath, Draw draw)
{
    CairoPicture sheet(1024, 768);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double cx = (frame % kColumns) * kCell + kCell / 2.0;
        const double cy = (frame / kColumns) * kCell + kCell / 2.0;
        // Runs from 0.8 up to 1.0 at frame 12 and down to 0.6 at frame 36; frame 48 would equal
        // frame 0, so the loop closes without a jump.
        const double pulse = 0.8 + 0.2 * std::sin(2 * kPi * frame / kFrames);
        draw(sheet.Context(), cx, cy, pulse);
    }
    return WriteCellSheet(out, relPath, sheet, FrameCells(kCell, kFrames));
}

}  // namespace

// Each sheet's call stands before "&& ok", so a failed sheet does not keep the later ones from
// being tried.
bool BuildCursorPictures(SampleWriter& out)
{
    bool ok = CursorSheet(out);
    // The turning arrow points left unturned; the game turns it for the other directions.
    ok = AnimationSheet(out, "data/gfx/Anim/ArrowLeft.png",
                        [](cairo_t* cr, double cx, double cy, double pulse) {
                            Arrow(cr, cx, cy, kPi, 100 * pulse, 0xFFFFD24Au);
                        }) &&
         ok;
    ok = AnimationSheet(out, "data/gfx/Anim/ArrowForward.png",
                        [](cairo_t* cr, double cx, double cy, double pulse) {
                            Arrow(cr, cx, cy, -kPi / 2, 100 * pulse, 0xFFFFD24Au);
                        }) &&
         ok;
    ok = AnimationSheet(out, "data/gfx/Anim/Investigate.png",
                        [](cairo_t* cr, double cx, double cy, double pulse) {
                            // Moved up and left to make room for the handle: at full size it ends
                            // about 116 pixels into the 128-pixel cell.
                            Magnifier(cr, cx - 10, cy - 10, 110 * pulse, 0xC0BFE6FFu);
                        }) &&
         ok;
    return ok;
}

}  // namespace sample_data
