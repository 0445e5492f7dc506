#include "engine/font_layer.h"

#include <cmath>

#include "engine/strings.h"

namespace {

// One counter for every font layer of the run; 0 is never a text id.
int32_t nextTextId = 1;

// One character's share of the measured width: truncated on its own, plus one pixel.
int32_t GlyphWidth(float advance, int32_t cellWidth)
{
    const long double w =
        static_cast<long double>(advance) * cellWidth * FontLayer::kAdvanceFactor;
    return static_cast<int32_t>(std::trunc(w)) + 1;
}

}  // namespace

FontLayer::FontLayer(Renderer* owner, const char* layerKey, const char* fontImagePath,
                     int32_t sheetWidth, int32_t sheetHeight)
    : Layer(owner, layerKey, fontImagePath),
      cellWidth(sheetWidth / font_glyphs::kColumns),
      cellHeight(sheetHeight / font_glyphs::kRows)
{
    BuildGlyphTable();
    // The texture may be larger than the sheet; glyph coordinates 0..1 address the sheet
    // alone. Without a texture there is nothing to scale against.
    if (textureWidth > 0 && textureHeight > 0) {
        uScale = static_cast<float>(sheetWidth) / static_cast<float>(textureWidth);
        vScale = static_cast<float>(sheetHeight) / static_cast<float>(textureHeight);
    }
}

FontLayer::~FontLayer() = default;

void FontLayer::BuildGlyphTable()
{
    glyphU.fill(0.0f);
    glyphV.fill(0.0f);
    glyphAdvance.fill(0.0f);
    hasGlyph.fill(false);
    auto place = [this](const font_glyphs::Glyph& glyph, int32_t cell) {
        const auto code = static_cast<unsigned char>(glyph.code);
        glyphU[code] = cellDu * static_cast<float>(cell % font_glyphs::kColumns);
        glyphV[code] = cellDv * static_cast<float>(cell / font_glyphs::kColumns);
        glyphAdvance[code] = glyph.advance;
        hasGlyph[code] = true;
    };
    for (size_t cell = 0; cell < font_glyphs::kSheetGlyphs.size(); ++cell) {
        place(font_glyphs::kSheetGlyphs[cell], static_cast<int32_t>(cell));
    }
    place(font_glyphs::kSpaceGlyph, font_glyphs::kSpaceCell);
}

int32_t FontLayer::AddText(float x, float y, const char* text)
{
    if (textCount >= kMaxTexts || !text || text[0] == '\0') {
        return 0;
    }
    auto entry = std::make_unique<FontText>();
    entry->x = x;
    entry->y = y;
    entry->id = nextTextId++;
    // Longer texts keep their first 2047 characters; no caller comes near that.
    CopyString(entry->text, text);

    float pen = x;
    for (const char* p = entry->text; *p != '\0'; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        if (!hasGlyph[code]) {
            continue;
        }
        // A layer holds at most 999 sprites, so a text can never draw more than this anyway.
        if (entry->spriteCount >= FontText::kMaxSprites) {
            break;
        }
        const float u = glyphU[code];
        const float v = glyphV[code];
        entry->spriteIds[static_cast<size_t>(entry->spriteCount++)] =
            AddSprite(pen, y, pen + static_cast<float>(cellWidth),
                      y + static_cast<float>(cellHeight), u, v, u + cellDu, v + cellDv, 0.0f);
        pen = PenAfter(pen, code);
    }

    const int32_t id = entry->id;
    texts[static_cast<size_t>(textCount++)] = std::move(entry);
    return id;
}

int32_t FontLayer::FindTextIndex(int32_t textId) const
{
    if (textId <= 0) {
        return -1;
    }
    for (int32_t i = 0; i < textCount; ++i) {
        if (texts[static_cast<size_t>(i)]->id == textId) {
            return i;
        }
    }
    return -1;
}

const FontText* FontLayer::FindText(int32_t textId) const
{
    const int32_t index = FindTextIndex(textId);
    return index < 0 ? nullptr : texts[static_cast<size_t>(index)].get();
}

void FontLayer::RemoveText(int32_t textId)
{
    const int32_t index = FindTextIndex(textId);
    if (index < 0) {
        return;
    }
    const FontText& entry = *texts[static_cast<size_t>(index)];
    for (int32_t i = 0; i < entry.spriteCount; ++i) {
        // A character refused on a full layer has no sprite; -1 must not reach the table.
        const int32_t spriteId = entry.spriteIds[static_cast<size_t>(i)];
        if (spriteId >= 0) {
            RemoveSprite(spriteId);
        }
    }
    for (int32_t i = index; i + 1 < textCount; ++i) {
        texts[static_cast<size_t>(i)] = std::move(texts[static_cast<size_t>(i) + 1]);
    }
    texts[static_cast<size_t>(--textCount)].reset();
}

void FontLayer::RemoveAllTexts()
{
    for (int32_t i = 0; i < textCount; ++i) {
        texts[static_cast<size_t>(i)].reset();
    }
    textCount = 0;
    RemoveAllSprites();
}

int FontLayer::SetTextAlpha(int32_t textId, float alpha)
{
    const FontText* entry = FindText(textId);
    if (!entry) {
        return 0;
    }
    for (int32_t i = 0; i < entry->spriteCount; ++i) {
        const int32_t spriteId = entry->spriteIds[static_cast<size_t>(i)];
        if (spriteId >= 0) {
            SetSpriteAlpha(spriteId, alpha);
        }
    }
    return 0;
}

int32_t FontLayer::GetTextWidth(const char* text) const
{
    if (!text) {
        return 0;
    }
    int32_t width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        if (hasGlyph[code]) {
            width += GlyphWidth(glyphAdvance[code], cellWidth);
        }
    }
    return width;
}

float FontLayer::GetDrawnWidth(const char* text) const
{
    float pen = 0.0f;
    float reach = 0.0f;
    for (const char* p = text; p && *p != '\0'; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        if (hasGlyph[code]) {
            reach = pen + static_cast<float>(cellWidth);
            pen = PenAfter(pen, code);
        }
    }
    return reach;
}

float FontLayer::PenAfter(float pen, unsigned char code) const
{
    // Extended precision for the step, single precision for the pen: the positions of every
    // later character depend on this rounding.
    const long double step =
        static_cast<long double>(glyphAdvance[code]) * cellWidth * kAdvanceFactor;
    return static_cast<float>(static_cast<long double>(pen) + step + 1.0L);
}

float FontLayer::GetTextX(int32_t textId) const
{
    const FontText* entry = FindText(textId);
    return entry ? entry->x : 0.0f;
}

float FontLayer::GetTextY(int32_t textId) const
{
    const FontText* entry = FindText(textId);
    return entry ? entry->y : 0.0f;
}

void FontLayer::ResetTextIdsForTests()
{
    nextTextId = 1;
}
