// A picture button with a centred label: highlights under the pointer with a pair of
// strips sliding apart, and on a press slides them together before queueing its action.
#pragma once

#include <cstdint>

#include "engine/ui/ui_button_callback.h"
#include "engine/ui/ui_element.h"

class UIButton : public UIElement {
public:
    static constexpr int32_t kStripWidth = 20;
    static constexpr float kFadeInStep = 0.04f;
    static constexpr float kHoverStep = 7.0f;
    static constexpr float kClickStep = 5.0f;
    static constexpr int32_t kStripNone = 0;
    static constexpr int32_t kStripHover = 1;
    static constexpr int32_t kStripClick = 2;

    UIButton(UICanvas* canvas, int x, int y, int w, int h, const char* label, const char* style,
             UIButtonCallback action, int userValue);
    ~UIButton() override;

    int Update(float dt) override;
    // Never consumes a move, so buttons beneath see it too.
    int OnMouseMove(Mouse* mouse, int dx, int dy) override;
    // Consumes a press inside; releases never.
    int OnLeftButton(Mouse* mouse, int pressed) override;

    // Does nothing while a click effect runs, which always ends in its action.
    void StartHoverEffect();
    void StartClickEffect();
    // The pointer lies strictly inside the button, where a press takes it.
    bool Contains(const Mouse* mouse) const;

    // Style codes of a keyword: the normal and the hovered picture, 0 for an unknown one.
    static int32_t NormalStyleCode(const char* style);
    static int32_t HoveredStyleCode(const char* style);

    // Read access for owners and tests.
    int32_t GetSpriteId() const { return spriteId; }
    int32_t GetLabelTextId() const { return labelTextId; }
    int32_t GetUserValue() const { return userValue; }
    bool IsHovered() const { return hovered; }
    float GetAlpha() const { return alpha; }
    int32_t GetStripState() const { return stripState; }
    int32_t GetLeftStripId() const { return leftStripId; }
    int32_t GetRightStripId() const { return rightStripId; }
    float GetStripOffset() const { return stripOffset; }
    const char* GetStyle() const { return style; }

private:
    // The picture rectangle of a style code; a code without one gives an empty rectangle.
    void SetPicture(int32_t code);
    // Both strips at the current offset about the centre column, with this picture corner.
    void PlaceStrips(float u, float v);
    // The left edges of the two strips at the current offset.
    void StripEdges(float* leftX, float* rightX) const;
    void RemoveStrips();
    bool HasStrips() const { return leftStripId >= 0 && rightStripId >= 0; }

    int32_t spriteId = -1;
    int32_t labelTextId = 0;
    int32_t userValue = 0;
    UIButtonCallback action = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    bool hovered = false;
    char style[64] = {};
    float alpha = 0.0f;
    int32_t stripState = kStripNone;
    int32_t leftStripId = -1;
    int32_t rightStripId = -1;
    float stripOffset = 0.0f;
};
