#include "tools/sample_data/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A button's label line starts 17 rows down the button. Its ink runs from row 26 to 39 in the
// clue font and from 23 to 42 in the menu's; on a button 45 high, the cell squeezed to three
// quarters, the clue font's lowest ink reads the cell's row 53. So the body runs from row 16
// of the cell to a texel short of its end, its rim below every label, and the buttons 60 high
// stacked 50 apart on the options page keep a gap between them.
constexpr double kButtonTop = 16.0;
constexpr double kButtonBottom = 1.0;
constexpr double kButtonRim = 3.0;
constexpr double kButtonCorner = 12.0;
// The round button's label stands off centre, from (x + 30, y + 38) of the button, and on one
// 75 across its ink runs to x + 72, 54 texels of the cell from its middle: a disc inside its
// cell cannot hold it. The button is its cell's square cut by a circle round the cell's
// middle, so that on the display's HINT, 100 across, the recharge ring (50 to 56 from that
// middle) lies over the cut corners and goes round the straight sides; the rim, thinner
// than the other buttons', keeps outside the label there.
constexpr double kRoundRim = 1.5;
constexpr double kRoundReach = 54.9;
constexpr double kWindowFrame = 6.0;
// The large windows carry their Close on their lower edge: the panel ends above it, so the
// button hangs below the frame instead of across it; the inner line runs below the options
// page's lowest button above Close ("View Credits", down to row 611 of the screen).
constexpr double kLargePanelShare = 0.955;

struct Palette {
    // The text drawn into the large window's panel; "" for none.
    const char* largeWindowTitle = "";
    uint32_t title = 0;
    uint32_t button = 0;
    uint32_t buttonHovered = 0;
    // The windows' inner line.
    uint32_t rim = 0;
    // The buttons' edge, dark round the lighter body.
    uint32_t edge = 0;
    uint32_t panel = 0;
    uint32_t panelFrame = 0;
    uint32_t strip = 0;
};

// The game's sheet in brass and walnut, the main menu's in slate and silver. Panels and
// buttons are opaque and dark: the fonts are light, and nothing behind may show through them.
// The menu's large window is the options page's; the change-player dialog covers its title
// with the list.
constexpr Palette kLevelPalette{"", 0, 0xFF5E3F22u, 0xFF6E4A26u, 0xFFD9B66Au, 0xFF1E140Au,
                                0xFF2E2012u, 0xFFB08848u, 0xB4FFF2C8u};
constexpr Palette kMenuPalette{"Options", 0xFFF2D58Au, 0xFF2C3A4Eu, 0xFF364A66u, 0xFFB8C4D4u,
                               0xFF0E141Cu, 0xFF1A2230u, 0xFF8FA3BCu, 0xB4E8F4FFu};

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A lighter top half over the fill gives the button some body.
void Sheen(cairo_t* cr, double y, double h)
{
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(sheen, 1.0, 0, 0, 0, 0.18);
    cairo_set_source(cr, sheen);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sheen);
}

SheetCell Cell(const UISheetCell& cell)
{
    return {cell.what, cell.u0, cell.v0, cell.u1, cell.v1};
}

CellArea Area(const UISheetCell& cell)
{
    return DrawArea(Cell(cell), kUISheetWidth, kUISheetHeight);
}

void Button(cairo_t* cr, const UISheetCell& cell, uint32_t fill, uint32_t rim)
{
    const CellArea area = Area(cell);
    // Rows counted from the cell's top as the canvas reads it, which may fall between texels.
    const double cellTop = static_cast<double>(cell.v0 * static_cast<float>(kUISheetHeight));
    const double cellBottom = static_cast<double>(cell.v1 * static_cast<float>(kUISheetHeight));
    const double top = cellTop + kButtonTop;
    const double bottom = std::min(cellBottom - kButtonBottom, area.y1);
    const double half = kButtonRim / 2;
    const double x = area.x0 + half;
    const double y = top + half;
    const double w = area.Width() - kButtonRim;
    const double h = bottom - top - kButtonRim;
    RoundedRect(cr, x, y, w, h, kButtonCorner);
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    // The sheen runs from the cell's top: its lightest part stays above the labels, which
    // the light fonts must stand out from.
    Sheen(cr, cellTop, bottom - cellTop);
    Rgba(cr, rim);
    cairo_set_line_width(cr, kButtonRim);
    cairo_stroke(cr);
}

// The rectangle's part inside the circle (centre cx, cy; radius r), where the circle cuts
// each of its corners.
void CutSquare(cairo_t* cr, double x0, double y0, double x1, double y1, double cx, double cy,
               double r)
{
    // How far each side's straight part runs either way of its middle, as an angle.
    const auto span = [r](double d) { return std::acos(std::min(1.0, d / r)); };
    const double spans[4] = {span(x1 - cx), span(y1 - cy), span(cx - x0), span(cy - y0)};
    cairo_new_sub_path(cr);
    for (int side = 0; side < 4; ++side) {
        const double middle = side * kPi / 2;
        cairo_arc(cr, cx, cy, r, middle + spans[side], middle + kPi / 2 - spans[(side + 1) % 4]);
    }
    cairo_close_path(cr);
}

void RoundButton(cairo_t* cr, const UISheetCell& cell, uint32_t fill, uint32_t rim)
{
    const CellArea area = Area(cell);
    const double half = kRoundRim / 2;
    const double side = std::min(area.Width(), area.Height()) - kRoundRim;
    const double x = area.x1 - half - side;
    const double y = (area.y0 + area.y1 - side) / 2;
    // The middle of the cell as the canvas reads it, where the ring's middle falls.
    const double cx = (cell.u0 + cell.u1) / 2.0 * kUISheetWidth;
    const double cy = (cell.v0 + cell.v1) / 2.0 * kUISheetHeight;
    CutSquare(cr, x, y, x + side, y + side, cx, cy, kRoundReach - half);
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    Sheen(cr, y, side);
    Rgba(cr, rim);
    cairo_set_line_width(cr, kRoundRim);
    cairo_stroke(cr);
}

void Window(cairo_t* cr, const UISheetCell& cell, const Palette& p, bool large)
{
    const CellArea area = Area(cell);
    const double half = kWindowFrame / 2;
    const double x = area.x0 + half;
    const double y = area.y0 + half;
    const double w = area.Width() - kWindowFrame;
    const double share = large ? kLargePanelShare : 1.0;
    const double h = area.Height() * share - kWindowFrame;
    RoundedRect(cr, x, y, w, h, 18);
    Rgba(cr, p.panel);
    cairo_fill_preserve(cr);
    Rgba(cr, p.panelFrame);
    cairo_set_line_width(cr, kWindowFrame);
    cairo_stroke(cr);
    RoundedRect(cr, x + 10, y + 10, w - 20, h - 20, 10);
    Rgba(cr, p.rim);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    if (large && p.largeWindowTitle[0] != '\0') {
        const LargeWindowTitle& t = kLargeWindowTitle;
        DrawCenteredText(cr, p.largeWindowTitle, t.x, t.y, t.size, p.title, true);
    }
}

bool Sheet(SampleWriter& out, const char* relPath, const Palette& p)
{
    CairoPicture sheet(kUISheetWidth, kUISheetHeight);
    cairo_t* cr = sheet.Context();
    std::vector<SheetCell> cells;
    for (const UISheetCell& cell : kUISheetCells) {
        const bool hovered = std::strstr(cell.what, "hovered") != nullptr;
        const uint32_t fill = hovered ? p.buttonHovered : p.button;
        if (std::strstr(cell.what, "window")) {
            Window(cr, cell, p, std::strcmp(cell.what, "large window") == 0);
        } else if (std::strstr(cell.what, "round")) {
            RoundButton(cr, cell, fill, p.edge);
        } else {
            Button(cr, cell, fill, p.edge);
        }
        cells.push_back(Cell(cell));
    }
    // Whole pixels with the operator set to source: one exact colour, no blending.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const UISheetCell& s = kUIStripCell;
    const double x0 = s.u0 * kUISheetWidth;
    const double y0 = s.v0 * kUISheetHeight;
    sheet.FillRect(x0, y0, kUISheetWidth - x0, kUISheetHeight - y0, p.strip);
    cairo_restore(cr);
    cells.push_back(Cell(s));
    return WriteCellSheet(out, relPath, sheet, cells);
}

bool MessagePicture(SampleWriter& out)
{
    CairoPicture picture(kMessagePictureWidth, kMessagePictureHeight);
    cairo_t* cr = picture.Context();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    picture.FillRect(0, 0, kMessagePictureWidth, kMessagePictureHeight, 0xFFE0C890u);
    picture.FillRect(2, 2, kMessagePictureWidth - 4, kMessagePictureHeight - 4, 0xFF141A2Au);
    return out.WritePicture(kMessagePicture, picture);
}

}  // namespace

bool BuildUIPictures(SampleWriter& out)
{
    bool ok = Sheet(out, kUISheets[0], kLevelPalette);
    ok = Sheet(out, kUISheets[1], kMenuPalette) && ok;
    ok = MessagePicture(out) && ok;
    return ok;
}

}  // namespace sample_data
