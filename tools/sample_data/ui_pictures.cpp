#include "tools/sample_data/ui_pictures.h"

#include <algorithm>
#include <cstring>

#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Drawings keep clear of their cell's edge, so filtering never pulls in a neighbour.
constexpr double kInset = 3.0;
// Buttons 60 high are stacked 50 apart on the options page, so a button's body keeps to the
// middle rows of its cell, round the label's line (rows 17 to 47), and leaves the rest clear.
constexpr double kButtonTop = 7.0;
constexpr double kButtonBottom = 9.0;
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
    // The buttons' edge: dark, because the game's button labels run over it (a "ROUND" label
    // reaches the ring, a label 30 high on a button 45 high its lower edge).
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

void Button(cairo_t* cr, const UISheetCell& cell, uint32_t fill, uint32_t rim)
{
    const double x = cell.x0 + kInset;
    const double y = cell.y0 + kButtonTop;
    const double w = cell.x1 - cell.x0 - 2 * kInset;
    const double h = cell.y1 - cell.y0 - kButtonTop - kButtonBottom;
    RoundedRect(cr, x, y, w, h, 12);
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    Sheen(cr, y, h);
    Rgba(cr, rim);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void RoundButton(cairo_t* cr, const UISheetCell& cell, uint32_t fill, uint32_t rim)
{
    const double cx = (cell.x0 + cell.x1) / 2.0;
    const double cy = (cell.y0 + cell.y1) / 2.0;
    // As large as the cell allows: the label stands off centre, at (x + 30, y + 38) of a
    // button 75 across, and must stay on the disc.
    const double r = std::min(cell.x1 - cell.x0, cell.y1 - cell.y0) / 2.0 - kInset;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Rgba(cr, fill);
    cairo_fill_preserve(cr);
    Sheen(cr, cy - r, 2 * r);
    Rgba(cr, rim);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void Window(cairo_t* cr, const UISheetCell& cell, const Palette& p, bool large)
{
    const double x = cell.x0 + kInset;
    const double y = cell.y0 + kInset;
    const double w = cell.x1 - cell.x0 - 2 * kInset;
    const double share = large ? kLargePanelShare : 1.0;
    const double h = (cell.y1 - cell.y0) * share - 2 * kInset;
    RoundedRect(cr, x, y, w, h, 18);
    Rgba(cr, p.panel);
    cairo_fill_preserve(cr);
    Rgba(cr, p.panelFrame);
    cairo_set_line_width(cr, 6.0);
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
    }
    // Whole pixels with the operator set to source: one exact colour, no blending.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const UISheetCell& s = kUIStripCell;
    sheet.FillRect(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, p.strip);
    cairo_restore(cr);
    return out.WritePicture(relPath, sheet);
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
