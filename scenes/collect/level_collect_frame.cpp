// The hidden-object scene's frame: the miss meter and the penalty, the back strip, the
// animations and the copies of found objects flying off with their clues.
#include <algorithm>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "scenes/collect/level_collect.h"

namespace {

// A copy's x and y are its top left corner before scaling, so that corner is what eases towards
// the target. Each tick covers 0.08 of the distance left: from x 884 a tick of dt 1 moves it 40,
// to 844.
constexpr float kFlightTargetX = 384.0f;
constexpr float kFlightTargetY = 256.0f;
constexpr float kFlightEase = 0.08f;
constexpr float kGrowth = 0.01f;
constexpr float kFullGrowth = 1.3f;
constexpr float kFade = 0.1f;
constexpr float kRemainingY = 700.0f;

}  // namespace

int LevelCollect::Update(float dt)
{
    missMeter = std::max(0.0f, missMeter - kMeterDecay * dt);
    UpdatePenalty(dt);
    backAnimation.Update(GetEngineServices().renderer, name, dt);
    animations.Update(dt);
    UpdateFlights(dt);
    // Asked again every tick, so an end that another open window held back is offered once that
    // window closes.
    if (AllFound()) {
        ShowEndWindow();
    }
    return 1;
}

// At dt 1 a copy grows for about 30 ticks, until its scale passes 1.3, then loses 0.1 alpha a tick
// from 1.5 and lands some 16 ticks later.
void LevelCollect::UpdateFlights(float dt)
{
    Layer* upper = FindGroupLayer(name, kObjectLayerUpperName);
    FontLayer* clues = ClueLayer();
    for (size_t i = 0; i < flying.size();) {
        FlyingObject& copy = flying[i];
        copy.scale += kGrowth * dt;
        copy.x += (kFlightTargetX - copy.x) * kFlightEase * dt;
        copy.y += (kFlightTargetY - copy.y) * kFlightEase * dt;
        if (copy.growing) {
            copy.growing = copy.scale <= kFullGrowth;
        } else {
            copy.alpha -= kFade * dt;
        }
        DrawFlyingObject(upper, copy);
        if (clues) {
            clues->SetTextAlpha(copy.clueTextId, std::min(copy.alpha, 1.0f));
        }
        if (copy.alpha >= 0.0f) {
            ++i;
            continue;
        }
        if (upper && copy.spriteId >= 0) {
            upper->RemoveSprite(copy.spriteId);
        }
        // After the erase the reference no longer means this copy, so the clue is refreshed from a
        // saved value. The index stays, because the next copy has moved into its place.
        const FlyingObject landed = copy;
        flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
        RefreshClue(landed);
    }
}

// When two objects of one clue are taken before either copy lands, the first landing already
// counts without both, since both are inactive. The second copy still holds the old text id,
// matches no active object and leaves the new clue alone.
void LevelCollect::RefreshClue(const FlyingObject& copy)
{
    const int count = static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [&](const LevelObject& object) {
            return object.active && object.clueTextId == copy.clueTextId;
        }));
    FontLayer* clues = ClueLayer();
    if (clues) {
        clues->RemoveText(copy.clueTextId);
    }
    if (count == 0) {
        return;
    }
    const int32_t textId = AddCountedClue(copy.displayName, count, copy.clueSlot, kRemainingY);
    for (LevelObject& object : objects) {
        if (object.active && std::strcmp(object.displayName, copy.displayName) == 0) {
            object.clueTextId = textId;
        }
    }
}
