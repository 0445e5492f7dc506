#include "tools/sample_data/font_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/match/level_match.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

static_assert(kClueListRowPitch == static_cast<int32_t>(LevelMatch::kClueRow),
              "the clue sheet's rows stand as far apart as the match clue list's");

namespace {

void SetColor(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// The cursor '_' is drawn as a bar across its cell rather than as the narrow glyph its pen
// step would allow: it stands last in the typed name, so nothing follows it to overlap. On a
// sheet for tight rows it reaches no lower than the font's descenders.
void DrawCursorBar(cairo_t* cr, const FontSheet& sheet, double left, double baseline,
                   double descent, double margin, double outline)
{
    const int cellWidth = sheet.width / font_glyphs::kColumns;
    const int cellHeight = sheet.height / font_glyphs::kRows;
    const double thickness = std::max(2.0, cellHeight / 15.0);
    double barTop = baseline + outline;
    if (sheet.rowPitch > 0) {
        barTop = std::min(barTop, baseline + descent - thickness - outline);
    }
    cairo_rectangle(cr, left + margin + outline, barTop, cellWidth - 2 * (margin + outline),
                    thickness);
    SetColor(cr, sheet.outline);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, sheet.fill);
    cairo_fill(cr);
}

// One glyph in its cell: squeezed sideways where its natural ink is wider than the pen step,
// its ink at the start of that step, outlined so that it reads on light and dark pictures alike.
// A glyph is drawn on a stretched sprite with linear filtering, which reaches half a texel past
// the cell on every side: the ink keeps a clear margin inside the cell, or the neighbour's edge
// would show as a faint mark beside the text. A sheet drawn small for tight rows widens its
// glyphs towards their steps, or the words would read letter by letter. baselineFraction sets
// every baseline at that fraction of a pixel; below 0, the font's extents centre it.
void DrawGlyph(cairo_t* cr, const FontSheet& sheet, const font_glyphs::Glyph& glyph, int cell,
               double size, double baselineFraction)
{
    const int cellWidth = sheet.width / font_glyphs::kColumns;
    const int cellHeight = sheet.height / font_glyphs::kRows;
    const double left = (cell % font_glyphs::kColumns) * cellWidth;
    const double top = (cell / font_glyphs::kColumns) * cellHeight;
    const double outline = cellHeight / 30.0;
    const double margin = GlyphCellMargin(cellWidth);
    const char text[2] = {glyph.code, '\0'};

    cairo_save(cr);
    cairo_rectangle(cr, left + margin, top + margin, cellWidth - 2 * margin,
                    cellHeight - 2 * margin);
    cairo_clip(cr);
    cairo_select_font_face(cr, sheet.serif ? "DejaVu Serif" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    double baseline = top + (cellHeight - (font.ascent + font.descent)) / 2 + font.ascent;
    if (baselineFraction >= 0.0) {
        baseline = std::floor(baseline) + baselineFraction;
    }
    if (glyph.code == '_') {
        DrawCursorBar(cr, sheet, left, baseline, font.descent, margin, outline);
        cairo_restore(cr);
        return;
    }
    cairo_text_extents_t ink{};
    cairo_text_extents(cr, text, &ink);

    // The ink starts after the margin and ends within the pen step (which moves on one pixel
    // further than GlyphInkWidth) and before the far margin.
    const double inkRight =
        std::min(margin + GlyphInkWidth(glyph.advance, cellWidth), cellWidth - margin);
    const double room = inkRight - margin - outline;
    double squeeze = 1.0;
    if (ink.width > room) {
        squeeze = std::max(room / ink.width, 0.3);
    } else if (sheet.rowPitch > 0 && ink.width > 0.0) {
        squeeze = std::min(room / ink.width, 1.3);
    }
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size * squeeze, size);
    cairo_set_font_matrix(cr, &matrix);

    // The ink starts where the pen does, as text is set: centred in a wide step, a narrow
    // glyph would stand apart from the letter before it ("inside !"). An opening bracket
    // belongs to the word after it, so its ink ends where its step does ("(Permission").
    const double x = glyph.code == '('
                         ? left + inkRight - outline / 2 - (ink.x_bearing + ink.width) * squeeze
                         : left + margin + outline / 2 - ink.x_bearing * squeeze;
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

// Every glyph at that size; the space's cell stays empty: it has a glyph to move the pen, but
// no ink.
void DrawGlyphs(CairoPicture& picture, const FontSheet& sheet, double size,
                double baselineFraction = -1.0)
{
    for (size_t cell = 0; cell < font_glyphs::kSheetGlyphs.size(); ++cell) {
        DrawGlyph(picture.Context(), sheet, font_glyphs::kSheetGlyphs[cell],
                  static_cast<int>(cell), size, baselineFraction);
    }
}

// The cells the font layer reads: each glyph's and the space's, stepped as it steps them.
std::vector<SheetCell> GlyphCells()
{
    std::vector<SheetCell> cells;
    const auto add = [&cells](const font_glyphs::Glyph& glyph, int32_t cell) {
        const float u = font_glyphs::kCellDu * static_cast<float>(cell % font_glyphs::kColumns);
        const float v = font_glyphs::kCellDv * static_cast<float>(cell / font_glyphs::kColumns);
        cells.push_back({std::string("glyph '") + glyph.code + "'", u, v,
                         u + font_glyphs::kCellDu, v + font_glyphs::kCellDv});
    };
    for (size_t cell = 0; cell < font_glyphs::kSheetGlyphs.size(); ++cell) {
        add(font_glyphs::kSheetGlyphs[cell], static_cast<int32_t>(cell));
    }
    add(font_glyphs::kSpaceGlyph, font_glyphs::kSpaceCell);
    return cells;
}

bool DrawSheet(SampleWriter& out, const FontSheet& sheet)
{
    const int cellHeight = sheet.height / font_glyphs::kRows;
    double size = cellHeight * 0.62;
    if (sheet.rowPitch <= 0) {
        CairoPicture picture(sheet.width, sheet.height);
        DrawGlyphs(picture, sheet, size);
        return WriteCellSheet(out, sheet.path, picture, GlyphCells());
    }
    // The largest size, in quarter points, at which the ink of all glyphs from the highest to
    // the lowest leaves a pixel between two rows (one row's descender may stand over the next
    // row's capital anywhere along the line). Where the baseline falls within its pixel
    // decides how many rows an edge smudges, so each quarter is tried.
    for (; size >= 6.0; size -= 0.25) {
        for (double fraction = 0.0; fraction < 1.0; fraction += 0.25) {
            CairoPicture picture(sheet.width, sheet.height);
            DrawGlyphs(picture, sheet, size, fraction);
            if (GlyphInkRows(picture.Pixels(), sheet) < sheet.rowPitch) {
                return WriteCellSheet(out, sheet.path, picture, GlyphCells());
            }
        }
    }
    std::fprintf(stderr, "velmora_sample_data: %s: no glyph size fits rows %d pixels apart\n",
                 sheet.path, sheet.rowPitch);
    return false;
}

}  // namespace

int32_t GlyphInkRows(const std::vector<uint32_t>& pixels, const FontSheet& sheet)
{
    const int cellHeight = sheet.height / font_glyphs::kRows;
    int top = cellHeight;
    int bottom = -1;
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(sheet.width) +
                              static_cast<size_t>(x);
            if (at >= pixels.size() || (pixels[at] >> 24) == 0) {
                continue;
            }
            top = std::min(top, y % cellHeight);
            bottom = std::max(bottom, y % cellHeight);
        }
    }
    return bottom < top ? 0 : bottom - top + 1;
}

bool FontsDraw(const std::string& file, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        if (font_glyphs::HasGlyph(*c)) {
            continue;
        }
        // A byte past ASCII or a control character would not show in the message either.
        const auto code = static_cast<unsigned char>(*c);
        char shown[16];
        if (code > 0x20 && code < 0x7F) {
            std::snprintf(shown, sizeof(shown), "'%c'", code);
        } else {
            std::snprintf(shown, sizeof(shown), "byte 0x%02X", code);
        }
        std::fprintf(stderr, "velmora_sample_data: %s: the fonts have no %s for \"%s\"\n",
                     file.c_str(), shown, text);
        return false;
    }
    return true;
}

bool BuildFontSheets(SampleWriter& out)
{
    bool ok = true;
    for (const FontSheet& sheet : kFontSheets) {
        ok = DrawSheet(out, sheet) && ok;
    }
    return ok;
}

}  // namespace sample_data
