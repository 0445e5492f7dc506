// One thing the player can find, carry and use. Read from its item file at start-up and kept
// for the whole run; every change of where it is goes through SetState. Once placed anywhere
// it shows on a layer of its own ("INVENTORY_ITEM", named by the item id) with one sprite cut
// from its four-view picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/inventory/item_file.h"
#include "scenes/inventory/item_quadrants.h"

class ChapterHost;
class Layer;

enum class InventoryItemState : int32_t {
    Empty = 0,      // no data
    Loaded = 1,     // read from its file, not in the world
    InScene = 2,    // lying in a scene
    PickedUp = 3,   // flying from the scene to the bar
    InBar = 4,
    Dragged = 5,    // held by the cursor
    Used = 6,       // used on a scene, gone from view
    Returning = 7,  // dropped where it does not fit, flying back to the bar
};

class InventoryItem {
public:
    static constexpr size_t kTextSize = ItemFile::kTextSize;
    static constexpr const char* kLayerGroup = "INVENTORY_ITEM";
    static constexpr int32_t kLayerDepth = 2000;
    static constexpr int32_t kTrailDepth = 1900;
    // Where a hidden or new sprite waits, off the screen.
    static constexpr float kParkedNear = -1000.0f;
    static constexpr float kParkedFar = -1010.0f;
    // The tip that explains the bar, shown when an item first reaches it.
    static constexpr int kBarTutorialTip = 2;

    InventoryItem() = default;
    ~InventoryItem() = default;
    InventoryItem(const InventoryItem&) = delete;
    InventoryItem& operator=(const InventoryItem&) = delete;

    // Only into an Empty item: false, with nothing changed, when the item is not Empty, the
    // file cannot be read or it names no item id. A file that cannot be read, names no id
    // or no picture, or a picture file that is not there, is told on standard error.
    bool Load(const char* path);
    // False, with nothing changed, for a value outside the states and for PickedUp from any
    // state but InScene.
    bool SetState(InventoryItemState state);
    // Makes the picture layer and its parked sprite; false for an Empty item, when the layer
    // exists already or the picture cannot be loaded (told on standard error, once an item).
    bool LoadPicture();
    // Stored; a visible item's sprite moves there at once with the stored texture rectangle
    // (and is opaque again, so set an alpha afterwards).
    void SetRect(float x0, float y0, float x1, float y1, float angle);
    // Stored; reaches the sprite at the next SetRect or Show.
    void SetUV(const ItemQuadrant& quadrant);
    void SetAlpha(float alpha);
    void Show();
    // Parks the sprite; the stored rectangle stays.
    void Hide();
    void SetScene(const char* name);
    bool HasCloseUp() const { return hasCloseUp; }
    // Only without a trail: a particle emitter of the type behind the item.
    void StartTrail(int32_t emitterType, const char* texturePath);
    int32_t GetTrail() const { return trail; }
    // The trail spawns no more and goes once its particles have died.
    void StopTrail();

    // Who shows the tutorial tips; null (the default) shows none.
    static void SetTutorialTips(ChapterHost* tips);

    InventoryItemState GetState() const { return state; }
    bool IsVisible() const { return visible; }
    const char* GetDisplayName() const { return displayName; }
    const char* GetItemId() const { return itemId; }
    const char* GetPictureFile() const { return pictureFile; }
    const char* GetCloseUpScene() const { return closeUpScene; }
    const char* GetScene() const { return scene; }
    // 0 while the item has no sprite.
    int32_t GetSprite() const { return sprite; }
    // True while the item's picture layer is its own and holds its sprite.
    bool HasPicture() const { return ownsLayer; }
    float GetX0() const { return x0; }
    float GetY0() const { return y0; }
    float GetX1() const { return x1; }
    float GetY1() const { return y1; }
    float GetU0() const { return u0; }
    float GetV0() const { return v0; }
    float GetU1() const { return u1; }
    float GetV1() const { return v1; }
    float GetAngle() const { return angle; }
    float GetAlpha() const { return alpha; }

    // Kept for the inventory bar.
    int32_t GetBarSlot() const { return barSlot; }
    void SetBarSlot(int32_t slot) { barSlot = slot; }
    float GetHighlight() const { return highlight; }
    void SetHighlight(float value) { highlight = value; }
    bool IsViaCentre() const { return viaCentre; }
    void SetViaCentre(bool value) { viaCentre = value; }

private:
    // The item's own picture layer, or null.
    Layer* OwnLayer() const;
    void RemovePicture();
    // LoadPicture when the item is Loaded, for the states that show it.
    void PictureIfLoaded();
    void ShowInBarTutorial();

    InventoryItemState state = InventoryItemState::Empty;
    bool visible = false;
    bool hasCloseUp = false;
    char displayName[kTextSize] = {};
    char itemId[kTextSize] = {};
    char pictureFile[kTextSize] = {};
    char closeUpScene[kTextSize] = {};
    char scene[kTextSize] = {};
    int32_t sprite = 0;
    float x0 = kParkedNear;
    float x1 = kParkedFar;
    float y0 = kParkedNear;
    float y1 = kParkedFar;
    float u0 = 0.0f;
    float u1 = 1.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    int32_t barSlot = -1;
    float highlight = 0.0f;
    bool viaCentre = false;
    int32_t trail = -1;
    // Items with the same id would share one layer name: only the item that made the layer
    // moves its sprite or removes it.
    bool ownsLayer = false;
};

// The inventory holds at most this many items.
inline constexpr size_t kMaxInventoryItems = 99;

// Every item file of the folder, in name order, each read into a new item (Loaded); files that
// cannot be read add no item, and files beyond maxItems read items are ignored.
std::vector<std::unique_ptr<InventoryItem>> LoadInventoryItems(
    const char* folder = kInventoryFolder, size_t maxItems = kMaxInventoryItems);
