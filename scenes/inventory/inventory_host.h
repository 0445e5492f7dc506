// What the inventory bar asks of the rest of a chapter: the current level, level changes,
// the adventure views' item use and entrances, the hidden-object scene's end, the common
// sounds, the tutorial tips and the heads-up display's canvas. The level manager provides it;
// NullInventoryHost stands in where there is none, and every rule that needs it does nothing.
#pragma once

#include "scenes/common_sound.h"
#include "scenes/inventory/inventory_item.h"

class Level;
class UICanvas;

class InventoryHost : public InventoryTutorialTips {
public:
    // The current level, or null.
    virtual Level* GetCurrentLevel() = 0;
    // Goes to a level with a fade; the level manager ignores it while a fade runs.
    virtual void GoToLevelWithFade(const char* levelName, const char* backScene) = 0;
    // Every level of that name leads back to backScene.
    virtual void SetLevelBackScene(const char* backScene, const char* levelName) = 0;
    // The item dropped at (x, y) on the current adventure view: true when the view used it;
    // false when it did not, or the current level is no adventure view.
    virtual bool UseItemOnCurrentView(InventoryItem* item, float x, float y) = 0;
    // On the adventure view of that name, when it is loaded: the entrance to the scene
    // becomes active.
    virtual void ActivateEntrance(const char* viewName, const char* sceneName) = 0;
    // On the adventure view of that name, when it is loaded: its indicator sparkles go.
    virtual void HideIndicators(const char* viewName) = 0;
    // The current hidden-object scene ends, as when its reward is clicked.
    virtual void CompleteCurrentScene() = 0;
    virtual void PlayCommonSound(CommonSound sound) = 0;
    // The heads-up display's canvas, or null while (or once) there is none.
    virtual UICanvas* GetHudCanvas() = 0;
};

class NullInventoryHost final : public InventoryHost {
public:
    int GetTutorialTipState(int /*tip*/) override { return 0; }
    void ShowTutorialTip(int /*tip*/) override {}
    void SetTutorialTipState(int /*tip*/, int /*state*/) override {}
    Level* GetCurrentLevel() override { return nullptr; }
    void GoToLevelWithFade(const char* /*levelName*/, const char* /*backScene*/) override {}
    void SetLevelBackScene(const char* /*backScene*/, const char* /*levelName*/) override {}
    bool UseItemOnCurrentView(InventoryItem* /*item*/, float /*x*/, float /*y*/) override
    {
        return false;
    }
    void ActivateEntrance(const char* /*viewName*/, const char* /*sceneName*/) override {}
    void HideIndicators(const char* /*viewName*/) override {}
    void CompleteCurrentScene() override {}
    void PlayCommonSound(CommonSound /*sound*/) override {}
    UICanvas* GetHudCanvas() override { return nullptr; }
};
