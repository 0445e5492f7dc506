// The scenes' dialog windows: a window, up to two buttons and a text on a canvas (the
// heads-up display's or the scene's own), kept as element ids so that they can be removed
// together. An id of 0 stands for "none".
#pragma once

#include "engine/ui/ui_button_callback.h"

class UICanvas;

struct WindowBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    const char* style = "LARGE";
};

struct WindowButton {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    const char* caption = "";
    const char* style = "MEDIUM";
    UIButtonCallback action = nullptr;
};

struct WindowText {
    int x = 0;
    int y = 0;
    int wrapWidth = 0;
    int height = 0;
};

struct SceneWindowIds {
    int window = 0;
    int button = 0;
    int secondButton = 0;
    int text = 0;

    bool IsOpen() const { return window != 0; }
};

// The geometry the scenes share. Full-screen scenes (1024 x 768 pictures):
constexpr WindowBox kWideWindow{128, 100, 768, 468, "LARGE"};  // end and hint windows
// The pause menu's box, which the place scene's skip offer takes too.
constexpr WindowBox kFullScreenPauseWindow{300, 234, 425, 300, "MEDIUM"};
// Every scene's intro window, and the box and match games' end and hint windows:
constexpr WindowBox kDialogWindow{97, 105, 605, 345, "LARGE"};
constexpr WindowButton kDialogCloseButton{321, 440, 158, 45, "Close", "MEDIUM", nullptr};
constexpr WindowText kIntroText{145, 150, 500, 200};
// The box and match games (800 x 600 pictures):
constexpr WindowText kDialogOutroText{150, 220, 500, 200};
// Their pause menu's box, which the match game's short messages take too.
constexpr WindowBox kSmallPauseWindow{232, 205, 335, 205, "MEDIUM"};
// The MENU and HINT buttons of the games that draw their own canvas over 800 x 600.
constexpr WindowButton kCanvasMenuButton{10, 10, 75, 75, "MENU", "ROUND", nullptr};
constexpr WindowButton kCanvasHintButton{718, 515, 75, 75, "HINT", "ROUND", nullptr};

// The same button with its action.
constexpr WindowButton WithAction(WindowButton button, UIButtonCallback action)
{
    button.action = action;
    return button;
}

// Adds the button with that action; the canvas's id for it, or -1 when it is refused.
int AddWindowButton(UICanvas* canvas, const WindowButton& button, UIButtonCallback action);

// Adds the window, then the buttons (0 to 2, in order), then the text when text and its
// place are both given (an empty text adds nothing). Nothing is added without a canvas or
// when the window cannot be added; an element the canvas refuses keeps the id 0.
SceneWindowIds OpenSceneWindow(UICanvas* canvas, const WindowBox& box,
                               const WindowButton* buttons, int buttonCount,
                               const WindowText* place, const char* text);

// The pause menu: its window, "Resume Game" (the first button) and "Quit to Main Menu" (the
// second), as OpenSceneWindow adds them; the 800 x 600 games take the small one.
enum class PauseWindowSize { FullScreen, Small };
SceneWindowIds OpenPauseWindow(UICanvas* canvas, PauseWindowSize size, UIButtonCallback resume,
                               UIButtonCallback quit);

// The skip offer in the pause menu's box: the question (the text), "Yes" (the first button)
// and "No" (the second), added in that order.
constexpr const char* kSkipOfferText =
    "No hints available for this level. Do you want to skip this level instead?";
SceneWindowIds OpenSkipOffer(UICanvas* canvas, PauseWindowSize size, UIButtonCallback yes,
                             UIButtonCallback no);

// Removes every element of the window that has an id and sets all four ids to 0.
void CloseSceneWindow(UICanvas* canvas, SceneWindowIds& ids);
