/*
 * Moves found items from the scene into a bar that slides up from the bottom of the screen, and
 * from there onto the view where they are used. An item's state drives everything: presses change
 * it, and Update, run once a frame, numbers the slots, slides the bar, places or highlights the
 * items and steps those in flight. A pick-up flies to the top middle and then down to its slot,
 * while a wrong drop flies straight back. The bar's state, its offset and the flag for a running
 * flight are shared by the press handlers and Update, so the order of steps inside Update matters.
 */
#include "scenes/inventory/inventory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "scenes/game_seam.h"
#include "scenes/inventory/bar_pieces.h"
#include "scenes/inventory/item_file.h"
#include "scenes/level.h"

namespace {

// Stands in when the owner is null, so the methods below call the host without testing it.
NullChapterHost nullHost;

constexpr float kPieceTop = kBarPieceTop;
constexpr float kLeftCapRight = kLeftCapUV.u1;
constexpr float kBarLeft = kSlidingBarUV.u0;
constexpr float kBarRight = kSlidingBarUV.u1;

constexpr float kScreenRight = 1024.0f;
constexpr float kScreenBottom = 768.0f;
constexpr float kCapTop = 640.0f;
constexpr float kLeftCapEnd = 182.0f;
constexpr float kSlideLeft = 187.0f;
constexpr float kSlideRight = 837.0f;
constexpr float kSlideHeight = 128.0f;
// A hidden right cap is moved past the screen's right edge.
constexpr float kHiddenCapLeft = 1337.0f;

// Pixels for each unit of dt: with dt 2 the bar rises 7 pixels and sinks 6.
constexpr float kOpenSpeed = 3.5f;
constexpr float kCloseSpeed = 3.0f;

// Items stand 130 pixels apart, each drawn as its 512 x 384 quadrant.
constexpr float kSlotWidth = 130.0f;
constexpr float kItemWidth = 512.0f;
constexpr float kItemHeight = 384.0f;
// An item's top is this minus the bar's offset: an offset of 128 gives 675, the top that items
// have in the open bar, so they do not jump when the hover code takes over.
constexpr float kItemTopAtOffsetZero = 803.0f;
constexpr float kOpenItemTop = 675.0f;
// A fully highlighted item stands this many pixels higher, and a half highlighted one stands 10
// higher. The highlight changes by 0.1 for each unit of dt.
constexpr float kHighlightRise = 20.0f;
constexpr float kHighlightSpeed = 0.1f;
// Where an item waits below the screen after arriving, until the bar next moves.
constexpr float kArrivedLeft = 237.0f;
constexpr float kArrivedTop = 775.0f;

constexpr float kTooltipLeft = 5.0f;
constexpr int kTooltipTop = 655;
constexpr int kTooltipWidth = 130;
constexpr int kTooltipHeight = 90;

// The flight: first to the top middle, then spinning and fading down to the slot, each tick
// covering 2.5 percent of the way left.
constexpr float kFlightRate = 0.025f;
// Left edge that centres an item: 256 + 512 / 2 = 512, half of the 1024 pixel screen.
constexpr float kCentreX = 256.0f;
constexpr float kCentreY = 19.2f;
constexpr float kCentreReach = 20.0f;
constexpr float kSlotApproachY = 583.0f;
constexpr float kSlotReach = 40.0f;
constexpr float kTrailOffsetY = 192.0f;

// The area of the sliding bar and the bar button in it.
constexpr int kAreaLeft = 188;
constexpr int kAreaRight = 836;
constexpr int kAreaTop = 671;
constexpr int kAreaBottom = 767;
constexpr int kButtonLeft = 451;
constexpr int kButtonRight = 564;
constexpr int kButtonTop = 719;
constexpr int kButtonBottom = 767;

// Item pictures are tested at the texels of their nominal 1024 x 768 size; anything farther
// off cannot be a texel of any picture.
constexpr float kPictureWidth = 1024.0f;
constexpr float kPictureHeight = 768.0f;
constexpr float kTexelLimit = 8192.0f;

constexpr int kBarTip = 2;
constexpr int kTipShowing = 1;
constexpr int kTipDone = 2;
constexpr int kHideTips = 0;

using S = InventoryItemState;

// A null name equals nothing, not even another null.
bool Same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// Dragged and returning items keep their slot, so the others do not close the gap before the item
// is really used.
bool HasBarSlot(InventoryItemState state)
{
    return state == S::PickedUp || state == S::InBar || state == S::Dragged ||
           state == S::Returning;
}

void SetCursor(const char* keyword)
{
    GetGameSeam().SetCursorState(keyword);
}

bool InBarArea(int x, int y)
{
    return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
}

// The slot under the pointer, or -1.
int32_t SlotAt(float x, float y)
{
    // The left test must come before the division, which truncates toward zero: x = 100 would give
    // -87 / 130 = 0 and hit the first slot.
    if (x < kSlideLeft || y < kOpenItemTop) {
        return -1;
    }
    // For x = 320 this is 133 / 130 = 1. The result is not limited to the slots in use; callers
    // compare it with the items' own slots, so a number no item has matches nothing.
    return static_cast<int32_t>((static_cast<int>(x) - static_cast<int>(kSlideLeft)) /
                                static_cast<int>(kSlotWidth));
}

float SlotLeft(int32_t slot)
{
    return kSlideLeft + kSlotWidth * static_cast<float>(slot);
}

// Used for an item parked below the screen and as the flight's target, 50 pixels right of the
// slot's left edge.
float ArrivedLeft(int32_t slot)
{
    return kArrivedLeft + kSlotWidth * static_cast<float>(slot);
}

}  // namespace

BarPoint Inventory::ButtonPoint()
{
    return {(kButtonLeft + kButtonRight) / 2.0f, (kButtonTop + kButtonBottom) / 2.0f};
}

// The middle of the slot's width, and halfway between the items' top and the bar button's top:
// slot 0 gives (252, 697). That height stays clear of the button, which starts at 719.
BarPoint Inventory::SlotPoint(int32_t slot)
{
    return {SlotLeft(slot) + kSlotWidth / 2.0f, (kOpenItemTop + kButtonTop) / 2.0f};
}

// The layer must exist before the sprites are put on it. Without a renderer the bar still keeps
// its items and states, only undrawn.
Inventory::Inventory(ChapterHost* owner) : host(owner ? owner : &nullHost)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        if (renderer->AddLayer(kLayerGroup, kLayerName, kBarPicture) == 0) {
            renderer->SetLayerDepth(kLayerGroup, kLayerName, kLayerDepth);
        }
    }
    AddBarSprites();
    InventoryItem::SetTutorialTips(host);
    LoadAllItems();
}

Inventory::~Inventory()
{
    for (const auto& item : items) {
        // Loaded takes the item's picture layer and its trail.
        item->SetState(S::Loaded);
    }
    items.clear();
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(kLayerGroup, kLayerName);
    }
    // The tips pointer is shared by the whole item class, so it is withdrawn here; the host may
    // not outlive this bar.
    InventoryItem::SetTutorialTips(nullptr);
}

void Inventory::LoadAllItems()
{
    // The listing is sorted byte-wise by file name, whatever order the file system returns
    // its entries in, so every item keeps the same bar slot from run to run.
    for (auto& item : LoadInventoryItems(kInventoryFolder, kMaxInventoryItems - items.size())) {
        items.push_back(std::move(item));
    }
}

// The caller owns the new item, which is not added to the bar's list. Null when the file does not
// load.
std::unique_ptr<InventoryItem> Inventory::LoadItem(const char* path, InventoryItemState state)
{
    auto item = std::make_unique<InventoryItem>();
    if (!item->Load(path)) {
        return nullptr;
    }
    item->SetState(state);
    return item;
}

InventoryItem* Inventory::GetItem(int32_t index) const
{
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    return items[static_cast<size_t>(index)].get();
}

InventoryItem* Inventory::FindItem(const char* itemId)
{
    for (const auto& item : items) {
        if (Same(item->GetItemId(), itemId)) {
            return item.get();
        }
    }
    return nullptr;
}

// Takes all items back to the state they had before any was found. The raw pointers and flags go
// first, so nothing still refers to a drag, a flight or a hover when the states change. The bar's
// own position and state stay as they are.
void Inventory::ResetItems()
{
    // A held or flying item would otherwise come back into the next chapter's bar.
    dragging = false;
    draggedItem = nullptr;
    itemFlying = false;
    RemoveTooltip();
    hoveredItem = nullptr;
    previousHoveredItem = nullptr;
    for (const auto& item : items) {
        item->SetState(S::Loaded);
    }
    // Loaded items have no slot, so the count ends at 0.
    NumberBarSlots();
}

void Inventory::ShowItemsForScene(const char* scene)
{
    if (!scene) {
        return;
    }
    for (const auto& item : items) {
        const S state = item->GetState();
        // Only items lying in a scene or used on one belong to a view; those in the bar, held or
        // flying are left alone.
        if (state != S::InScene && state != S::Used) {
            continue;
        }
        if (Same(item->GetScene(), scene)) {
            item->Show();
        } else {
            item->Hide();
        }
    }
}

// Items tied to the old view follow it to the new name, whatever their state. The new name is then
// treated as the view on show, so lying and used items of other scenes are hidden.
void Inventory::RenameScene(const char* oldName, const char* newName)
{
    if (!oldName || !newName) {
        return;
    }
    for (const auto& item : items) {
        if (Same(item->GetScene(), oldName)) {
            item->SetScene(newName);
        }
    }
    ShowItemsForScene(newName);
}

// Slots follow the order of the list, without gaps, not the order of finding. With the first and
// third items in the bar they have slots 0 and 1; picking up the second gives it slot 1 and moves
// the third to 2.
void Inventory::NumberBarSlots()
{
    int32_t slot = 0;
    for (const auto& item : items) {
        if (HasBarSlot(item->GetState())) {
            item->SetBarSlot(slot++);
        }
    }
    barSlotCount = slot;
}

// Puts an item in the bar without a flight. Its top at 775 is below the 768 pixel screen, so it
// stays out of sight until the bar moves and places it by its slot.
void Inventory::PutItemInBar(InventoryItem* item)
{
    if (!item) {
        return;
    }
    OnItemArrived(item);
    item->SetState(S::InBar);
    itemFlying = false;
    const float left = ArrivedLeft(item->GetBarSlot());
    item->SetRect(left, kArrivedTop, left + kItemWidth, kArrivedTop + kItemHeight, 0.0f);
    NumberBarSlots();
}

// Hides only the caps and the bar; items are drawn on layers of their own.
void Inventory::SetBarLayerVisible(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(kLayerGroup, kLayerName, visible);
    }
}

void Inventory::AddBarSprites()
{
    Layer* layer = FindGroupLayer(kLayerGroup, kLayerName);
    if (!layer) {
        // Without a layer the ids must not keep naming sprites that are gone.
        leftCap = rightCap = bar = -1;
        return;
    }
    leftCap = layer->AddSprite(0.0f, kCapTop, kLeftCapEnd, kScreenBottom, 0.0f, kPieceTop,
                               kLeftCapRight, 1.0f, 0.0f);
    rightCap = layer->AddSprite(kSlideRight, kCapTop, kScreenRight, kScreenBottom, kBarRight,
                                kPieceTop, 1.0f, 1.0f, 0.0f);
    const float top = kScreenBottom - kClosedOffset;
    bar = layer->AddSprite(kSlideLeft, top, kSlideRight, top + kSlideHeight, kBarLeft, kPieceTop,
                           kBarRight, 1.0f, 0.0f);
}

void Inventory::PlaceBar()
{
    if (Layer* layer = FindGroupLayer(kLayerGroup, kLayerName)) {
        // The offset is the height of the bar that shows above the screen's bottom edge: at 128
        // its top is 768 - 128 = 640, level with the caps.
        const float top = kScreenBottom - std::min(barOffset, kOpenOffset);
        layer->SetSprite(bar, kSlideLeft, top, kSlideRight, top + kSlideHeight, kBarLeft,
                         kPieceTop, kBarRight, 1.0f, 0.0f);
    }
}

void Inventory::SetEnabled(bool value)
{
    enabled = value;
    // A disabled bar has its top on the screen's bottom edge, so not even its closed strip shows.
    const float top = enabled ? kScreenBottom - kClosedOffset : kScreenBottom;
    if (Layer* layer = FindGroupLayer(kLayerGroup, kLayerName)) {
        layer->SetSprite(bar, kSlideLeft, top, kSlideRight, top + kSlideHeight, kBarLeft,
                         kPieceTop, kBarRight, 1.0f, 0.0f);
    }
    if (!enabled) {
        // The offset is left alone, so a bar that was up runs through its closing in the next
        // updates. Closing also keeps a flight from raising a disabled bar.
        barState = BarState::Closing;
    }
}

void Inventory::SetRightCapVisible(bool visible)
{
    rightCapShown = visible;
    // The cap is 187 pixels wide, so hidden it covers 1337 to 1524. Moving it instead of removing
    // it keeps its sprite id valid.
    const float left = visible ? kSlideRight : kHiddenCapLeft;
    if (Layer* layer = FindGroupLayer(kLayerGroup, kLayerName)) {
        layer->SetSprite(rightCap, left, kCapTop, left + (kScreenRight - kSlideRight),
                         kScreenBottom, kBarRight, kPieceTop, 1.0f, 1.0f, 0.0f);
    }
}

void Inventory::RebuildBar()
{
    if (Layer* layer = FindGroupLayer(kLayerGroup, kLayerName)) {
        layer->RemoveAllSprites();
    }
    // New sprites get new ids and start as an enabled bar with its right cap showing, so both
    // settings have to be applied again after this.
    AddBarSprites();
    SetEnabled(enabled);
    SetRightCapVisible(rightCapShown);
}

void Inventory::Update(float dt)
{
    // Renumbered first, because the placing, hovering and flying below all read the slots.
    NumberBarSlots();
    Mouse* mouse = GetEngineServices().mouse;
    const float x = mouse ? static_cast<float>(mouse->GetX()) : 0.0f;
    const float y = mouse ? static_cast<float>(mouse->GetY()) : 0.0f;

    if (dragging && draggedItem) {
        // The held item is centred on the pointer: at (600, 400) its top-left corner is (344,
        // 208).
        draggedItem->SetRect(x - kItemWidth / 2, y - kItemHeight / 2, x + kItemWidth / 2,
                             y + kItemHeight / 2, 0.0f);
    }

    bool skipPlacing = false;
    SlideBar(dt, &skipPlacing);
    if (!skipPlacing) {
        if (barState == BarState::Opening || barState == BarState::Closing) {
            PlaceSlidingItems();
        }
        if (barState == BarState::Open) {
            HoverOpenBar(x, y, dt);
        }
    }
    // A name left over a bar that is sliding away would stay on the screen.
    if (barState != BarState::Open) {
        RemoveTooltip();
        hoveredItem = nullptr;
        previousHoveredItem = nullptr;
    }

    ParticleSystem* particles = GetEngineServices().particleSystem;
    for (const auto& owned : items) {
        InventoryItem* item = owned.get();
        const S state = item->GetState();
        if (state == S::PickedUp && item->GetTrail() != -1 && particles) {
            // Keeps the trail at the middle of the 512 x 384 item as it flies.
            particles->SetEmitterOrigin(item->GetTrail(), item->GetX0() + kItemWidth / 2,
                                        item->GetY0() + kTrailOffsetY);
        }
        if (state != S::PickedUp && state != S::Returning) {
            continue;
        }
        // Set again on each update while an item flies; StepFlight clears it on arrival. SlideBar
        // reads it to know when a bar opened for a flight may close.
        itemFlying = true;
        RouteToCloseUp(item);
        // A closing bar finishes its slide before it opens for the flight. With stayOpen false it
        // sinks again once the item has landed, even if a press had asked a bar still rising to
        // stay open.
        if (barState != BarState::Open && barState != BarState::Closing) {
            barState = BarState::Opening;
            stayOpen = false;
        }
        StepFlight(item, dt);
    }
}

// Moves the bar by one step and changes its state at either end. Opening and closing are tested
// one after the other, not as alternatives, so a bar that turns to closing in the first part
// already sinks in the second.
void Inventory::SlideBar(float dt, bool* skipPlacing)
{
    if (barState == BarState::Opening) {
        if (barOffset < kOpenOffset) {
            barOffset = std::min(barOffset + kOpenSpeed * dt, kOpenOffset);
            PlaceBar();
        }
        if (barOffset >= kOpenOffset) {
            barOffset = kOpenOffset;
            if (stayOpen) {
                // While an item still flies, neither branch is taken: the bar waits at the top in
                // the Opening state, where hovering and taking items are off.
                barState = BarState::Open;
            } else if (!itemFlying) {
                // Opened only for a flight that has ended: it closes in the same frame.
                barState = BarState::Closing;
            }
        }
    }
    if (barState == BarState::Closing) {
        if (barOffset > kClosedOffset) {
            barOffset = std::max(barOffset - kCloseSpeed * dt, kClosedOffset);
            PlaceBar();
        }
        if (barOffset <= kClosedOffset) {
            barOffset = kClosedOffset;
            barState = BarState::Closed;
            if (!enabled) {
                // This drops the bar below the edge and sets the state back to Closing, so a
                // disabled bar comes through here on each update and does not rest in Closed.
                SetEnabled(false);
            } else {
                *skipPlacing = true;
            }
        }
    }
}

void Inventory::PlaceSlidingItems()
{
    // Items keep 35 pixels below the bar's top all the way: at offset 100 the bar's top is 668 and
    // the items' top 703.
    const float top = kItemTopAtOffsetZero - std::min(barOffset, kOpenOffset);
    for (const auto& item : items) {
        if (item->GetState() == S::InBar) {
            const float left = SlotLeft(item->GetBarSlot());
            item->SetRect(left, top, left + kItemWidth, top + kItemHeight, 0.0f);
        }
    }
}

// Places and highlights the items of an open bar and keeps the tooltip in step with the pointer.
// The item hovered in the last update is remembered, so the tip and the tooltip are renewed only
// when the pointer reaches another item.
void Inventory::HoverOpenBar(float x, float y, float dt)
{
    const int32_t hoveredSlot = SlotAt(x, y);
    const float step = kHighlightSpeed * dt;
    hoveredItem = nullptr;
    for (const auto& owned : items) {
        InventoryItem* item = owned.get();
        if (item->GetState() != S::InBar) {
            continue;
        }
        if (hoveredSlot >= 0 && item->GetBarSlot() == hoveredSlot) {
            item->SetHighlight(std::min(item->GetHighlight() + step, 1.0f));
            // Passing through Used back to InBar shows the bar tip again while it is not
            // done; only when the pointer comes to a new item, or the tip would start its fade
            // again every frame and never be seen.
            if (item != previousHoveredItem) {
                item->SetState(S::Used);
                item->SetState(S::InBar);
            }
            item->SetUV(kItemHighlighted);
            hoveredItem = item;
        } else {
            // An item the pointer has left sinks back gradually, though its picture changes at
            // once.
            item->SetHighlight(std::max(item->GetHighlight() - step, 0.0f));
            item->SetUV(kItemInBar);
        }
        const float left = SlotLeft(item->GetBarSlot());
        const float top = kOpenItemTop - kHighlightRise * item->GetHighlight();
        item->SetRect(left, top, left + kItemWidth, top + kItemHeight, 0.0f);
        // The flight down to the slot fades an item, so it is made opaque again here.
        item->SetAlpha(1.0f);
    }

    if (!hoveredItem) {
        RemoveTooltip();
    } else if (hoveredItem != previousHoveredItem) {
        RemoveTooltip();
        if (UICanvas* canvas = host->GetHudCanvas()) {
            const int left =
                static_cast<int>(SlotLeft(hoveredItem->GetBarSlot()) + kTooltipLeft);
            // Added once for each newly hovered item, five pixels inside its slot: slot 1 gives
            // 187 + 130 + 5 = 322. The id is kept so that RemoveTooltip can take the text away.
            tooltip = canvas->AddText(left, kTooltipTop, kTooltipWidth, kTooltipHeight,
                                      hoveredItem->GetDisplayName());
        }
    }
    previousHoveredItem = hoveredItem;
}

void Inventory::RemoveTooltip()
{
    if (tooltip != -1) {
        if (UICanvas* canvas = host->GetHudCanvas()) {
            canvas->RemoveElement(tooltip);
        }
        // Forgotten even when there is no canvas any more, so a later call does not remove an
        // element that is not ours.
        tooltip = -1;
    }
}

// One step of a flight. Each step covers a share of the way left, so the item slows down and would
// not exactly reach its goal; both legs therefore end within a set distance, the horizontal and
// vertical gaps added together.
void Inventory::StepFlight(InventoryItem* item, float dt)
{
    const float x0 = item->GetX0();
    const float y0 = item->GetY0();
    const float width = item->GetX1() - x0;
    const float height = item->GetY1() - y0;
    if (item->IsViaCentre()) {
        if (std::fabs(x0 - kCentreX) + std::fabs(y0 - kCentreY) < kCentreReach) {
            item->SetViaCentre(false);
        } else {
            // With dt 1 an item at x = 656 moves 0.025 x -400 = -10 pixels, to 646.
            const float nx = x0 + dt * kFlightRate * (kCentreX - x0);
            const float ny = y0 + dt * kFlightRate * (kCentreY - y0);
            item->SetRect(nx, ny, nx + width, ny + height, item->GetAngle());
        }
        return;
    }
    // Read anew on each step, so the flight follows its slot when the numbering changes.
    const float target = ArrivedLeft(item->GetBarSlot());
    if (std::fabs(x0 - (target - kItemWidth / 2)) + std::fabs(y0 - kSlotApproachY) <
        kSlotReach) {
        // Only a pick-up counts as a new arrival; a returning item was in the bar before. The test
        // must come before SetState, which wipes out the difference.
        if (item->GetState() == S::PickedUp) {
            OnItemArrived(item);
        }
        item->SetState(S::InBar);
        itemFlying = false;
        item->SetRect(target, kArrivedTop, target + kItemWidth, kArrivedTop + kItemHeight, 0.0f);
        item->StopTrail();
        NumberBarSlots();
        return;
    }
    const float rest = kSlotApproachY - y0;
    // Serves as both opacity and spin rate. It is 1 until 384 pixels remain and 0.5 at y = 391,
    // where 192 remain. Below 583 the rest is negative, so an item dropped low on the screen is
    // clamped to 0 and rises unseen.
    const float k = std::clamp(rest / kItemHeight, 0.0f, 1.0f);
    const float nx = x0 + dt * kFlightRate * (target - (x0 + kItemWidth / 2));
    const float ny = y0 + dt * kFlightRate * rest;
    item->SetRect(nx, ny, nx + width, ny + height, item->GetAngle() + dt * kFlightRate * k);
    item->SetAlpha(k);
}

// Ends the drag whether or not the item could be used, and reports the press as consumed. Only an
// adventure view can take an item; anywhere else it flies back.
int Inventory::DropDraggedItem(float x, float y)
{
    InventoryItem* item = draggedItem;
    Level* level = host->GetCurrentLevel();
    if (item) {
        // The view it was dropped on: using an item may switch to the view's next variant.
        char viewName[Level::kNameSize] = {};
        const bool adventure = level && level->type == LevelType::Adventure;
        if (adventure) {
            CopyString(viewName, level->name);
        }
        if (adventure && host->UseItemOnCurrentView(item, x, y)) {
            if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
                profile->LogItemUsed(item->GetItemId(), viewName);
            }
            item->SetState(S::Used);
            item->SetHighlight(1.0f);
            // Ties the used item to the view, so ShowItemsForScene shows it there and hides it
            // elsewhere.
            item->SetScene(viewName);
        } else {
            item->SetState(S::Returning);
            item->SetHighlight(1.0f);
            // Skips the leg through the top middle, which is for new finds.
            item->SetViaCentre(false);
            host->PlayCommonSound(CommonSound::ItemWrongDrop);
        }
    }
    dragging = false;
    draggedItem = nullptr;
    SetCursor("NORMAL");
    return 1;
}

// True only when a drag began. Works on a fully open bar alone, since items in a moving bar are
// not yet where SlotAt looks for them.
bool Inventory::TakeFromBar(float x, float y)
{
    const int32_t slot = SlotAt(x, y);
    if (barState != BarState::Open || slot < 0) {
        return false;
    }
    for (const auto& owned : items) {
        InventoryItem* item = owned.get();
        if (item->GetState() != S::InBar || item->GetBarSlot() != slot) {
            continue;
        }
        if (!item->HasCloseUp()) {
            item->SetState(S::Dragged);
            item->SetHighlight(1.0f);
            draggedItem = item;
            dragging = true;
            return true;
        }
        // A document opens its close-up and the press goes on to the bar button and the rest.
        OpenCloseUp(item);
    }
    return false;
}

// Tries the lying items in list order and takes the first one with a visible pixel under the
// pointer; a press on a transparent part goes on to the items after it.
bool Inventory::PickUpAt(float x, float y)
{
    for (const auto& owned : items) {
        InventoryItem* item = owned.get();
        if (item->GetState() != S::InScene || !item->IsVisible()) {
            continue;
        }
        if (!(x > item->GetX0() && x < item->GetX1() && y > item->GetY0() && y < item->GetY1())) {
            continue;
        }
        // The distance into the item plus where its part of the picture starts: with u0 = 0.5 and
        // the left edge at 100, a press at x = 150 tests column 50 + 512 = 562.
        const float tx = x - item->GetX0() + item->GetU0() * kPictureWidth;
        const float ty = y - item->GetY0() + item->GetV0() * kPictureHeight;
        // Written as a negation so that a NaN fails too. It has to stand before the casts, because
        // converting a float that does not fit into an integer is undefined.
        if (!(tx >= 0.0f && ty >= 0.0f && tx < kTexelLimit && ty < kTexelLimit)) {
            continue;
        }
        Layer* layer = FindGroupLayer(InventoryItem::kLayerGroup, item->GetItemId());
        if (!layer ||
            layer->GetTexelAlpha(static_cast<int32_t>(tx), static_cast<int32_t>(ty)) <= 0) {
            continue;
        }
        Level* level = host->GetCurrentLevel();
        if (level && level->type == LevelType::Collect) {
            // The lying item is the hidden-object scene's reward: the scene ends instead.
            host->CompleteCurrentScene();
            return true;
        }
        if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
            profile->LogItemFound(item->GetItemId());
        }
        PickUpItem(item);
        return true;
    }
    return false;
}

void Inventory::PickUpItem(InventoryItem* item)
{
    // Nothing is started when the item refuses the new state.
    if (!item || !item->SetState(InventoryItemState::PickedUp)) {
        return;
    }
    item->SetHighlight(0.0f);
    item->SetViaCentre(true);
    item->StartTrail(kTrailEmitterType, kTrailPicture);
    host->PlayCommonSound(CommonSound::ItemCollect);
    // Gives the item its slot now, so the flight has a target; the next Update starts moving it.
    NumberBarSlots();
}

// Offers a press to each use in turn: dropping the held item, taking one from the bar, the bar
// button, an item lying in the scene, and last closing the bar. Returns 1 when the press is used
// up. Releases are ignored, so one press takes an item and the next one drops it.
int Inventory::OnLeftButton(Mouse* mouse, int pressed)
{
    if (!pressed) {
        return 0;
    }
    if (!mouse) {
        mouse = GetEngineServices().mouse;
    }
    // Without any mouse the press counts as one at (0, 0), outside the bar.
    const int px = mouse ? mouse->GetX() : 0;
    const int py = mouse ? mouse->GetY() : 0;
    const float x = static_cast<float>(px);
    const float y = static_cast<float>(py);

    if (dragging) {
        return DropDraggedItem(x, y);
    }
    // Has to come before the button: slot 2 covers 447 to 577 and so the whole button, and an item
    // standing there wins.
    if (TakeFromBar(x, y)) {
        return 1;
    }
    if (px >= kButtonLeft && px <= kButtonRight && py >= kButtonTop && py <= kButtonBottom) {
        if (host->GetTutorialTipState(kBarTip) == kTipShowing) {
            host->ShowTutorialTip(kHideTips);
            host->SetTutorialTipState(kBarTip, kTipDone);
        }
        // A closing bar turns round from where it is, as the offset is not reset.
        if (barState != BarState::Open && enabled) {
            barState = BarState::Opening;
            stayOpen = true;
            return 1;
        }
    }
    if (PickUpAt(x, y)) {
        return 1;
    }
    // A press beside the bar closes it, unless an item is still flying in, and returns 0 so that
    // it also reaches what lies there.
    if (!InBarArea(px, py)) {
        if (barState == BarState::Open && !itemFlying) {
            barState = BarState::Closing;
        }
        return 0;
    }
    // An open bar swallows presses on its empty parts; a closed one lets them through to the
    // scene.
    return barState == BarState::Open ? 1 : 0;
}

void Inventory::OnMouseMove(Mouse* mouse, int /*dx*/, int /*dy*/)
{
    if (dragging) {
        // The held item is drawn at the pointer in place of the cursor, until DropDraggedItem
        // brings the normal one back.
        SetCursor("HIDDEN");
        return;
    }
    if (!mouse) {
        mouse = GetEngineServices().mouse;
    }
    if (mouse && InBarArea(mouse->GetX(), mouse->GetY()) && barState == BarState::Open &&
        enabled) {
        SetCursor("NORMAL");
    }
}

int Inventory::OnRightButton(Mouse* /*mouse*/, int /*pressed*/)
{
    // Not consumed, even during a drag, which simply goes on.
    return 0;
}
