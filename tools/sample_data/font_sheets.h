// The bitmap font sheets the game loads: which files, their sizes and where a glyph's ink may
// lie in its cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/font_layer_glyphs.h"

namespace sample_data {

struct FontSheet {
    const char* path = "";  // relative to the output folder
    int32_t width = 0;
    int32_t height = 0;
    uint32_t fill = 0;     // 0xAARRGGBB; the sprites tint it, so this is the text's colour
    uint32_t outline = 0;
    bool serif = false;
    // The closest the game sets two rows of this sheet's text, in pixels; 0 for a row a cell.
    // The glyphs are drawn small enough that the ink of every one, outline included, spans
    // one pixel less, so that no two rows ever touch.
    int32_t rowPitch = 0;
};

// The clue sheet also writes the match scenes' clue list, whose rows stand 15 pixels apart.
constexpr int32_t kClueListRowPitch = 15;

constexpr std::array<FontSheet, 4> kFontSheets{{
    {"data/gfx/Common/Fonts/ClueFont.png", 300, 150, 0xFFF6EEDCu, 0xFF2A1E12u, false,
     kClueListRowPitch},
    {"data/gfx/MainMenu/Font.png", 300, 150, 0xFFF2D58Au, 0xFF3A2408u, false},
    {"data/gfx/MainMenu/BigFont.png", 600, 300, 0xFFF2D58Au, 0xFF3A2408u, true},
    {"data/gfx/MainMenu/ProfileNameFont.png", 300, 150, 0xFFFFFFFFu, 0xFF1A1A2Au, false},
}};

// The width in pixels a glyph's ink may take: the pen moves on by this plus one pixel, so
// wider ink would run into the next character.
inline double GlyphInkWidth(float advance, int32_t cellWidth)
{
    return static_cast<double>(advance) * cellWidth * font_glyphs::kAdvanceFactor;
}

// The clear border inside every cell, in pixels: a linearly filtered sprite of one cell
// samples up to a texel beyond its edge when stretched. The ink of a glyph starts after it,
// so it ends within GlyphInkWidth + this of the cell's left edge.
inline int32_t GlyphCellMargin(int32_t cellWidth) { return cellWidth >= 30 ? 2 : 1; }

// How many pixel rows of a cell the glyphs of the sheet's pixels (0xAARRGGBB, a row after
// another) ink, from the highest ink of any glyph to the lowest of any: two rows of text
// closer than this can meet.
int32_t GlyphInkRows(const std::vector<uint32_t>& pixels, const FontSheet& sheet);

// Whether the fonts can draw every character of a text the game shows with them; when not,
// one line on standard error names the file, the text and the character it would drop.
bool FontsDraw(const std::string& file, const char* text);

}  // namespace sample_data
