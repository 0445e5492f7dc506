// The glyph layout every font sheet of the game shares: 20 x 5 cells, which character sits in
// which cell and how far each one moves the pen. The font layer and the sample-data builder
// both read it, so the pictures and the text layout cannot drift apart.
#pragma once

#include <array>
#include <cstdint>

namespace font_glyphs {

constexpr int32_t kColumns = 20;
constexpr int32_t kRows = 5;
// A cell's share of the sheet across and down, as the font layer steps its UVs by.
constexpr float kCellDu = 0.05f;
constexpr float kCellDv = 0.2f;
// The pen moves on by this share of a glyph's advance times the cell width, plus one pixel.
constexpr double kAdvanceFactor = 0.83;

struct Glyph {
    char code = 0;
    // Pen movement as a fraction of the cell width, before the layout's own factor.
    float advance = 0.0f;
};

// Cells 0 to 76 in sheet order, row by row; the cells after them stay empty except the
// space's own.
constexpr std::array<Glyph, 77> kSheetGlyphs{{
    {'A', 0.80f}, {'B', 0.78f}, {'C', 0.83f}, {'D', 0.80f}, {'E', 0.70f},
    {'F', 0.62f}, {'G', 0.80f}, {'H', 0.80f}, {'I', 0.40f}, {'J', 0.58f},
    {'K', 0.80f}, {'L', 0.70f}, {'M', 0.85f}, {'N', 0.80f}, {'O', 0.85f},
    {'P', 0.70f}, {'Q', 0.85f}, {'R', 0.78f}, {'S', 0.75f}, {'T', 0.75f},

    {'U', 0.80f}, {'V', 0.80f}, {'W', 1.05f}, {'X', 0.80f}, {'Y', 0.78f},
    {'Z', 0.80f}, {'a', 0.65f}, {'b', 0.65f}, {'c', 0.58f}, {'d', 0.72f},
    {'e', 0.68f}, {'f', 0.44f}, {'g', 0.73f}, {'h', 0.64f}, {'i', 0.24f},
    {'j', 0.40f}, {'k', 0.65f}, {'l', 0.24f}, {'m', 1.02f}, {'n', 0.63f},

    {'o', 0.68f}, {'p', 0.65f}, {'q', 0.65f}, {'r', 0.48f}, {'s', 0.60f},
    {'t', 0.48f}, {'u', 0.65f}, {'v', 0.65f}, {'w', 0.90f}, {'x', 0.65f},
    {'y', 0.60f}, {'z', 0.60f}, {'0', 0.70f}, {'1', 0.50f}, {'2', 0.70f},
    {'3', 0.70f}, {'4', 0.70f}, {'5', 0.70f}, {'6', 0.70f}, {'7', 0.70f},

    {'8', 0.70f}, {'9', 0.70f}, {'"', 0.50f}, {'\'', 0.25f}, {',', 0.50f},
    {'.', 0.50f}, {'?', 1.00f}, {':', 1.00f}, {'!', 1.00f}, {'&', 1.00f},
    {'(', 1.00f}, {')', 1.00f}, {'+', 1.00f}, {'-', 0.50f}, {'=', 1.00f},
    {'*', 1.00f}, {'_', 0.30f},
}};

// The space has a cell of its own, the last one of the sheet, so spaces make sprites too.
constexpr Glyph kSpaceGlyph{' ', 0.50f};
constexpr int32_t kSpaceCell = kColumns * kRows - 1;

// Whether the sheets hold a glyph for the character; a text drops every other one unseen.
constexpr bool HasGlyph(char code)
{
    if (code == kSpaceGlyph.code) {
        return true;
    }
    for (const Glyph& glyph : kSheetGlyphs) {
        if (glyph.code == code) {
            return true;
        }
    }
    return false;
}

}  // namespace font_glyphs
