#include "engine/ui/ui_message.h"

#include <string>
#include <vector>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_word_wrap.h"

namespace {

Layer* MessageLayer()
{
    Renderer* renderer = GetEngineServices().renderer;
    return renderer ? renderer->FindLayer(UICanvas::kMessageGroup, UICanvas::kMessageLayerName)
                    : nullptr;
}

float BannerX(UICanvas* canvas, const char* text)
{
    FontLayer* font = canvas->GetFontLayer();
    const int32_t width = font ? font->GetTextWidth(text) : 0;
    return static_cast<float>(Renderer::kLogicalWidth - width) * 0.5f;
}

}  // namespace

UIMessage::UIMessage(UICanvas* owner, const char* text)
    : UIElement(owner, UIElementType::Message),
      target(kBannerTarget),
      persistent(true),
      x(BannerX(owner, text)),
      y(kBannerY),
      wrapWidth(kBannerWrapWidth)
{
    Layout(text);
}

UIMessage::UIMessage(UICanvas* owner, const char* text, float duration)
    : UIElement(owner, UIElementType::Message),
      target(kTimedTargetPerDuration * duration),
      x(BannerX(owner, text)),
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
    if (Layer* layer = MessageLayer()) {
        layer->RemoveSprite(backgroundSpriteId);
    }
    RemoveLines();
}

void UIMessage::Layout(const char* text)
{
    FontLayer* font = GetCanvas()->GetFontLayer();
    if (font && text) {
        const std::vector<std::string> lines = WrapWords(*font, text, wrapWidth);
        const int32_t cellHeight = font->GetCellHeight();
        for (const std::string& line : lines) {
            if (lineCount >= kMaxLines) {
                break;
            }
            lineTextIds[static_cast<size_t>(lineCount)] = font->AddText(
                x, y + static_cast<float>(lineCount * cellHeight), line.c_str());
            ++lineCount;
        }
    }
    Layer* layer = MessageLayer();
    if (!layer) {
        return;
    }
    // A box whose point puts it at the banner's height gets the banner background.
    if (y == kBannerY) {
        backgroundSpriteId =
            layer->AddSprite(0.0f, 0.0f, static_cast<float>(Renderer::kLogicalWidth),
                             kBannerHeight, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    } else {
        backgroundSpriteId = layer->AddSprite(
            x - 10.0f, y - 5.0f, x + static_cast<float>(wrapWidth) + 10.0f,
            y + kBoxLineHeight * static_cast<float>(lineCount) + 10.0f, 0.0f, 0.0f, 1.0f, 1.0f,
            0.0f);
    }
}

void UIMessage::ApplyAlpha(float alpha)
{
    if (Layer* layer = MessageLayer()) {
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
