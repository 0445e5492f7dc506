// The base of everything the level manager can make current: scenes, the box game,
// the mini-games and the puzzles. The manager owns levels and reaches them only through this.
#pragma once

#include <cstddef>

#include "scenes/level_type.h"

class InventoryItem;
class Mouse;
class UICanvas;

class Level {
public:
    static constexpr size_t kNameSize = 256;
    // A level code is twelve characters; GetLevelCode writes them with their terminator.
    static constexpr size_t kLevelCodeSize = 13;

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    virtual ~Level() = default;
    virtual int Update(float dt) = 0;
    virtual UICanvas* GetCanvas() { return nullptr; }
    virtual void OnMouseMove(Mouse* /*mouse*/, int /*dx*/, int /*dy*/) {}
    virtual void OnLeftButton(Mouse* /*mouse*/, int /*pressed*/) {}
    virtual void OnRightButton(Mouse* /*mouse*/, int /*pressed*/) {}
    virtual void OnMiddleButton(Mouse* /*mouse*/, int /*pressed*/) {}
    virtual void OnKey(int /*scanCode*/, int /*pressed*/) {}
    virtual void ApplyLevelCode(const char* /*code*/) {}
    // code holds at least kLevelCodeSize characters; levels without a code leave it as it was.
    virtual void GetLevelCode(char* /*code*/) {}
    virtual void OnEnter() {}
    // Also called once right after construction, on a level that was never entered.
    virtual void OnLeave() {}
    virtual void SetType(int levelType);
    // Null changes nothing; a longer name is cut at 255 characters.
    virtual void SetBackScene(const char* sceneName);
    virtual void OpenPauseMenu() {}
    virtual void RequestHint() {}
    // True while the level shows something modal (a dialog, a first-entry movie): until it
    // closes, the bar takes no input and the display's own buttons do nothing; the dialog's
    // own buttons still work.
    virtual bool IsModal() const { return false; }

    // What the chapter asks of its adventure views; every other kind does nothing.
    // Every link that leads to oldName leads to newName from now on.
    virtual void RetargetLinks(const char* /*oldName*/, const char* /*newName*/) {}
    // The first link leads to backScene, so that a close-up leads back.
    virtual void SetBackLink(const char* /*backScene*/) {}
    virtual void SetOverlayState(int /*state*/) {}
    // The item dropped at (x, y): true when the view used it.
    virtual bool UseItem(InventoryItem* /*item*/, float /*x*/, float /*y*/) { return false; }
    // The entrance to sceneName becomes active.
    virtual void ActivateEntrance(const char* /*sceneName*/) {}
    // The entrance to the finished scene sceneName goes for good.
    virtual void RetireEntrance(const char* /*sceneName*/) {}
    // The view's indicator sparkles go.
    virtual void HideIndicators() {}
    // The hidden-object scene's reward, lying where the bar would take it, was clicked: the
    // scene ends.
    virtual void OnRewardClicked() {}

    void SetCompleted() { completed = true; }

    // The "Quit to Main Menu" button of the pause menus: the game's way back to the menu;
    // nothing without a game.
    static void OnQuitToMainMenuButton();

    LevelType type{};
    bool completed = false;
    char name[kNameSize] = {};
    char backScene[kNameSize] = {};

protected:
    // For the constructors: a longer name is cut at 255 characters.
    void SetName(const char* levelName);
};
