// What the level manager and the inventory bar ask of an adventure view beyond the Level
// interface. An adventure view class derives from both Level and AdventureViewHooks; the level
// manager reaches these only on levels of type Adventure that do, and does nothing elsewhere.
#pragma once

class InventoryItem;

class AdventureViewHooks {
public:
    virtual ~AdventureViewHooks() = default;
    // Every link hotspot that leads to oldName leads to newName from now on.
    virtual void RetargetLinks(const char* oldName, const char* newName) = 0;
    // The first link hotspot leads to backScene, so that a close-up leads back.
    virtual void SetBackLink(const char* backScene) = 0;
    virtual void SetOverlayState(int state) = 0;
    // The item dropped at (x, y): true when the view used it.
    virtual bool UseItem(InventoryItem* /*item*/, float /*x*/, float /*y*/) { return false; }
    // The entrance to sceneName becomes active.
    virtual void ActivateEntrance(const char* /*sceneName*/) {}
    // The view's indicator sparkles go.
    virtual void HideIndicators() {}
};

// The hooks of a level, or null when it is no adventure view or does not offer them.
class Level;
AdventureViewHooks* AdventureHooksOf(Level* level);
