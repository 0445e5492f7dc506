/*
 * Carries one inventory item from its parsed file through its states, keeping its picture layer,
 * stored rectangle and particle trail in step with them. Load fills an Empty item with text only;
 * the layer is made when a state that shows the item is first entered from Loaded, and goes when
 * the item returns to Loaded or Empty. Position, texture rectangle and alpha are stored in the
 * item and pushed to its sprite, so they survive while it is hidden or has no layer.
 * LoadInventoryItems builds the whole list from a folder, refusing repeated ids because the id
 * also names the layer. All items share one pointer for tutorial tips.
 */
#include "scenes/inventory/inventory_item.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/data_report.h"
#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "scenes/chapter_host.h"

namespace {

// Used items wait off the screen, out of the way of the parked ones.
constexpr float kUsedNear = -1000.0f;
constexpr float kUsedFar = -900.0f;
// The trail starts behind the item's visible icon, near the top left of its quadrant.
constexpr float kTrailOffsetX = 256.0f;
constexpr float kTrailOffsetY = 250.0f;
constexpr float kTrailArea = 30.0f;
constexpr int kTipDone = 2;
constexpr int kTipShowing = 1;

// Shared by all items and not owned, so the object must outlive its use here or be replaced with
// null first.
ChapterHost* tutorialTips = nullptr;

}  // namespace

void InventoryItem::SetTutorialTips(ChapterHost* tips)
{
    tutorialTips = tips;
}

bool InventoryItem::Load(const char* path)
{
    if (state != InventoryItemState::Empty || !path) {
        return false;
    }
    // The file is parsed into a local, so a refusal below leaves the item untouched and still
    // Empty.
    ItemFile file;
    if (!ReadItemFile(path, &file)) {
        ReportBadData(path, "cannot be read");
        return false;
    }
    // A cut word is only reported: loading goes on with the shortened text.
    if (file.tokenCut) {
        ReportBadData(path, LongWordProblem("a word", ItemFile::kTextSize - 1, "is cut"));
    }
    // Unlike the file format's plain reading, an item without an id is refused: an empty id
    // would match every record whose item field is empty (the scene files' placements, the
    // saved progress), so a broken file would turn up in scenes that place no item.
    if (file.itemId[0] == '\0') {
        ReportBadData(path, file.displayName[0] == '\0' ? "empty" : "damaged: it names no item id");
        return false;
    }
    CopyString(displayName, file.displayName);
    CopyString(itemId, file.itemId);
    CopyString(pictureFile, file.pictureFile);
    CopyString(closeUpScene, file.closeUpScene);
    hasCloseUp = closeUpScene[0] != '\0';
    scene[0] = '\0';
    state = InventoryItemState::Loaded;
    // A picture that is named but does not show is told by the renderer when it is placed.
    if (pictureFile[0] == '\0') {
        ReportBadData(path, "damaged: it names no picture");
    }
    return true;
}

bool InventoryItem::LoadPicture()
{
    if (state == InventoryItemState::Empty) {
        return false;
    }
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return false;
    }
    // A picture that does not show is told by the renderer.
    if (renderer->AddLayer(kLayerGroup, itemId, pictureFile) != 0) {
        return false;
    }
    Layer* layer = renderer->FindLayer(kLayerGroup, itemId);
    const int32_t id = layer ? layer->AddSprite(kParkedNear, kParkedNear, kParkedFar, kParkedFar,
                                                kItemInScene.u0, kItemInScene.v0,
                                                kItemInScene.u1, kItemInScene.v1, 0.0f)
                             : -1;
    // Here the layer was made by this call, so it is taken down again; otherwise a later attempt
    // would find the name in use.
    if (id < 0) {
        renderer->RemoveLayer(kLayerGroup, itemId);
        return false;
    }
    renderer->SetLayerDepth(kLayerGroup, itemId, kLayerDepth);
    sprite = id;
    ownsLayer = true;
    return true;
}

Layer* InventoryItem::OwnLayer() const
{
    // Looked up by name on each use instead of keeping a pointer, so a layer that is no longer
    // there gives null and the callers skip the sprite.
    return ownsLayer ? FindGroupLayer(kLayerGroup, itemId) : nullptr;
}

void InventoryItem::RemovePicture()
{
    if (ownsLayer) {
        if (Renderer* renderer = GetEngineServices().renderer) {
            renderer->RemoveLayer(kLayerGroup, itemId);
        }
        ownsLayer = false;
    }
    sprite = 0;
}

void InventoryItem::PictureIfLoaded()
{
    // Items in other states had their attempt on leaving Loaded. One whose picture failed then
    // changes state without a sprite and is not tried again until it has been back to Loaded.
    if (state == InventoryItemState::Loaded) {
        LoadPicture();
    }
}

void InventoryItem::ShowInBarTutorial()
{
    // The tip comes up at each arrival until its state is 2, so a state of 1 does not stop it from
    // being shown again.
    if (tutorialTips && tutorialTips->GetTutorialTipState(kBarTutorialTip) != kTipDone) {
        tutorialTips->ShowTutorialTip(kBarTutorialTip);
        tutorialTips->SetTutorialTipState(kBarTutorialTip, kTipShowing);
    }
}

bool InventoryItem::SetState(InventoryItemState newState)
{
    switch (newState) {
    case InventoryItemState::Empty:
        // A trail left running would spawn on at a fixed point into the next chapter.
        StopTrail();
        // Must run before itemId is cleared below, since the layer is removed by that id.
        RemovePicture();
        state = InventoryItemState::Empty;
        displayName[0] = '\0';
        itemId[0] = '\0';
        pictureFile[0] = '\0';
        closeUpScene[0] = '\0';
        hasCloseUp = false;
        scene[0] = '\0';
        return true;
    case InventoryItemState::Loaded:
        StopTrail();
        RemovePicture();
        scene[0] = '\0';
        state = InventoryItemState::Loaded;
        return true;
    case InventoryItemState::InScene:
        // Here and in the cases below this comes before the state changes, because it loads only
        // while the state is still Loaded.
        PictureIfLoaded();
        SetUV(kItemInScene);
        SetAlpha(1.0f);
        state = InventoryItemState::InScene;
        return true;
    case InventoryItemState::PickedUp:
        if (state != InventoryItemState::InScene) {
            return false;
        }
        // The scene name is kept during the flight and cleared on reaching InBar.
        state = InventoryItemState::PickedUp;
        return true;
    case InventoryItemState::InBar:
        PictureIfLoaded();
        scene[0] = '\0';
        SetUV(kItemInBar);
        SetAlpha(1.0f);
        state = InventoryItemState::InBar;
        // The bar only ever moves its items, so an item put straight into it must be on screen.
        visible = true;
        ShowInBarTutorial();
        return true;
    case InventoryItemState::Dragged:
        PictureIfLoaded();
        scene[0] = '\0';
        SetUV(kItemHeld);
        SetAlpha(1.0f);
        state = InventoryItemState::Dragged;
        visible = true;
        return true;
    case InventoryItemState::Used:
        PictureIfLoaded();
        SetUV(kItemHighlighted);
        // Moves the sprite only if the item is visible; a hidden one is already parked and just
        // stores the rectangle.
        SetRect(kUsedNear, kUsedNear, kUsedFar, kUsedFar, 0.0f);
        SetAlpha(1.0f);
        state = InventoryItemState::Used;
        return true;
    case InventoryItemState::Returning:
        PictureIfLoaded();
        scene[0] = '\0';
        SetUV(kItemHeld);
        SetAlpha(1.0f);
        state = InventoryItemState::Returning;
        visible = true;
        return true;
    }
    // Reached only by a value outside the enumeration, as every case returns.
    return false;
}

void InventoryItem::SetRect(float left, float top, float right, float bottom, float rotation)
{
    x0 = left;
    y0 = top;
    x1 = right;
    y1 = bottom;
    angle = rotation;
    // A hidden item only stores the new rectangle, which a later Show then uses.
    if (visible) {
        Show();
    }
}

void InventoryItem::SetUV(const ItemQuadrant& quadrant)
{
    u0 = quadrant.u0;
    v0 = quadrant.v0;
    u1 = quadrant.u1;
    v1 = quadrant.v1;
}

void InventoryItem::SetAlpha(float value)
{
    alpha = value;
    if (Layer* layer = OwnLayer()) {
        layer->SetSpriteAlpha(sprite, alpha);
    }
}

void InventoryItem::Show()
{
    visible = true;
    if (Layer* layer = OwnLayer()) {
        layer->SetSprite(sprite, x0, y0, x1, y1, u0, v0, u1, v1, angle);
    }
}

void InventoryItem::Hide()
{
    visible = false;
    if (Layer* layer = OwnLayer()) {
        // Parks the sprite without touching x0 to y1, so Show brings it back to where it was.
        layer->SetSprite(sprite, kParkedNear, kParkedNear, kParkedFar, kParkedFar, u0, v0, u1, v1,
                         angle);
    }
}

void InventoryItem::SetScene(const char* name)
{
    CopyString(scene, name);
}

void InventoryItem::StartTrail(int32_t emitterType, const char* texturePath)
{
    ParticleSystem* particles = GetEngineServices().particleSystem;
    if (trail != -1 || !particles) {
        return;
    }
    const int32_t id = particles->CreateEmitter(emitterType);
    if (id < 0) {
        return;
    }
    particles->SetEmitterTextureAndDepth(id, texturePath, kTrailDepth);
    // Taken once from the current rectangle, so the item must be placed first: with its corner at
    // (100, 50) the trail starts at (356, 300). Later SetRect calls do not move it.
    particles->SetEmitterOrigin(id, x0 + kTrailOffsetX, y0 + kTrailOffsetY);
    particles->SetEmitterArea(id, kTrailArea, kTrailArea);
    particles->SetEmitterVisible(id, true);
    trail = id;
}

void InventoryItem::StopTrail()
{
    if (trail == -1) {
        return;
    }
    if (ParticleSystem* particles = GetEngineServices().particleSystem) {
        particles->StopEmitter(trail, false);
    }
    // Forgotten even without a particle system, so StartTrail can make a new emitter.
    trail = -1;
}

std::vector<std::unique_ptr<InventoryItem>> LoadInventoryItems(const char* folder,
                                                               size_t maxItems)
{
    std::vector<std::unique_ptr<InventoryItem>> items;
    // Runs parallel to items: entry i is the path items[i] came from, used to name the earlier
    // file in the duplicate report.
    std::vector<std::string> itemFiles;
    if (!folder) {
        return items;
    }
    for (const std::string& path : ListItemFiles(folder)) {
        // Counts items kept, not files read: with a limit of 99, three refused files still leave
        // room for 99 good ones.
        if (items.size() >= maxItems) {
            break;
        }
        auto item = std::make_unique<InventoryItem>();
        if (!item->Load(path.c_str())) {
            continue;
        }
        // Every look-up by id finds the first, so the second could never be found or used.
        const auto first = std::find_if(items.begin(), items.end(), [&](const auto& held) {
            // The comparison is case-sensitive, so ids differing only in case both stay.
            return std::strcmp(held->GetItemId(), item->GetItemId()) == 0;
        });
        if (first != items.end()) {
            ReportBadData(path, std::string("names the item id ") + item->GetItemId() + ", as " +
                                    itemFiles[static_cast<size_t>(first - items.begin())] +
                                    " does; it is left out");
            continue;
        }
        if (item->SetState(InventoryItemState::Loaded)) {
            items.push_back(std::move(item));
            // Pushed together with the item; if only one list grew, the index taken from first
            // would name the wrong file.
            itemFiles.push_back(path);
        }
    }
    return items;
}
