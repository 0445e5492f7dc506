// A panel picture behind a prompt's texts and buttons; fades in and sounds when it opens.
#pragma once

#include <cstdint>

#include "engine/ui/ui_element.h"

class UIWindow : public UIElement {
public:
    static constexpr float kFadeInStep = 0.04f;

    // The spare value is not read; callers pass 0.
    UIWindow(UICanvas* canvas, int x, int y, int w, int h, int spare, const char* style);
    ~UIWindow() override;

    int Update(float dt) override;

    // The window picture of a keyword, 0 for an unknown one.
    static int32_t StyleCode(const char* style);

    int32_t GetSpriteId() const { return spriteId; }
    float GetAlpha() const { return alpha; }

private:
    int32_t spriteId = -1;
    float alpha = 0.0f;
};
