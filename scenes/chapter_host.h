// What a level, a puzzle, the inventory bar and the heads-up display ask of the chapter they
// live in: its levels and the way from one to another, the changes a level makes to the others,
// the common sounds, the tutorial tips, and the display and the bar it holds. The level manager
// is the chapter; NullChapterHost stands in where there is none, and everything asked of it
// does nothing or gives its failure value.
#pragma once

#include <cstdint>

#include "scenes/common_sound.h"

class GameHud;
class Inventory;
class InventoryItem;
class Level;
class UICanvas;

enum class TransitionMode : int32_t {
    Immediate = 1,
    Fade = 2,
};

class ChapterHost {
public:
    virtual ~ChapterHost() = default;

    // The current level, or null.
    virtual Level* GetCurrentLevel() = 0;
    // The first level of that exact name, or null.
    virtual Level* FindLevel(const char* name) = 0;
    // Ignored while a fade runs; a null back scene is the empty text.
    virtual void GoToLevel(const char* levelName, const char* backScene, TransitionMode mode) = 0;
    // Every level of that name leads back to backScene.
    virtual void SetLevelBackScene(const char* backScene, const char* levelName) = 0;

    // Every link of the adventure views that leads to oldName leads to newName from now on.
    virtual void RetargetLinks(const char* oldName, const char* newName) = 0;
    virtual void SetOverlayState(int state) = 0;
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
    // Tutorial tips 1..4; 0 hides the shown tip. States: 0 unseen, 1 showing, 2 done.
    virtual int GetTutorialTipState(int tip) = 0;
    virtual void ShowTutorialTip(int tip) = 0;
    virtual void SetTutorialTipState(int tip, int state) = 0;

    // Each null while (or once) there is none.
    virtual GameHud* GetHud() = 0;
    virtual UICanvas* GetHudCanvas() = 0;
    virtual Inventory* GetInventory() = 0;
};

// The bar made without a chapter asks this one; tests derive their recording chapters from it.
class NullChapterHost : public ChapterHost {
public:
    Level* GetCurrentLevel() override { return nullptr; }
    Level* FindLevel(const char* /*name*/) override { return nullptr; }
    void GoToLevel(const char* /*levelName*/, const char* /*backScene*/,
                   TransitionMode /*mode*/) override
    {
    }
    void SetLevelBackScene(const char* /*backScene*/, const char* /*levelName*/) override {}
    void RetargetLinks(const char* /*oldName*/, const char* /*newName*/) override {}
    void SetOverlayState(int /*state*/) override {}
    bool UseItemOnCurrentView(InventoryItem* /*item*/, float /*x*/, float /*y*/) override
    {
        return false;
    }
    void ActivateEntrance(const char* /*viewName*/, const char* /*sceneName*/) override {}
    void HideIndicators(const char* /*viewName*/) override {}
    void CompleteCurrentScene() override {}
    void PlayCommonSound(CommonSound /*sound*/) override {}
    int GetTutorialTipState(int /*tip*/) override { return 0; }
    void ShowTutorialTip(int /*tip*/) override {}
    void SetTutorialTipState(int /*tip*/, int /*state*/) override {}
    GameHud* GetHud() override { return nullptr; }
    UICanvas* GetHudCanvas() override { return nullptr; }
    Inventory* GetInventory() override { return nullptr; }
};
