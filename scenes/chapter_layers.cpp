/*
 * Fills or empties the band's layer, clearing it first so that repeated shows leave just one
 * sprite.
 */
#include "scenes/chapter_layers.h"

#include "engine/engine_services.h"
#include "engine/layer.h"

void ChapterLayers::ShowHolUI(bool show)
{
    Layer* panel = FindGroupLayer(kGroup, kHolUiLayer);
    if (!panel) {
        return;
    }
    panel->RemoveAllSprites();
    if (show) {
        panel->AddSprite(0.0f, 640.0f, 1024.0f, 768.0f, 0.0f, 0.8333f, 1.0f, 1.0f, 0.0f);
    }
}
