// The banners and boxes a canvas shows, as the player reads them.
#pragma once

#include <string>
#include <vector>

#include "engine/font_layer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"

namespace fixtures {

struct ShownBanner {
    std::string text;
    // The alpha the first letter is drawn at: 0 when the canvas's font layer is hidden.
    int alpha = -1;
};

// The canvas's messages not yet gone, their lines joined by blanks, in the order added.
inline std::vector<ShownBanner> ShownBanners(UICanvas* canvas)
{
    std::vector<ShownBanner> out;
    FontLayer* font = canvas ? canvas->GetFontLayer() : nullptr;
    for (int32_t i = 0; font && i < canvas->GetElementCount(); ++i) {
        UIElement* e = canvas->GetElementAt(i);
        if (e->GetType() != UIElementType::Message || e->IsMarkedForRemoval()) {
            continue;
        }
        const UIMessage* message = static_cast<const UIMessage*>(e);
        ShownBanner banner;
        for (int32_t line = 0; line < message->GetLineCount(); ++line) {
            const FontText* t = font->FindText(message->GetLineTextId(line));
            if (!t) {
                continue;
            }
            banner.text += (line > 0 ? " " : "") + std::string(t->text);
            if (line == 0 && t->spriteCount > 0) {
                const SpriteVertex* v = font->GetSpriteVertices(t->spriteIds[0]);
                banner.alpha = !font->IsVisible() ? 0 : v ? static_cast<int>(v[0].color >> 24) : -1;
            }
        }
        out.push_back(banner);
    }
    return out;
}

}  // namespace fixtures
