// A static text word-wrapped to a width on the canvas font layer, one font text per line.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ui/ui_element.h"

class UIText : public UIElement {
public:
    // Lines beyond this are not drawn.
    static constexpr int32_t kMaxLines = 50;

    // The height is not read.
    UIText(UICanvas* canvas, int x, int y, int wrapWidth, int height, const char* text);
    ~UIText() override;

    int Update(float dt) override;
    // Always 1.
    int SetAlpha(float value);

    int32_t GetLineCount() const { return lineCount; }
    // 0 for an empty line or past the lines.
    int32_t GetLineTextId(int32_t line) const;
    float GetAlpha() const { return alpha; }

private:
    int32_t lineCount = 0;
    std::array<int32_t, kMaxLines> lineTextIds{};
    float alpha = 1.0f;
};
