/*
 * Puts one stretched picture on the canvas's sprite layer, plays a sound and raises the picture's
 * alpha over the updates until it reaches 1. The sprite id kept by the constructor is what the
 * update and the destructor act on, each looking the layer up again.
 */
#include "engine/ui/ui_window.h"

#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/ui/ui_canvas.h"

namespace {

constexpr int kSoundWindowOpen = 3;

}  // namespace

int32_t UIWindow::StyleCode(const char* style)
{
    if (!style) {
        return 0;
    }
    // The match is exact, case included: "small" gives 0.
    if (std::strcmp(style, "SMALL") == 0) {
        return kStyleWindowSmall;
    }
    if (std::strcmp(style, "MEDIUM") == 0) {
        return kStyleWindowMedium;
    }
    if (std::strcmp(style, "LARGE") == 0) {
        return kStyleWindowLarge;
    }
    return 0;
}

UIWindow::UIWindow(UICanvas* owner, int x, int y, int w, int h, int, const char* style)
    : UIElement(owner, UIElementType::Window)
{
    if (Layer* layer = owner->GetSpriteLayer()) {
        // An unknown keyword has no rectangle: the picture stays empty.
        float uL = 0.0f, vT = 0.0f, uR = 0.0f, vB = 0.0f;
        UICanvas::GetStyleUV(StyleCode(style), &uL, &vT, &uR, &vB);
        spriteId = layer->AddSprite(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(x + w), static_cast<float>(y + h), uL, vT,
                                    uR, vB, 0.0f);
    }
    // Sounds even when there is no sprite layer to draw on.
    GetEngineServices().PlayUISound(kSoundWindowOpen);
}

UIWindow::~UIWindow()
{
    if (Layer* layer = GetCanvas()->GetSpriteLayer()) {
        layer->RemoveSprite(spriteId);
    }
}

int UIWindow::Update(float dt)
{
    if (alpha < 1.0f) {
        // With a dt of 1 the fade takes about 25 updates.
        alpha += kFadeInStep * dt;
        if (alpha > 1.0f) {
            // Landing exactly on 1 ends the fade, so later updates leave the layer alone.
            alpha = 1.0f;
        }
        if (Layer* layer = GetCanvas()->GetSpriteLayer()) {
            layer->SetSpriteAlpha(spriteId, alpha);
        }
    }
    return 0;
}
