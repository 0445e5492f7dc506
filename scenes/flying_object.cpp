/*
 * Makes the picture layers of a hidden-object scene and the copies of found objects that fly off.
 * A launch copies the object's place, size, texture coordinates and clue into the caller's list
 * and gives the copy a sprite on the upper layer, which must exist by then for the copy to be
 * seen. The list's owner then changes the position, scale and alpha, and DrawFlyingObject carries
 * them to the sprite.
 */
#include "scenes/flying_object.h"

#include <cstring>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_records.h"

namespace {

// The object's fields may have been filled by hand without a terminator.
void CopyName(char (&dst)[FlyingObject::kNameSize], const char (&src)[LevelObject::kNameSize])
{
    const size_t n = BoundedLength(src, sizeof(src));
    // A name too long for the destination is cut to leave room for the terminator.
    const size_t kept = n < sizeof(dst) ? n : sizeof(dst) - 1;
    std::memcpy(dst, src, kept);
    dst[kept] = '\0';
}

}  // namespace

bool CreateObjectLayers(Renderer* renderer, const char* group, const char* picturePath)
{
    // Both layers are made before the results are tested, so a failed lower one does not keep the
    // upper from being recreated. They share one picture, which lets a copy reuse its object's
    // texture coordinates.
    const bool lower =
        RecreateLayer(renderer, group, kObjectLayerName, picturePath, kObjectLayerDepth);
    const bool upper = RecreateLayer(renderer, group, kObjectLayerUpperName, picturePath,
                                     kObjectLayerUpperDepth);
    return lower && upper;
}

bool CreateHintLayer(Renderer* renderer, const char* group, const char* picturePath)
{
    return RecreateLayer(renderer, group, kHintLayerName, picturePath, kHintLayerDepth) !=
           nullptr;
}

bool LaunchFlyingObject(Renderer* renderer, const char* group, FlyingObjectList& list,
                        const LevelObject& object)
{
    // Checked before the sprite is made, so a full list leaves no sprite behind without a copy to
    // remove it.
    if (list.size() >= kMaxFlyingObjects) {
        return false;
    }
    FlyingObject copy;
    CopyName(copy.displayName, object.displayName);
    CopyName(copy.internalName, object.internalName);
    copy.clueTextId = object.clueTextId;
    copy.clueSlot = object.clueSlot;
    copy.x = object.x;
    copy.y = object.y;
    copy.w = object.width;
    copy.h = object.height;
    copy.rotation = object.rotation;
    copy.u0 = object.u0;
    copy.v0 = object.v0;
    copy.u1 = object.u1;
    copy.v1 = object.v1;
    // Without the upper layer the copy is still listed, so its clue is refreshed when the flight
    // ends.
    if (Layer* upper = renderer ? renderer->FindLayer(group, kObjectLayerUpperName) : nullptr) {
        copy.spriteId = upper->AddSprite(copy.x, copy.y, copy.x + copy.w, copy.y + copy.h,
                                         copy.u0, copy.v0, copy.u1, copy.v1, copy.rotation);
    }
    // Starting above 1 delays the visible fade: from 1.5 down to 1 the copy is still drawn opaque.
    copy.alpha = 1.5f;
    copy.growing = true;
    copy.scale = 1.0f;
    list.push_back(copy);
    return true;
}

void DrawFlyingObject(Layer* upperLayer, const FlyingObject& copy)
{
    if (!upperLayer) {
        return;
    }
    // The growth is added on both sides, so the centre stays put and the size grows twice as fast
    // as the scale: at scale 1.3 a width of 100 becomes 30 + 100 + 30 = 160.
    const float dw = (copy.scale - 1.0f) * copy.w;
    const float dh = (copy.scale - 1.0f) * copy.h;
    upperLayer->SetSprite(copy.spriteId, copy.x - dw, copy.y - dh, copy.x + copy.w + dw,
                          copy.y + copy.h + dh, copy.u0, copy.v0, copy.u1, copy.v1,
                          copy.rotation);
    upperLayer->SetSpriteAlpha(copy.spriteId, copy.alpha < 1.0f ? copy.alpha : 1.0f);
}
