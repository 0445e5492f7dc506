// The canvas of a mini-game that is a chapter of its own, with its MENU and HINT buttons and
// its three dialogs: the solved window with the well-done animation and sound, the pause menu
// and the skip offer. Closing the solved window or accepting the skip completes the level.
#pragma once

#include <cstdint>

#include "engine/ui/ui_button_callback.h"
#include "scenes/current_level.h"
#include "scenes/scene_window.h"
#include "scenes/welldone_flourish.h"

class Level;
class SpriteAnimation;
class UICanvas;

class CanvasDialogs {
public:
    static constexpr const char* kCanvasName = "LevelCollectCanvas";
    static constexpr const char* kUIPicture = "./data/gfx/Common/UI/LevelUI.png";
    static constexpr const char* kFontPicture = "./data/gfx/Common/Fonts/ClueFont.png";
    static constexpr int kBaseDepth = 1500;
    static constexpr const char* kWellLayer = "WelldoneAnimationLayer1";
    static constexpr const char* kDoneLayer = "WelldoneAnimationLayer2";
    static constexpr const char* kWellPicture = "./data/gfx/Anim/Well.png";
    static constexpr const char* kDonePicture = "./data/gfx/Anim/Done.png";
    static constexpr const char* kWelldoneSound = ::kWelldoneSound;
    static constexpr int kWelldoneDepth = 2500;

    // The owner's button actions; each finds the current level and checks its class.
    struct Actions {
        UIButtonCallback menu = nullptr;
        UIButtonCallback hint = nullptr;
        UIButtonCallback resume = nullptr;
        UIButtonCallback skipYes = nullptr;
        UIButtonCallback skipNo = nullptr;
        UIButtonCallback solvedClose = nullptr;
    };

    // The owner outlives this; its name is the canvas's group.
    CanvasDialogs(Level* owner, const Actions& actions);
    ~CanvasDialogs();
    CanvasDialogs(const CanvasDialogs&) = delete;
    CanvasDialogs& operator=(const CanvasDialogs&) = delete;

    // Builds the canvas in the owner's group; a second call changes nothing.
    void CreateCanvas();
    void AddMenuAndHintButtons();

    // The canvas's update and the well-done animations while both exist.
    void Update(float dt);

    // Each opens nothing while a dialog window is open or without a canvas.
    void ShowSolved(const char* message);
    void ShowPauseMenu();
    void ShowSkipOffer();
    // Removes the solved window and completes the owner; the animations play on.
    void CloseSolved();
    void ClosePauseMenu();
    void CloseSkipOffer();
    // The skip offer's Yes: closes it and completes the owner without the solved window.
    void AcceptSkip();

    UICanvas* GetCanvas() const { return canvas; }
    bool IsDialogOpen() const { return dialog.IsOpen(); }
    int32_t GetWindowId() const { return dialog.window; }
    int32_t GetFirstButtonId() const { return dialog.button; }
    int32_t GetTextId() const { return dialog.text; }
    int32_t GetMenuButtonId() const { return menuButtonId; }
    int32_t GetHintButtonId() const { return hintButtonId; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    const SpriteAnimation* GetWellAnimation() const { return wellAnimation; }
    const SpriteAnimation* GetDoneAnimation() const { return doneAnimation; }

private:
    Level* owner = nullptr;
    Actions actions;
    UICanvas* canvas = nullptr;
    int32_t menuButtonId = 0;
    int32_t hintButtonId = 0;
    SceneWindowIds dialog;
    SpriteAnimation* wellAnimation = nullptr;
    SpriteAnimation* doneAnimation = nullptr;
    int32_t welldoneSound = 0;
};

// The button actions of a game of class T that keeps its CanvasDialogs in a member `dialogs`
// and befriends this: each acts on the current level when it runs, and only while that is a T.
template <class T>
class CanvasDialogButtons {
public:
    static CanvasDialogs::Actions Actions()
    {
        CanvasDialogs::Actions actions;
        actions.menu = OnMenuButton;
        actions.hint = OnHintButton;
        actions.resume = OnResumeGameButton;
        actions.skipYes = OnSkipYesButton;
        actions.skipNo = OnSkipNoButton;
        actions.solvedClose = OnSolvedCloseButton;
        return actions;
    }

    static void OnMenuButton() { Run(&CanvasDialogs::ShowPauseMenu); }
    static void OnHintButton() { Run(&CanvasDialogs::ShowSkipOffer); }
    static void OnResumeGameButton() { Run(&CanvasDialogs::ClosePauseMenu); }
    static void OnSkipYesButton() { Run(&CanvasDialogs::AcceptSkip); }
    static void OnSkipNoButton() { Run(&CanvasDialogs::CloseSkipOffer); }
    static void OnSolvedCloseButton() { Run(&CanvasDialogs::CloseSolved); }

private:
    static void Run(void (CanvasDialogs::*action)())
    {
        if (T* level = CurrentLevelOf<T>()) {
            (level->dialogs.*action)();
        }
    }
};
