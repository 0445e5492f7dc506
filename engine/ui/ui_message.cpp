#include "engine/ui/ui_message.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/font_layer_glyphs.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_word_wrap.h"
#include "engine/utf8_text.h"

namespace {

Layer* DisplayMessageLayer()
{
    Renderer* renderer = GetEngineServices().renderer;
    return renderer ? renderer->FindLayer(UICanvas::kMessageGroup, UICanvas::kMessageLayerName)
                    : nullptr;
}

// Where a banner without a font layer to lay its lines out on stands.
constexpr float kScreenMiddle = static_cast<float>(Renderer::kLogicalWidth) * 0.5f;

float BannerX(const FontLayer& font, const char* text)
{
    return static_cast<float>(Renderer::kLogicalWidth - font.GetTextWidth(text)) * 0.5f;
}

// What shows of a character the sheets have no glyph for, which the font layer would drop
// unseen ("Input/output error" would read "Inputoutput error").
char StandIn(unsigned char code)
{
    switch (code) {
    case '/':
    case '\\':
    case '|':
    case '~':
        return '-';
    case ';':
        return ',';
    case '[':
    case '{':
    case '<':
        return '(';
    case ']':
    case '}':
    case '>':
        return ')';
    case '`':
        return '\'';
    default:
        return code < 0x20 || code == 0x7F ? ' ' : '?';
    }
}

// The text as the sheets can draw it: a message may come from outside the game's data (a
// system's reason, a player's name), where any character may stand. A UTF-8 character
// becomes one stand-in, not one for each of its bytes.
std::string InSheetGlyphs(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const size_t length = Utf8SequenceLength(text);
        const char code = text[0];
        const bool drawn = length == 1 && font_glyphs::HasGlyph(code);
        shown += drawn ? code : StandIn(static_cast<unsigned char>(code));
        text.remove_prefix(length > 0 ? length : 1);
    }
    return shown;
}

// A banner's lines are measured as drawn: the pen sets letters a little further apart than
// GetTextWidth counts, a pixel at most each.
std::vector<std::string> WrapBanner(const FontLayer& font, const std::string& text)
{
    return WrapWords(text, UIMessage::kBannerLineWidth,
                     [&font](const char* line) { return font.GetDrawnWidth(line); });
}

// A banner's line as wide as it may be at most: one word wider than that alone (a long path)
// is cut, "..." at its end.
std::string FitBannerLine(const FontLayer& font, std::string line)
{
    const auto width = static_cast<float>(UIMessage::kBannerLineWidth);
    if (font.GetDrawnWidth(line.c_str()) <= width) {
        return line;
    }
    while (!line.empty() && font.GetDrawnWidth((line + "...").c_str()) > width) {
        line.pop_back();
    }
    return line + "...";
}

// Where a banner's line starts: centred by its measured width as every banner is, moved left
// only where its letters would reach past the right margin.
float BannerLineX(const FontLayer& font, const std::string& line)
{
    const float right =
        static_cast<float>(Renderer::kLogicalWidth + UIMessage::kBannerLineWidth) * 0.5f;
    return std::min(BannerX(font, line.c_str()), right - font.GetDrawnWidth(line.c_str()));
}

constexpr bool StandInsAreGlyphs()
{
    for (char code : {'-', ',', '(', ')', '\'', '?', ' '}) {
        if (!font_glyphs::HasGlyph(code)) {
            return false;
        }
    }
    return true;
}
static_assert(StandInsAreGlyphs(), "every stand-in is drawn");

}  // namespace

UIMessage::UIMessage(UICanvas* owner, const char* text)
    : UIElement(owner, UIElementType::Message),
      target(kBannerTarget),
      persistent(true),
      x(kScreenMiddle),
      y(kBannerY),
      wrapWidth(kBannerWrapWidth)
{
    Layout(text);
}

UIMessage::UIMessage(UICanvas* owner, const char* text, float duration)
    : UIElement(owner, UIElementType::Message),
      target(kTimedTargetPerDuration * duration),
      x(kScreenMiddle),
      y(kBannerY),
      wrapWidth(kBannerWrapWidth)
{
    Layout(text);
}

UIMessage::UIMessage(UICanvas* owner, const char* text, float px, float py)
    : UIElement(owner, UIElementType::Message),
      target(kPointTarget),
      x(px),
      y(py - kPointRaise),
      wrapWidth(kPointWrapWidth)
{
    Layout(text);
}

UIMessage::~UIMessage()
{
    if (Layer* layer = GetBackgroundLayer()) {
        layer->RemoveSprite(backgroundSpriteId);
    }
    RemoveLines();
}

void UIMessage::Layout(const char* text)
{
    FontLayer* font = GetCanvas()->GetFontLayer();
    const bool banner = IsBanner();
    if (font && text) {
        const std::string shown = InSheetGlyphs(text);
        const std::vector<std::string> lines =
            banner ? WrapBanner(*font, shown) : WrapWords(*font, shown, wrapWidth);
        const int32_t cellHeight = font->GetCellHeight();
        for (const std::string& wrapped : lines) {
            if (lineCount >= kMaxLines) {
                break;
            }
            // A word too wide for the first line leaves it empty: the banner starts with it.
            if (banner && wrapped.empty()) {
                continue;
            }
            const std::string line = banner ? FitBannerLine(*font, wrapped) : wrapped;
            const float lineX = banner ? BannerLineX(*font, line) : x;
            if (banner && lineCount == 0) {
                x = lineX;
            }
            lineTextIds[static_cast<size_t>(lineCount)] = font->AddText(
                lineX, y + static_cast<float>(lineCount * cellHeight), line.c_str());
            ++lineCount;
        }
    }
    ownBackground = GetCanvas()->HasOwnMessageBackgrounds();
    Layer* layer = GetBackgroundLayer();
    if (!layer) {
        return;
    }
    // A box whose point puts it at the banner's height gets the banner background.
    if (y == kBannerY) {
        const int32_t more = font && lineCount > 1 ? (lineCount - 1) * font->GetCellHeight() : 0;
        backgroundSpriteId =
            layer->AddSprite(0.0f, 0.0f, static_cast<float>(Renderer::kLogicalWidth),
                             kBannerHeight + static_cast<float>(more), 0.0f, 0.0f, 1.0f, 1.0f,
                             0.0f);
    } else {
        backgroundSpriteId = layer->AddSprite(
            x - 10.0f, y - 5.0f, x + static_cast<float>(wrapWidth) + 10.0f,
            y + kBoxLineHeight * static_cast<float>(lineCount) + 10.0f, 0.0f, 0.0f, 1.0f, 1.0f,
            0.0f);
    }
}

Layer* UIMessage::GetBackgroundLayer() const
{
    return ownBackground ? GetCanvas()->GetMessageLayer() : DisplayMessageLayer();
}

void UIMessage::ApplyAlpha(float alpha)
{
    if (Layer* layer = GetBackgroundLayer()) {
        layer->SetSpriteAlpha(backgroundSpriteId, alpha);
    }
    if (FontLayer* font = GetCanvas()->GetFontLayer()) {
        for (int32_t i = 0; i < lineCount; ++i) {
            font->SetTextAlpha(lineTextIds[static_cast<size_t>(i)], alpha);
        }
    }
}

void UIMessage::RemoveLines()
{
    FontLayer* font = GetCanvas()->GetFontLayer();
    for (int32_t i = 0; i < lineCount; ++i) {
        if (font) {
            font->RemoveText(lineTextIds[static_cast<size_t>(i)]);
        }
        lineTextIds[static_cast<size_t>(i)] = 0;
    }
}

void UIMessage::SetHeld(bool hold)
{
    if (!IsBanner() || hold == held) {
        return;
    }
    held = hold;
    if (held) {
        ApplyAlpha(0.0f);
        return;
    }
    rising = true;
    level = kStartLevel;
}

int UIMessage::Update(float dt)
{
    if (held) {
        return 0;
    }
    if (rising) {
        if (level < target) {
            level += kRiseStep * dt;
            if (level > target) {
                level = target;
            }
            ApplyAlpha(level < 0.0f ? 0.0f : (level > 1.0f ? 1.0f : level));
        } else {
            // The tick that finds the target only ends the rise.
            rising = false;
        }
        return 0;
    }
    if (persistent) {
        level = 1.0f;
        return 0;
    }
    if (level > 0.0f) {
        level -= kFallStep * dt;
        if (level < kFallFloor) {
            level = 0.0f;
        }
        ApplyAlpha(level < 1.0f ? level : 1.0f);
    }
    // Flagged in the tick it reaches 0; the canvas deletes it at its next update.
    if (level <= 0.0f && !IsMarkedForRemoval()) {
        MarkForRemoval();
        RemoveLines();
    }
    return 0;
}

int32_t UIMessage::GetLineTextId(int32_t line) const
{
    if (line < 0 || line >= lineCount) {
        return 0;
    }
    return lineTextIds[static_cast<size_t>(line)];
}
