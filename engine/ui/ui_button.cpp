/*
 * Draws and animates a button through sprites and a text that live in its canvas's layers; the
 * button keeps only their ids and looks the layers up again for each use. Mouse events change the
 * picture and start a strip effect, which Update moves on. A press does not run the action: it
 * starts the closing strips, and the Update that takes their offset below zero queues it. Hover
 * and click share one state, one offset and the same two strip ids, so a click can take over a
 * hover halfway.
 */
#include "engine/ui/ui_button.h"

#include <cstring>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"

namespace {

struct StyleKeyword {
    const char* keyword = "";
    int32_t normal = 0;
    int32_t hovered = 0;
};

constexpr StyleKeyword kKeywords[] = {
    {"SMALL", kStyleSmall, kStyleSmallHovered},
    {"MEDIUM", kStyleMedium, kStyleMediumHovered},
    {"LARGE", kStyleLarge, kStyleLargeHovered},
    {"ROUNDARROWRIGHT", kStyleRoundArrowRight, kStyleRoundArrowRightHovered},
    {"ROUNDARROWLEFT", kStyleRoundArrowLeft, kStyleRoundArrowLeftHovered},
    {"ROUND", kStyleRound, kStyleRoundHovered},
};

// The match is exact and case-sensitive. Null is accepted and finds nothing, just as an unknown
// keyword does.
const StyleKeyword* FindKeyword(const char* style)
{
    if (!style) {
        return nullptr;
    }
    for (const StyleKeyword& k : kKeywords) {
        if (std::strcmp(k.keyword, style) == 0) {
            return &k;
        }
    }
    return nullptr;
}

// The strips' picture: where the effect starts, then where every update places them.
constexpr float kStripStartU = 0.975f;
constexpr float kStripStartV = 0.925f;
constexpr float kStripU = 0.96875f;
constexpr float kStripV = 0.921875f;

// A ROUND label sits at this fixed offset from the button's top left corner; the other styles
// centre the label across and use only kLabelDy.
constexpr int32_t kRoundLabelDx = 30;
constexpr int32_t kRoundLabelDy = 38;
constexpr int32_t kLabelDy = 17;

constexpr int kSoundClick = 1;
constexpr int kSoundHighlight = 2;

}  // namespace

int32_t UIButton::NormalStyleCode(const char* keyword)
{
    const StyleKeyword* k = FindKeyword(keyword);
    return k ? k->normal : 0;
}

int32_t UIButton::HoveredStyleCode(const char* keyword)
{
    const StyleKeyword* k = FindKeyword(keyword);
    return k ? k->hovered : 0;
}

UIButton::UIButton(UICanvas* owner, int bx, int by, int bw, int bh, const char* label,
                   const char* styleKeyword, UIButtonCallback buttonAction, int value)
    : UIElement(owner, UIElementType::Button),
      userValue(value),
      action(buttonAction),
      x(bx),
      y(by),
      w(bw),
      h(bh)
{
    // Copied first, because the picture and label choices below and every later hover change read
    // the keyword from this buffer.
    CopyString(style, styleKeyword);
    if (Layer* layer = owner->GetSpriteLayer()) {
        // GetStyleUV leaves these untouched for a code it does not know, so the zeros must be set
        // beforehand.
        float uL = 0.0f, vT = 0.0f, uR = 0.0f, vB = 0.0f;
        UICanvas::GetStyleUV(NormalStyleCode(style), &uL, &vT, &uR, &vB);
        spriteId = layer->AddSprite(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(x + w), static_cast<float>(y + h), uL, vT,
                                    uR, vB, 0.0f);
    }
    if (FontLayer* font = owner->GetFontLayer()) {
        if (std::strcmp(style, "ROUND") == 0) {
            labelTextId = font->AddText(static_cast<float>(x + kRoundLabelDx),
                                        static_cast<float>(y + kRoundLabelDy), label);
        } else {
            // Centred by the measured width: a label 60 wide on a button at x 100 with width 200
            // starts at 100 + (200 - 60) / 2 = 170.
            const int32_t labelWidth = font->GetTextWidth(label);
            labelTextId = font->AddText(static_cast<float>(x + (w - labelWidth) / 2),
                                        static_cast<float>(y + kLabelDy), label);
        }
    }
}

UIButton::~UIButton()
{
    // The canvas destroys its elements before it removes its layers, so the sprite and text can
    // still be taken off here.
    if (Layer* layer = GetCanvas()->GetSpriteLayer()) {
        layer->RemoveSprite(spriteId);
    }
    RemoveStrips();
    if (FontLayer* font = GetCanvas()->GetFontLayer()) {
        font->RemoveText(labelTextId);
    }
}

void UIButton::SetPicture(int32_t code)
{
    Layer* layer = GetCanvas()->GetSpriteLayer();
    if (!layer) {
        return;
    }
    float uL = 0.0f, vT = 0.0f, uR = 0.0f, vB = 0.0f;
    UICanvas::GetStyleUV(code, &uL, &vT, &uR, &vB);
    layer->SetSprite(spriteId, static_cast<float>(x), static_cast<float>(y),
                     static_cast<float>(x + w), static_cast<float>(y + h), uL, vT, uR, vB, 0.0f);
}

void UIButton::StripEdges(float* leftX, float* rightX) const
{
    // c is where a strip's left edge lies when the strip is centred; the offset moves the two
    // apart evenly. With x 100, w 200 and offset 30, c is 190 and the strips start at 160 and 220.
    const float c = static_cast<float>(x + (w - kStripWidth) / 2);
    *leftX = c - stripOffset;
    *rightX = c + stripOffset;
}

void UIButton::PlaceStrips(float u, float v)
{
    Layer* layer = GetCanvas()->GetSpriteLayer();
    if (!layer) {
        return;
    }
    float leftX = 0.0f, rightX = 0.0f;
    StripEdges(&leftX, &rightX);
    const float top = static_cast<float>(y);
    const float bottom = static_cast<float>(y + h);
    const float strip = static_cast<float>(kStripWidth);
    layer->SetSprite(leftStripId, leftX, top, leftX + strip, bottom, u, v, 1.0f, 1.0f, 0.0f);
    layer->SetSprite(rightStripId, rightX, top, rightX + strip, bottom, u, v, 1.0f, 1.0f, 0.0f);
}

void UIButton::RemoveStrips()
{
    Layer* layer = GetCanvas()->GetSpriteLayer();
    // The ids are reset even without a layer, so HasStrips is false afterwards and a second call
    // removes nothing twice.
    for (int32_t* strip : {&leftStripId, &rightStripId}) {
        if (*strip >= 0 && layer) {
            layer->RemoveSprite(*strip);
        }
        *strip = -1;
    }
}

int UIButton::Update(float dt)
{
    // The fade starts at 0 and takes about 25 updates at dt 1, since each adds 0.04. Once alpha
    // reaches 1 the sprite is no longer touched here.
    if (alpha < 1.0f) {
        alpha += kFadeInStep * dt;
        if (alpha > 1.0f) {
            alpha = 1.0f;
        }
        if (Layer* layer = GetCanvas()->GetSpriteLayer()) {
            layer->SetSpriteAlpha(spriteId, alpha);
        }
    }
    // The effect keeps its time even when its strips could not be drawn: a button on a
    // missing UI picture must still run its action.
    if (stripState == kStripHover) {
        stripOffset += kHoverStep * dt;
        // The limit is an integer division: for w 200 it is 66, passed in the tenth update at dt
        // 1, when the offset is 70.
        if (stripOffset > static_cast<float>(w / 3)) {
            RemoveStrips();
            stripState = kStripNone;
        } else if (HasStrips()) {
            PlaceStrips(kStripU, kStripV);
        }
    } else if (stripState == kStripClick) {
        // Runs the hover movement backwards: from 66.7 for w 200, steps of 5 go below zero in the
        // 14th update at dt 1.
        stripOffset -= kClickStep * dt;
        if (stripOffset < 0.0f) {
            RemoveStrips();
            // Leaving the click state here is what makes one effect queue its action only once.
            stripState = kStripNone;
            // A button without an action must not displace another button's pending one.
            if (action) {
                GetEngineServices().QueueCallback(action);
            }
        } else if (HasStrips()) {
            PlaceStrips(kStripU, kStripV);
        }
    }
    return 0;
}

void UIButton::StartHoverEffect()
{
    // A click must reach its action: a pointer that jumped onto the button and off again
    // is seen entering only after the press.
    if (stripState == kStripClick) {
        return;
    }
    stripState = kStripHover;
    stripOffset = 0.0f;
    Layer* layer = GetCanvas()->GetSpriteLayer();
    if (!layer) {
        return;
    }
    // Both strips start on the same spot just right of the centre; the next Update places them by
    // StripEdges.
    const float left = static_cast<float>(x + (w + kStripWidth) / 2);
    const float right = left + static_cast<float>(kStripWidth);
    for (int32_t* strip : {&leftStripId, &rightStripId}) {
        // A strip still there from a hover in progress keeps its id; adding another would lose the
        // old sprite's id and leave it on the layer.
        if (*strip < 0) {
            *strip = layer->AddSprite(left, static_cast<float>(y), right,
                                      static_cast<float>(y + h), kStripStartU, kStripStartV,
                                      1.0f, 1.0f, 0.0f);
        }
    }
}

void UIButton::StartClickEffect()
{
    // A press during a running click effect lands here again and restarts the offset, so the
    // action is queued once, after the last press.
    stripState = kStripClick;
    stripOffset = static_cast<float>(w) / 3.0f;
    Layer* layer = GetCanvas()->GetSpriteLayer();
    if (!layer) {
        return;
    }
    // Strips of a running hover effect are taken over where they are.
    float leftX = 0.0f, rightX = 0.0f;
    StripEdges(&leftX, &rightX);
    const float top = static_cast<float>(y);
    const float bottom = static_cast<float>(y + h);
    const float strip = static_cast<float>(kStripWidth);
    if (leftStripId < 0) {
        leftStripId = layer->AddSprite(leftX, top, leftX + strip, bottom, kStripStartU,
                                       kStripStartV, 1.0f, 1.0f, 0.0f);
    }
    if (rightStripId < 0) {
        rightStripId = layer->AddSprite(rightX, top, rightX + strip, bottom, kStripStartU,
                                        kStripStartV, 1.0f, 1.0f, 0.0f);
    }
}

bool UIButton::Contains(const Mouse* mouse) const
{
    if (!mouse) {
        return false;
    }
    const int px = mouse->GetX();
    const int py = mouse->GetY();
    // Both edges are excluded: with x 100 and w 200, pointer columns 101 to 299 count.
    return x < px && px < x + w && y < py && py < y + h;
}

int UIButton::OnMouseMove(Mouse* mouse, int, int)
{
    const bool inside = Contains(mouse);
    // Only crossing the edge acts, so moving about inside neither restarts the effect nor repeats
    // the sound.
    if (hovered && !inside) {
        hovered = false;
        SetPicture(NormalStyleCode(style));
    } else if (!hovered && inside) {
        hovered = true;
        SetPicture(HoveredStyleCode(style));
        StartHoverEffect();
        GetEngineServices().PlayUISound(kSoundHighlight);
    }
    return 0;
}

int UIButton::OnLeftButton(Mouse* mouse, int pressed)
{
    // Returning 1 below stops the canvas from offering the press to elements beneath.
    if (pressed != 1 || !Contains(mouse)) {
        return 0;
    }
    StartClickEffect();
    GetEngineServices().PlayUISound(kSoundClick);
    return 1;
}
