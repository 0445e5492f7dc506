#include "tools/sample_data/hint_pictures.h"

#include <cairo.h>

namespace sample_data {

namespace {

void RoundedSquare(cairo_t* cr, double at, double side, double r)
{
    constexpr double kQuarter = 1.5707963267948966;
    cairo_new_sub_path(cr);
    cairo_arc(cr, at + side - r, at + r, r, -kQuarter, 0);
    cairo_arc(cr, at + side - r, at + side - r, r, 0, kQuarter);
    cairo_arc(cr, at + r, at + side - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, at + r, at + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

}  // namespace

std::string HintPlace(const ScreenRect& rect)
{
    const float cx = rect.x + rect.w / 2;
    const float cy = rect.y + rect.h / 2;
    // The scene's objects lie between its title and its clue panel, y 200 to 640.
    const char* row = cy < 347 ? "top" : (cy < 493 ? "middle" : "bottom");
    const char* column = cx < 341 ? "left" : (cx < 683 ? "" : "right");
    if (column[0] == '\0') {
        return std::string(row) == "middle" ? "middle" : std::string(row) + " middle";
    }
    return std::string(row) == "middle" ? std::string(column)
                                        : std::string(row) + " " + column;
}

bool WriteHintSheet(SampleWriter& out, const std::string& path, int width, int height,
                    const std::vector<ObjectRow>& rows, const std::vector<PixelRect>& cells,
                    const std::vector<SheetCell>& read)
{
    CairoPicture picture(width, height);
    cairo_t* cr = picture.Context();
    constexpr double kSide = kHintPictureSide;
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelRect& c = cells[i];
        // Drawn as the window shows it, a square of 256, and squeezed into the cell, so that
        // the stretch on the screen gives the words back their shape.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, c.w / kSide, c.h / kSide);
        // Rounded, so the cell's corners stay clear as every sheet's do.
        RoundedSquare(cr, 0, kSide, 40);
        picture.SetColor(0xFFFFF2A0u);
        cairo_fill(cr);
        RoundedSquare(cr, 6, kSide - 12, 34);
        picture.SetColor(0xFF2E2012u);
        cairo_fill(cr);
        cairo_arc(cr, kSide / 2, 92, 56, 0, 6.283185307179586);
        picture.SetColor(rows[i].colour);
        cairo_fill(cr);
        picture.CenteredText(rows[i].displayName, kSide / 2, 92, 26, 0xFF101010u, true, 100);
        picture.CenteredText("look:", kSide / 2, 176, 24, 0xFFF6EEDCu, false, kSide - 24);
        picture.CenteredText(HintPlace(rows[i].rect).c_str(), kSide / 2, 214, 32, 0xFFF6EEDCu,
                             true, kSide - 24);
        cairo_restore(cr);
    }
    return WriteCellSheet(out, path, picture, read);
}

}  // namespace sample_data
