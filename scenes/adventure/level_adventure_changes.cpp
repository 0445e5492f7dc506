// The world changes that item use and story events make to a view: links pointed at a view's
// next variant, entrances opened, retired and closed, item spots lit and darkened, overlays.
#include <array>
#include <cmath>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/adventure/overlay_quads.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"

namespace {

bool Is(const Hotspot& hotspot, HotspotKind kind)
{
    return hotspot.kind == static_cast<int32_t>(kind);
}

bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

}  // namespace

// Every link that names oldName is changed, not just the first, and hotspots of other kinds keep
// their text even when it matches. A null name on either side leaves the view as it was.
void LevelAdventure::RetargetLinks(const char* oldName, const char* newName)
{
    if (!oldName || !newName) {
        return;
    }
    for (const auto& hotspot : hotspots) {
        if (Is(*hotspot, HotspotKind::Link) && Same(hotspot->firstText, oldName)) {
            CopyString(hotspot->firstText, newName);
        }
    }
}

void LevelAdventure::SetOverlayState(int state)
{
    Layer* layer = FindGroupLayer(name, kOverlayLayer);
    if (!layer) {
        return;
    }
    // Cleared before the table is searched, so the quads of two states never mix, and a state with
    // no entry for this view leaves the overlay empty.
    layer->RemoveAllSprites();
    for (const OverlayState& entry : kOverlayStates) {
        if (entry.state != state || !Same(entry.view, name)) {
            continue;
        }
        // The loop over the table goes on after a match, so several entries for one view and state
        // add up.
        for (int i = 0; i < entry.count; ++i) {
            const OverlayQuad& q = entry.quads[static_cast<size_t>(i)];
            layer->AddSprite(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, 0.0f);
        }
    }
}

// The pointer stays owned by the hotspot list. It survives growth of the list, since the list
// holds pointers, but not RetireEntrance erasing that hotspot.
Hotspot* LevelAdventure::FindEntrance(const char* sceneName) const
{
    if (!sceneName) {
        return nullptr;
    }
    for (const auto& hotspot : hotspots) {
        if (Is(*hotspot, HotspotKind::SceneEntrance) &&
            (Same(hotspot->firstText, sceneName) || Same(hotspot->secondText, sceneName))) {
            return hotspot.get();
        }
    }
    return nullptr;
}

void LevelAdventure::ActivateEntrance(const char* sceneName)
{
    Hotspot* entrance = FindEntrance(sceneName);
    if (!entrance) {
        return;
    }
    // An entrance at (310.7, 95.2) puts the corner of the sparkles at (310, 175): fractions are
    // dropped, then 80 is added downwards.
    StartEntranceSparkles(static_cast<int>(std::trunc(entrance->x)),
                          static_cast<int>(std::trunc(entrance->y)) + kSparkleDrop);
    entrance->active = 1;
}

void LevelAdventure::DeactivateEntrance(const char* sceneName)
{
    Hotspot* entrance = FindEntrance(sceneName);
    if (!entrance) {
        return;
    }
    // The view has a single pair of emitters, so this stops them whichever entrance they were
    // started for.
    StopEntranceEmitters();
    entrance->active = 0;
}

void LevelAdventure::RetireEntrance(const char* sceneName)
{
    if (!sceneName) {
        return;
    }
    for (auto it = hotspots.begin(); it != hotspots.end(); ++it) {
        Hotspot* entrance = it->get();
        if (!Is(*entrance, HotspotKind::SceneEntrance)) {
            continue;
        }
        // The alternate has to be tested before the target. Retiring A on an entrance A/B makes it
        // B/B and dark; retiring B then matches here and erases it. With the tests swapped, B
        // would be copied onto itself and the entrance would never go.
        if (Same(entrance->secondText, sceneName)) {
            StopEntranceEmitters();
            // No arrow should outlive its hotspot, whatever kind the file gave it.
            for (auto arrow = arrows.begin(); arrow != arrows.end();) {
                // An arrow keeps a raw pointer to its hotspot, which UpdateArrows reads each
                // frame, so it must go before the hotspot does.
                arrow = (*arrow)->GetUserData() == entrance ? arrows.erase(arrow) : arrow + 1;
            }
            // Erasing invalidates the iterator, hence the return straight after.
            hotspots.erase(it);
            return;
        }
        if (Same(entrance->firstText, sceneName)) {
            CopyString(entrance->firstText, entrance->secondText);
            StopEntranceEmitters();
            entrance->active = 0;
            return;
        }
    }
}

void LevelAdventure::ActivateItemSpots(const char* itemId)
{
    if (!itemId) {
        return;
    }
    for (const auto& hotspot : hotspots) {
        if (Is(*hotspot, HotspotKind::ItemSpot) && Same(hotspot->secondText, itemId)) {
            hotspot->active = 1;
            SpriteAnimation* indicator = AddIndicator(*hotspot);
            // The indicators share one layer with every view: one lit in a view not shown
            // waits off screen, as that view's others do, until the view is entered.
            if (indicator && !shown) {
                indicator->SetVisible(false);
                indicator->Update(1.0f);
            }
        }
    }
}

void LevelAdventure::DeactivateItemSpots(const char* itemId)
{
    if (!itemId) {
        return;
    }
    // Only the flags of matching spots change here, while HideIndicators chooses by layer and not
    // by item.
    for (const auto& hotspot : hotspots) {
        if (Is(*hotspot, HotspotKind::ItemSpot) && Same(hotspot->secondText, itemId)) {
            hotspot->active = 0;
        }
    }
    HideIndicators();
}

void LevelAdventure::HideIndicators()
{
    Layer* indicators =
        FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kIndicatorParticlesLayer);
    if (!indicators) {
        return;
    }
    // The layer is shared between views, so the walk goes through this view's own list and uses
    // the layer only as a filter. Ambient animations on other layers keep running.
    for (const SceneAnimation& entry : animations) {
        if (entry.animation->GetLayer() != indicators) {
            continue;
        }
        // Stopped, a hidden animation stays where hiding put it when the view shows again.
        entry.animation->Stop();
        entry.animation->SetVisible(false);
        entry.animation->Update(0.0f);
    }
}
