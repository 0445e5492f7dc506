// A word-wrapped notice: a banner across the top of the screen or a box near a point, which
// rises to full alpha, holds and fades out (a persistent banner stays until removed). Its
// background lies on the heads-up display's message layer, whichever canvas holds it, but for
// a canvas that keeps its messages' backgrounds on its own layer.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ui/ui_element.h"

class Layer;

class UIMessage : public UIElement {
public:
    // Lines beyond this are not drawn: tooltips from scene files can run longer.
    static constexpr int32_t kMaxLines = 5;
    static constexpr float kStartLevel = -0.3f;
    static constexpr float kRiseStep = 1.2f;
    static constexpr float kFallStep = 0.025f;
    // Below this the level drops to 0.
    static constexpr float kFallFloor = 0.05f;
    static constexpr float kBannerTarget = 3.0f;
    static constexpr float kTimedTargetPerDuration = 5.0f;
    static constexpr float kPointTarget = 5.0f;
    static constexpr int32_t kBannerWrapWidth = 9025;
    // A banner's wrap width above never wraps; its lines are wrapped to this instead, each
    // centred, so that a long one (a system's reason for a failed save) stays on the screen,
    // at least 16 pixels clear of either edge.
    static constexpr int32_t kBannerLineWidth = 992;
    static constexpr int32_t kPointWrapWidth = 256;
    static constexpr float kBannerY = 5.0f;
    static constexpr float kPointRaise = 45.0f;
    // A banner's background for one line; each further line adds the font's cell height.
    static constexpr float kBannerHeight = 40.0f;
    static constexpr float kBoxLineHeight = 28.0f;

    // A banner that stays at full alpha until removed.
    UIMessage(UICanvas* canvas, const char* text);
    // A banner that fades out by itself; a longer duration holds it longer.
    UIMessage(UICanvas* canvas, const char* text, float duration);
    // A box whose first line starts 45 pixels above the point; fades out by itself.
    UIMessage(UICanvas* canvas, const char* text, float px, float py);
    ~UIMessage() override;

    int Update(float dt) override;
    void Layout(const char* text);

    // Read access for tests and owners.
    float GetLevel() const { return level; }
    float GetTarget() const { return target; }
    bool IsRising() const { return rising; }
    bool IsPersistent() const { return persistent; }
    // Across the top of the screen, rather than a box near a point.
    bool IsBanner() const { return wrapWidth == kBannerWrapWidth; }
    // A banner held back while another message takes its place: drawn at alpha 0 and not
    // updated until let go, when it rises again. Boxes at a point ignore this.
    void SetHeld(bool hold);
    bool IsHeld() const { return held; }
    // Where the first line starts: a banner's lines are centred each on its own.
    float GetX() const { return x; }
    float GetY() const { return y; }
    int32_t GetWrapWidth() const { return wrapWidth; }
    int32_t GetBackgroundSpriteId() const { return backgroundSpriteId; }
    // The layer the background lies on, looked up now; null when it is not there.
    Layer* GetBackgroundLayer() const;
    int32_t GetLineCount() const { return lineCount; }
    // 0 for an empty line, a removed one or past the lines.
    int32_t GetLineTextId(int32_t line) const;

private:
    // The background and every line at this alpha.
    void ApplyAlpha(float alpha);
    void RemoveLines();

    int32_t backgroundSpriteId = -1;
    // Taken from the canvas when the background is laid, so that it is removed from where it lies.
    bool ownBackground = false;
    float target = 0.0f;
    bool rising = true;
    float level = kStartLevel;
    bool persistent = false;
    bool held = false;
    float x = 0.0f;
    float y = 0.0f;
    int32_t wrapWidth = 0;
    int32_t lineCount = 0;
    std::array<int32_t, kMaxLines> lineTextIds{};
};
