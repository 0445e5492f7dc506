// A layer whose texture is a bitmap font sheet of 20 x 5 cells: lays texts out on one line as
// one sprite per character and keeps each as a FontText addressed by a text id unique across
// all font layers. Word wrapping is the callers' work, with GetTextWidth and GetCellHeight.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/font_layer_glyphs.h"
#include "engine/layer.h"

// One text on a font layer, owned by it.
struct FontText {
    static constexpr int32_t kMaxChars = 2047;
    static constexpr int32_t kMaxSprites = 1000;

    char text[kMaxChars + 1] = {};
    float x = 0.0f;
    float y = 0.0f;
    int32_t id = 0;
    int32_t spriteCount = 0;
    // One per drawn character, in order; -1 for a character the full layer refused.
    std::array<int32_t, kMaxSprites> spriteIds{};
};

class FontLayer : public Layer {
public:
    static constexpr int32_t kMaxTexts = 999;
    static constexpr double kAdvanceFactor = font_glyphs::kAdvanceFactor;

    // Registered by the renderer whether or not the sheet could be loaded; without it the
    // layer draws nothing.
    FontLayer(Renderer* renderer, const char* key, const char* fontImagePath,
              int32_t sheetWidth, int32_t sheetHeight);
    ~FontLayer() override;

    void BuildGlyphTable();

    // The new text's id, or 0 (no text) when 999 texts are held or the text is empty.
    int32_t AddText(float x, float y, const char* text);
    // An unknown id, 0 included, changes nothing.
    void RemoveText(int32_t textId);
    // Also removes sprites that callers added to this layer directly.
    void RemoveAllTexts();
    int SetTextAlpha(int32_t textId, float alpha);
    // Whole pixels per character, up to one narrower each than the pen movement of AddText;
    // the wrapping callers rely on exactly this.
    int32_t GetTextWidth(const char* text) const;
    // How far right of its start the text's sprites reach as AddText lays them out: the pen's
    // whole movement up to its last drawn character, and that character's cell.
    float GetDrawnWidth(const char* text) const;
    int32_t GetCellHeight() const { return cellHeight; }
    // The start position of a text, 0 when there is none.
    float GetTextX(int32_t textId) const;
    float GetTextY(int32_t textId) const;

    // Read access for tests and tools.
    int32_t GetCellWidth() const { return cellWidth; }
    int32_t GetTextCount() const { return textCount; }
    const FontText* FindText(int32_t textId) const;
    bool HasGlyph(unsigned char code) const { return hasGlyph[code]; }
    float GetGlyphU(unsigned char code) const { return glyphU[code]; }
    float GetGlyphV(unsigned char code) const { return glyphV[code]; }
    float GetGlyphAdvance(unsigned char code) const { return glyphAdvance[code]; }

    // Tests only: the shared text id counter starts again at 1.
    static void ResetTextIdsForTests();

private:
    int32_t FindTextIndex(int32_t textId) const;
    // Where the pen stands after drawing the character at pen.
    float PenAfter(float pen, unsigned char code) const;

    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    float cellDu = font_glyphs::kCellDu;
    float cellDv = font_glyphs::kCellDv;
    std::array<float, 256> glyphU{};
    std::array<float, 256> glyphV{};
    std::array<float, 256> glyphAdvance{};
    std::array<bool, 256> hasGlyph{};
    int32_t textCount = 0;
    // In creation order, closed up on removal.
    std::array<std::unique_ptr<FontText>, kMaxTexts> texts{};
};
