#include "tools/sample_data/font_sheets.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "scenes/match/level_match.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"

namespace {

struct CellInk {
    int pixels = 0;     // alpha above 0
    int solid = 0;      // mostly covered: alpha of 160 or more
    int leftmost = 1 << 20;
    int rightmost = -1; // column of the rightmost inked pixel, from the cell's left edge
    int rows = 0;       // rows with any ink
    int top = 1 << 20;  // the highest and lowest inked rows, from the cell's top edge
    int bottom = -1;
    int edge = 0;       // inked pixels in the cell's outer ring of texels
};

CellInk InkOf(const platform::Image& image, const sample_data::FontSheet& sheet, int cell)
{
    const int w = sheet.width / font_glyphs::kColumns;
    const int h = sheet.height / font_glyphs::kRows;
    const int left = (cell % font_glyphs::kColumns) * w;
    const int top = (cell / font_glyphs::kColumns) * h;
    CellInk ink;
    for (int y = top; y < top + h; ++y) {
        bool inkedRow = false;
        for (int x = left; x < left + w; ++x) {
            const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            if ((p >> 24) == 0) {
                continue;
            }
            inkedRow = true;
            ++ink.pixels;
            ink.solid += (p >> 24) >= 160;
            ink.leftmost = std::min(ink.leftmost, x - left);
            ink.rightmost = std::max(ink.rightmost, x - left);
            ink.edge += x == left || x == left + w - 1 || y == top || y == top + h - 1;
            ink.top = std::min(ink.top, y - top);
            ink.bottom = std::max(ink.bottom, y - top);
        }
        ink.rows += inkedRow;
    }
    return ink;
}

}  // namespace

// Each sheet the game names decodes at its sheet size, and its ink follows the shared glyph
// layout: every glyph cell inked within its pen step, every other cell (the space's too) empty.
TEST(FontSheets, EverySheetHoldsTheGlyphLayout)
{
    // The tree the build wrote: the group must be listed in the builder.
    for (const sample_data::FontSheet& sheet : sample_data::kFontSheets) {
        SCOPED_TRACE(sheet.path);
        const platform::Image image = fixtures::DecodePicture(fixtures::SampleFile(sheet.path));
        ASSERT_GT(image.width, 0);
        ASSERT_EQ(image.width, sheet.width);
        ASSERT_EQ(image.height, sheet.height);

        const int cellWidth = sheet.width / font_glyphs::kColumns;
        std::vector<CellInk> cells;
        for (int cell = 0; cell < font_glyphs::kColumns * font_glyphs::kRows; ++cell) {
            cells.push_back(InkOf(image, sheet, cell));
        }
        for (size_t cell = 0; cell < cells.size(); ++cell) {
            SCOPED_TRACE("cell " + std::to_string(cell));
            if (cell >= font_glyphs::kSheetGlyphs.size()) {
                EXPECT_EQ(cells[cell].pixels, 0);
                continue;
            }
            const font_glyphs::Glyph& glyph = font_glyphs::kSheetGlyphs[cell];
            SCOPED_TRACE(std::string("glyph ") + glyph.code);
            EXPECT_GT(cells[cell].solid, 0);
            // A glyph's sprite covers its whole cell and is filtered linearly: ink on the
            // cell's rim bleeds into the neighbour's sprite as a faint mark beside the text.
            EXPECT_EQ(cells[cell].edge, 0);
            if (glyph.code == '_') {
                // The typing cursor: a bar most of the cell wide, not a dot.
                EXPECT_GE(cells[cell].rightmost - cells[cell].leftmost, cellWidth * 2 / 3);
                EXPECT_GE(cells[cell].rows, 3);
                continue;
            }
            // The next character's ink starts one margin into its sprite, which starts one
            // pixel after this step.
            const double stepEnd = sample_data::GlyphInkWidth(glyph.advance, cellWidth) +
                                   sample_data::GlyphCellMargin(cellWidth);
            EXPECT_LT(cells[cell].rightmost, stepEnd);
            if (glyph.code == '(') {
                // An opening bracket of a wide step ends where the step does, beside the word
                // it opens: "saved (Permission denied)", not "( Permission".
                EXPECT_GE(cells[cell].rightmost, stepEnd - 2);
                continue;
            }
            // The ink starts where the pen does, one margin into the cell, as text is set: a
            // narrow glyph of a wide step ("!", ":") leaves no gap before it.
            EXPECT_LE(cells[cell].leftmost, sample_data::GlyphCellMargin(cellWidth) + 1);
        }
        // The fill colour shows inside the outlines.
        int filled = 0;
        for (uint32_t p : image.pixels) {
            filled += p == sheet.fill;
        }
        EXPECT_GT(filled, 500 * cellWidth / 15);
        // Distinct glyphs: the wide letters carry more ink than the narrow ones.
        auto inkOf = [&](char code) {
            for (size_t i = 0; i < font_glyphs::kSheetGlyphs.size(); ++i) {
                if (font_glyphs::kSheetGlyphs[i].code == code) {
                    return cells[i].pixels;
                }
            }
            return -1;
        };
        EXPECT_GT(inkOf('W'), inkOf('I'));
        EXPECT_GT(inkOf('m'), inkOf('l'));
        EXPECT_GT(inkOf('8'), inkOf('.'));
    }
}

// The match scene's clue list writes its rows with the clue sheet 15 pixels apart, the
// collect scene's 18: from the highest ink of any glyph to the lowest of any, outlines
// included, a row fits in less, or one row's "y" meets the next row's "T" ("Bell" over
// "Three Crosses"). Every text of the other sheets stands a whole cell from the next.
TEST(FontSheets, TheClueSheetsRowsNeverMeetInTheTightestList)
{
    for (const sample_data::FontSheet& sheet : sample_data::kFontSheets) {
        SCOPED_TRACE(sheet.path);
        const platform::Image image = fixtures::DecodePicture(fixtures::SampleFile(sheet.path));
        ASSERT_GT(image.width, 0);
        int top = 1 << 20;
        int bottom = -1;
        for (size_t cell = 0; cell < font_glyphs::kSheetGlyphs.size(); ++cell) {
            const CellInk ink = InkOf(image, sheet, static_cast<int>(cell));
            top = std::min(top, ink.top);
            bottom = std::max(bottom, ink.bottom);
        }
        const bool clueSheet = std::string(sheet.path) == "data/gfx/Common/Fonts/ClueFont.png";
        const int pitch = clueSheet ? static_cast<int>(LevelMatch::kClueRow)
                                    : sheet.height / font_glyphs::kRows;
        EXPECT_LT(bottom - top + 1, pitch);
        // Still a text a player reads: a capital at least nine pixels high.
        const CellInk capital = InkOf(image, sheet, 0);
        EXPECT_GE(capital.bottom - capital.top + 1, 9);
    }
}
