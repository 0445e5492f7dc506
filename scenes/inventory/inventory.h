// The bar along the bottom of the screen and the owner of every inventory item: it shows the
// items lying in the current scene, lets the player pick them up (they fly into the bar),
// slides open and closed, names the item under the pointer, lets the player drop an item on
// a view and opens the close-ups of document items. Some items change the world on arrival.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/chapter_host.h"
#include "scenes/inventory/inventory_item.h"

class Layer;
class Mouse;

enum class BarState : int32_t {
    Closed = 0,
    Opening = 1,
    Open = 2,
    Closing = 4,
};

// A point on the screen, in the 1024 x 768 the game lays out.
struct BarPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class Inventory {
public:
    static constexpr const char* kLayerGroup = "INVENTORY";
    static constexpr const char* kLayerName = "AdventureUILayer";
    static constexpr const char* kBarPicture = "./data/gfx/Inventory/Inventory.png";
    static constexpr int32_t kLayerDepth = 1900;
    static constexpr const char* kTrailPicture = "./data/gfx/Particles/Star_Yellow.png";
    static constexpr int32_t kTrailEmitterType = 3;
    // How far the sliding bar is raised.
    static constexpr float kClosedOffset = 40.0f;
    static constexpr float kOpenOffset = 128.0f;

    // Where a press opens the bar: the middle of its button.
    static BarPoint ButtonPoint();
    // Where a press takes up the item of a slot of the open bar: the slot's middle, above the
    // button (which lies under the middle slot).
    static BarPoint SlotPoint(int32_t slot);

    // Null uses a host that does nothing. The host outlives the inventory.
    explicit Inventory(ChapterHost* host = nullptr);
    // Takes the items' pictures and trails and the bar's layer with it.
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    void LoadAllItems();
    // Null, and nothing kept, when the file cannot be read.
    static std::unique_ptr<InventoryItem> LoadItem(const char* path, InventoryItemState state);
    InventoryItem* FindItem(const char* itemId);
    // Every item back to Loaded, at each chapter start and on the return to the menu.
    void ResetItems();
    void ShowItemsForScene(const char* scene);
    void RenameScene(const char* oldName, const char* newName);
    void NumberBarSlots();
    // Straight into the bar without a flight, as when the saved progress is replayed.
    void PutItemInBar(InventoryItem* item);
    void OnItemArrived(InventoryItem* item);
    // An item lying in the scene starts its flight to the bar with its trail and sound, as a
    // click on it does; nothing for an item that is not lying in the scene.
    void PickUpItem(InventoryItem* item);
    static void SetBarLayerVisible(bool visible);
    void SetEnabled(bool value);
    void SetRightCapVisible(bool visible);
    // After a display-mode change.
    void RebuildBar();
    bool IsItemFlying() const { return itemFlying; }

    void Update(float dt);
    void OnMouseMove(Mouse* mouse, int dx, int dy);
    // 1 when the press was the bar's.
    int OnLeftButton(Mouse* mouse, int pressed);
    // The bar has no use for the right button: 0 always.
    int OnRightButton(Mouse* mouse, int pressed);

    int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
    InventoryItem* GetItem(int32_t index) const;
    BarState GetBarState() const { return barState; }
    float GetBarOffset() const { return barOffset; }
    bool IsStayOpen() const { return stayOpen; }
    bool IsEnabled() const { return enabled; }
    bool IsDragging() const { return dragging; }
    InventoryItem* GetDraggedItem() const { return draggedItem; }
    InventoryItem* GetHoveredItem() const { return hoveredItem; }
    int32_t GetBarSlotCount() const { return barSlotCount; }
    int32_t GetTooltip() const { return tooltip; }
    int32_t GetLeftCap() const { return leftCap; }
    int32_t GetRightCap() const { return rightCap; }
    int32_t GetBar() const { return bar; }

private:
    void AddBarSprites();
    void PlaceBar();
    void SlideBar(float dt, bool* skipPlacing);
    void PlaceSlidingItems();
    void HoverOpenBar(float x, float y, float dt);
    void RemoveTooltip();
    void StepFlight(InventoryItem* item, float dt);
    void RouteToCloseUp(const InventoryItem* item);
    void OpenCloseUp(const InventoryItem* item);
    int DropDraggedItem(float x, float y);
    // True when an item was taken to be dragged.
    bool TakeFromBar(float x, float y);
    bool PickUpAt(float x, float y);

    ChapterHost* host = nullptr;
    BarState barState = BarState::Closed;
    // In load order; the bar's slots follow it.
    std::vector<std::unique_ptr<InventoryItem>> items;
    int32_t leftCap = -1;
    int32_t rightCap = -1;
    int32_t bar = -1;
    float barOffset = kClosedOffset;
    // Opened with the bar button: it stays open until a click elsewhere.
    bool stayOpen = false;
    bool itemFlying = false;
    int32_t barSlotCount = 0;
    bool dragging = false;
    InventoryItem* draggedItem = nullptr;
    bool enabled = true;
    // Follows the HINT button over it; a rebuilt bar keeps it.
    bool rightCapShown = true;
    // The hovered item's name on the heads-up display's canvas, -1 when none.
    int32_t tooltip = -1;
    InventoryItem* hoveredItem = nullptr;
    InventoryItem* previousHoveredItem = nullptr;
};
