#include "tools/sample_data/font_sheets.h"

#include <algorithm>
#include <string>

#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

void SetColor(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// One glyph in its cell: squeezed sideways where its natural ink is wider than the pen step,
// centred in that step, outlined so that it reads on light and dark pictures alike, and
// clipped to the cell so that no ink shows in a neighbour's sprite.
void DrawGlyph(cairo_t* cr, const FontSheet& sheet, const font_glyphs::Glyph& glyph, int cell)
{
    const int cellWidth = sheet.width / font_glyphs::kColumns;
    const int cellHeight = sheet.height / font_glyphs::kRows;
    const double left = (cell % font_glyphs::kColumns) * cellWidth;
    const double top = (cell / font_glyphs::kColumns) * cellHeight;
    const double size = cellHeight * 0.62;
    const double outline = cellHeight / 30.0;
    const char text[2] = {glyph.code, '\0'};

    cairo_save(cr);
    cairo_rectangle(cr, left, top, cellWidth, cellHeight);
    cairo_clip(cr);
    cairo_select_font_face(cr, sheet.serif ? "DejaVu Serif" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    cairo_text_extents_t ink{};
    cairo_text_extents(cr, text, &ink);

    const double room = GlyphInkWidth(glyph.advance, cellWidth) - outline;
    const double squeeze = ink.width > room ? std::max(room / ink.width, 0.3) : 1.0;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size * squeeze, size);
    cairo_set_font_matrix(cr, &matrix);

    const double x =
        left + outline / 2 + (room - ink.width * squeeze) / 2 - ink.x_bearing * squeeze;
    const double baseline = top + (cellHeight - (font.ascent + font.descent)) / 2 + font.ascent;
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    SetColor(cr, sheet.outline);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, sheet.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool DrawSheet(SampleWriter& out, const FontSheet& sheet)
{
    CairoPicture picture(sheet.width, sheet.height);
    cairo_t* cr = picture.Context();
    for (size_t cell = 0; cell < font_glyphs::kSheetGlyphs.size(); ++cell) {
        DrawGlyph(cr, sheet, font_glyphs::kSheetGlyphs[cell], static_cast<int>(cell));
    }
    // The space's cell stays empty: it has a glyph to move the pen, but no ink.
    return out.WritePicture(sheet.path, picture);
}

}  // namespace

bool BuildFontSheets(SampleWriter& out)
{
    bool ok = true;
    for (const FontSheet& sheet : kFontSheets) {
        ok = DrawSheet(out, sheet) && ok;
    }
    return ok;
}

}  // namespace sample_data
