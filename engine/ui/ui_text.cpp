/*
 * Lays a wrapped text out once, in the constructor, as one font-layer text per line, and keeps
 * their ids for the later alpha changes and the removal on destruction. The font layer is looked
 * up through the canvas each time, and without one the drawing calls are skipped.
 */
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

#include "engine/font_layer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_word_wrap.h"

UIText::UIText(UICanvas* owner, int x, int y, int wrapWidth, int, const char* text)
    : UIElement(owner, UIElementType::Text)
{
    FontLayer* font = owner->GetFontLayer();
    if (!font || !text) {
        return;
    }
    const std::vector<std::string> lines = WrapWords(*font, text, wrapWidth);
    // With y 100 and a cell height of 20, the third line stands at 140.
    const int32_t cellHeight = font->GetCellHeight();
    for (const std::string& line : lines) {
        if (lineCount >= kMaxLines) {
            break;
        }
        // An empty line adds nothing but still takes its place.
        lineTextIds[static_cast<size_t>(lineCount)] = font->AddText(
            static_cast<float>(x), static_cast<float>(y + lineCount * cellHeight), line.c_str());
        ++lineCount;
    }
}

UIText::~UIText()
{
    if (FontLayer* font = GetCanvas()->GetFontLayer()) {
        for (int32_t i = 0; i < lineCount; ++i) {
            font->RemoveText(lineTextIds[static_cast<size_t>(i)]);
        }
    }
}

int UIText::Update(float)
{
    return 0;
}

int UIText::SetAlpha(float value)
{
    // Kept even without a font layer, and not clamped, so GetAlpha returns the last value given.
    alpha = value;
    if (FontLayer* font = GetCanvas()->GetFontLayer()) {
        for (int32_t i = 0; i < lineCount; ++i) {
            font->SetTextAlpha(lineTextIds[static_cast<size_t>(i)], alpha);
        }
    }
    return 1;
}

int32_t UIText::GetLineTextId(int32_t line) const
{
    if (line < 0 || line >= lineCount) {
        return 0;
    }
    return lineTextIds[static_cast<size_t>(line)];
}
