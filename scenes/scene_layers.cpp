/*
 * Builds picture layers through the renderer and puts sprites on them. Callers get sprite ids
 * back, with -1 meaning that there is no sprite. Without a renderer or layer the functions make
 * nothing and do not fail loudly.
 */
#include "scenes/scene_layers.h"

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "scenes/scene_records.h"

Layer* RecreateLayer(Renderer* renderer, const char* group, const char* name,
                     const char* picturePath, int32_t depth, LayerFill fill, int32_t* spriteId)
{
    // Set before the first return, so that no early exit leaves the caller with an id from an
    // earlier build.
    if (spriteId) {
        *spriteId = -1;
    }
    if (!renderer || !group || !name || !picturePath) {
        return nullptr;
    }
    renderer->RemoveLayer(group, name);
    if (renderer->AddLayer(group, name, picturePath) != 0) {
        return nullptr;
    }
    renderer->SetLayerDepth(group, name, depth);
    Layer* layer = renderer->FindLayer(group, name);
    if (!layer || fill == LayerFill::None) {
        return layer;
    }
    const bool large = fill == LayerFill::Screen1024x768;
    const int32_t id = layer->AddSprite(0.0f, 0.0f, large ? 1024.0f : 800.0f,
                                        large ? 768.0f : 600.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    if (spriteId) {
        *spriteId = id;
    }
    return layer;
}

int32_t AddObjectSprite(Layer* layer, LevelObject& object)
{
    // ReadObject fills this field from the file, so it is reset first; otherwise, without a layer,
    // the stored number would pass for a live sprite.
    object.spriteId = -1;
    if (layer) {
        object.spriteId =
            layer->AddSprite(object.x, object.y, object.x + object.width, object.y + object.height,
                             object.u0, object.v0, object.u1, object.v1, object.rotation);
    }
    return object.spriteId;
}

void KeepGroupInSmallGameArea(const char* group, bool keep)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetGroupClip(group, keep ? &kSmallGameArea : nullptr);
    }
}
