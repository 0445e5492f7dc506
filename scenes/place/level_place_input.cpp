// The place scene's frame and input: the strip behind the picture, the icons that grow under
// the pointer, follow it when held and fly back, and the judgement of a drop.
#include <cmath>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/place/level_place.h"
#include "scenes/scene_layers.h"

namespace {

constexpr int kAnimationFrameSize = 128;
constexpr float kAnimationOffset = 50.0f;
// Once the icon is this close to its slot on both axes it is put exactly there. Covering a fifth
// of the remaining way each frame would otherwise leave a small rest every time.
constexpr float kReturnSnap = 2.0f;
constexpr float kReturnStep = 0.2f;
// Sizes change per tick of 16.6 ms: an icon grows from 75 to 175 in 20 ticks and takes 60 to
// shrink back.
constexpr float kGrowPerTick = 5.0f;
constexpr float kShrinkPerTick = 5.0f / 3.0f;

void DrawIcon(Layer* layer, const LevelObject& icon)
{
    if (layer) {
        layer->SetSprite(icon.spriteId, icon.x, icon.y, icon.x + icon.width, icon.y + icon.height,
                         icon.u0, icon.v0, icon.u1, icon.v1, icon.rotation);
    }
}

// The record keeps its old sprite id, so call this before the icon is added to another layer:
// afterwards the id may belong to that layer.
void RemoveIcon(Layer* layer, const LevelObject& icon)
{
    if (layer && icon.spriteId != -1) {
        layer->RemoveSprite(icon.spriteId);
    }
}

}  // namespace

// Slot 0 reaches to x 124, slot 1 covers 125 to 199, and from x 950 on there is no slot. The
// result may be beyond the slots the scene has, so callers compare it with slotCount and check
// that the slot is not empty.
int LevelPlace::SlotAt(int px, int py)
{
    // Integer division truncates toward zero, so the pointer left of the first slot (x 0 to
    // 49) still points at it.
    const int slot = (px - static_cast<int>(kSlotLeft)) / static_cast<int>(kSlotSize);
    if (slot < 0 || slot >= static_cast<int>(kMaxSlots) || py >= kSlotRowBottom) {
        return -1;
    }
    return slot;
}

// Slots emptied by Place are null and are skipped. The result is 1 in every case.
int LevelPlace::Update(float dt)
{
    backAnim.Update(GetEngineServices().renderer, name, dt);
    animations.Update(dt);
    for (int32_t i = 0; i < slotCount; ++i) {
        if (ItemSlot* slot = slots[static_cast<size_t>(i)].get()) {
            UpdateSlot(*slot, dt);
        }
    }
    return 1;
}

// Works in three steps: place the icon if it is held or flying back, grow or shrink it, then draw
// it. A slot flying back is still the held one, so no other icon can be picked up or highlighted
// until it has landed.
void LevelPlace::UpdateSlot(ItemSlot& slot, float dt)
{
    LevelObject& icon = slot.icon;
    if (&slot == held && !slot.returning) {
        const Mouse* mouse = GetEngineServices().mouse;
        const float px = mouse ? static_cast<float>(mouse->GetX()) : 0.0f;
        const float py = mouse ? static_cast<float>(mouse->GetY()) : 0.0f;
        // The icon is centred on the pointer: at 500, 400 its corner goes to 372, 272. The size is
        // set anew each frame because the shrink step below also acts on a held icon, and its
        // small reductions would otherwise add up.
        icon.x = px - kHeldSize / 2.0f;
        icon.y = py - kHeldSize / 2.0f;
        icon.width = kHeldSize;
        icon.height = kHeldSize;
        slot.hover = false;
    } else if (&slot == held) {
        const float tx = SlotX(slot.index);
        slot.hover = false;
        if (std::fabs(icon.x - tx) < kReturnSnap && std::fabs(icon.y - kSlotTop) < kReturnSnap) {
            icon.x = tx;
            icon.y = kSlotTop;
            icon.width = kSlotSize;
            icon.height = kSlotSize;
            // The picked layer's sprite goes first, while the icon still has its id. The returning
            // flag stays set, which matters only while the slot is held, and PickUp clears it.
            RemoveIcon(FindGroupLayer(name, kPickedLayer), icon);
            AddObjectSprite(FindGroupLayer(name, kSlotLayer), icon);
            held = nullptr;
        } else {
            // A fifth of the way that is left in every frame, however long the frame was.
            icon.x -= kReturnStep * (icon.x - tx);
            icon.y -= kReturnStep * (icon.y - kSlotTop);
            icon.width = kSlotSize;
            icon.height = kSlotSize;
        }
    }
    if (slot.hover && icon.width < kHoverSize) {
        // Taking half the growth off x and y keeps the centre where it is, and the minimum stops
        // the icon at full size. At width 173 and dt 1 it grows by 2, not 5.
        const float e = std::fmin(kGrowPerTick * dt, kHoverSize - icon.width);
        icon.x -= e / 2.0f;
        icon.y -= e / 2.0f;
        icon.width += e;
        icon.height += e;
    } else if (!slot.hover && icon.width > kSlotSize) {
        const float e = std::fmin(kShrinkPerTick * dt, icon.width - kSlotSize);
        icon.x += e / 2.0f;
        icon.y += e / 2.0f;
        icon.width -= e;
        icon.height -= e;
    }
    // A held icon is redrawn with either renderer. Icons in the bar are redrawn only with the
    // hardware one, so with the software renderer their growth does not show.
    if (&slot == held) {
        DrawIcon(FindGroupLayer(name, kPickedLayer), icon);
    } else if (Renderer* renderer = GetEngineServices().renderer;
               renderer && renderer->IsHardware()) {
        DrawIcon(FindGroupLayer(name, kSlotLayer), icon);
    }
}

// Starts afresh on every move: all highlights and texts are cleared, then the slot under the
// pointer gets both. While an object is held nothing is touched.
void LevelPlace::OnMouseMove(Mouse* mouse, int /*dx*/, int /*dy*/)
{
    if (held || !mouse) {
        return;
    }
    GetGameSeam().SetCursorState("NORMAL");
    Renderer* renderer = GetEngineServices().renderer;
    FontLayer* font = renderer ? renderer->FindFontLayer(name, kClueFontLayer) : nullptr;
    if (font) {
        font->RemoveText(hoverText);
        font->RemoveAllTexts();
    }
    for (int32_t i = 0; i < slotCount; ++i) {
        if (ItemSlot* slot = slots[static_cast<size_t>(i)].get()) {
            slot->hover = false;
        }
    }
    const int index = SlotAt(mouse->GetX(), mouse->GetY());
    ItemSlot* slot = index >= 0 && index < slotCount ? slots[static_cast<size_t>(index)].get()
                                                     : nullptr;
    if (!slot) {
        return;
    }
    slot->hover = true;
    if (font) {
        // The text starts at the slot's resting x, so it does not shift as the icon grows.
        hoverText = font->AddText(SlotX(index), kHoverTextY, slot->home->displayName);
    }
}

// Acts on the press only, so an object is carried between two clicks: the first picks it up, the
// second drops it. An open window blocks both.
void LevelPlace::OnLeftButton(Mouse* mouse, int pressed)
{
    if (!pressed || windowIds.IsOpen() || !mouse) {
        return;
    }
    const int px = mouse->GetX();
    const int py = mouse->GetY();
    if (!held) {
        const int index = SlotAt(px, py);
        if (index >= 0 && index < slotCount && slots[static_cast<size_t>(index)]) {
            PickUp(slots[static_cast<size_t>(index)].get());
        }
        return;
    }
    Drop(px, py);
}

// Sends the held object back and forgets its wrong drops. UpdateSlot does the flight, so the slot
// stays held for now.
void LevelPlace::OnRightButton(Mouse* /*mouse*/, int /*pressed*/)
{
    if (!held) {
        return;
    }
    wrongDrops = 0;
    held->returning = true;
}

// The slot must not be null. The icon has room for one sprite id, so the slot layer's sprite is
// removed before the picked layer's is added. The next Update brings the icon to the pointer.
void LevelPlace::PickUp(ItemSlot* slot)
{
    held = slot;
    slot->returning = false;
    RemoveIcon(FindGroupLayer(name, kSlotLayer), slot->icon);
    AddObjectSprite(FindGroupLayer(name, kPickedLayer), slot->icon);
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        sounds->PlaySound(pickUpSound);
    }
}

// Compares the top left corner of the icon, as the last Update left it, with that of the object's
// place. For a place at 300, 400 an icon at 320, 390 is right everywhere, while one at 320, 360 is
// 40 too high and passes only in the rain scene.
bool LevelPlace::IsRightDrop(const ItemSlot& slot) const
{
    const float dx = std::fabs(slot.icon.x - slot.home->x);
    const float above = slot.home->y - slot.icon.y;
    if (dx < kPlaceTolerance && std::fabs(above) < kPlaceTolerance) {
        return true;
    }
    // Here the picture may also be held up to 50 pixels above its place.
    return std::strcmp(name, kRainScene) == 0 && dx < kPlaceTolerance && above > 0.0f &&
           above < kHeldAboveTolerance;
}

void LevelPlace::Drop(int px, int py)
{
    if (IsRightDrop(*held)) {
        Place(px, py);
    } else {
        MissDrop(px, py);
    }
}

// The click position serves only the found animation, since the object is drawn at its own place.
void LevelPlace::Place(int px, int py)
{
    ItemSlot* slot = held;
    AddManagerAnimation(ChapterLayers::kObjectFoundLayer, static_cast<float>(px) - kAnimationOffset,
                        static_cast<float>(py) - kAnimationOffset, false, 1);
    LevelObject* home = slot->home;
    // In the excepted scene the object's sprite id stays -1, so the destructor has nothing to
    // remove for it.
    if (std::strcmp(name, kNoObjectsScene) != 0) {
        AddObjectSprite(FindGroupLayer(name, kObjectLayer), *home);
    }
    RemoveIcon(FindGroupLayer(name, kPickedLayer), slot->icon);
    // Resetting the slot destroys what held points at, so held is cleared first. The local slot
    // pointer must not be used after the reset; home stays valid because it points into the object
    // list.
    held = nullptr;
    slots[static_cast<size_t>(slot->index)].reset();
    successSounds.PlayThenAdvance();
    ++placedCount;
    wrongDrops = 0;
    // This scene also ends with one object left, if that is the named one: with 12 slots, at the
    // eleventh placement. The two tests cannot both hold in one call.
    if (std::strcmp(name, kTeddyScene) == 0 && placedCount == slotCount - 1) {
        const ItemSlot* last = LastSlotLeft();
        if (last && std::strcmp(last->home->internalName, kTeddyObject) == 0) {
            ShowEndWindow();
        }
    }
    if (placedCount == slotCount) {
        ShowEndWindow();
    }
}

// In the rain scene the first and second miss leave the object in hand and the third sends it
// back. In other scenes the first miss does. The count also starts again after a right drop or a
// right click.
void LevelPlace::MissDrop(int px, int py)
{
    AddManagerAnimation(ChapterLayers::kWrongClickLayer, static_cast<float>(px) - kAnimationOffset,
                        static_cast<float>(py) - kAnimationOffset, false, 1);
    wrongSounds.PlayThenAdvance();
    ++wrongDrops;
    // Only here does the object stay in hand for two more tries.
    if (wrongDrops >= kWrongDropsBeforeReturn || std::strcmp(name, kRainScene) != 0) {
        held->returning = true;
        wrongDrops = 0;
    }
}

const ItemSlot* LevelPlace::LastSlotLeft() const
{
    const ItemSlot* last = nullptr;
    for (int32_t i = 0; i < slotCount; ++i) {
        if (const ItemSlot* slot = slots[static_cast<size_t>(i)].get()) {
            if (last) {
                return nullptr;
            }
            last = slot;
        }
    }
    return last;
}

// The layer belongs to the chapter's group, not to this scene's. If it cannot be found, the effect
// is dropped without any other consequence for play.
void LevelPlace::AddManagerAnimation(const char* layerName, float x, float y, bool loop,
                                     int ticksPerFrame)
{
    Layer* layer = FindGroupLayer(ChapterLayers::kGroup, layerName);
    if (!layer) {
        return;
    }
    animations.Add(
        std::make_unique<SpriteAnimation>(x, y, loop, ticksPerFrame, kAnimationFrameSize, 0, layer),
        !loop);
}

void LevelPlace::ClearAnimations()
{
    animations.Clear();
}
