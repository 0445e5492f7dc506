/*
 * Builds the scenes' dialog windows from fixed geometry and takes them down again. OpenPauseWindow
 * hands its two buttons to OpenSceneWindow, while OpenSkipOffer takes only the box and text from
 * it and adds its buttons afterwards. The ids gathered on the way are all that CloseSceneWindow
 * has to go by, so a caller keeps them for as long as the window is up.
 */
#include "scenes/scene_window.h"

#include "engine/ui/ui_canvas.h"

namespace {

// The pause menu's buttons are built here only, so every level's menu reads and sits alike.
constexpr WindowButton kFullScreenResumeButton{362, 317, 300, 60, "Resume Game", "LARGE",
                                               nullptr};
constexpr WindowButton kFullScreenQuitButton{362, 400, 300, 60, "Quit to Main Menu", "LARGE",
                                             nullptr};
// Centred on the small box: 278 + 244 / 2 = 400 against 232 + 335 / 2 = 399.5. The positions are
// not relative to the box, so moving it means moving these too.
constexpr WindowButton kSmallResumeButton{278, 250, 244, 45, "Resume Game", "LARGE", nullptr};
constexpr WindowButton kSmallQuitButton{278, 310, 244, 45, "Quit to Main Menu", "LARGE", nullptr};

constexpr WindowText kFullScreenSkipText{370, 280, 280, 180};
constexpr WindowButton kFullScreenYesButton{362, 350, 300, 60, "Yes", "LARGE", nullptr};
constexpr WindowButton kFullScreenNoButton{362, 430, 300, 60, "No", "LARGE", nullptr};
constexpr WindowText kSmallSkipText{250, 230, 280, 180};
constexpr WindowButton kSmallYesButton{278, 300, 244, 45, "Yes", "LARGE", nullptr};
constexpr WindowButton kSmallNoButton{278, 340, 244, 45, "No", "LARGE", nullptr};

// Folds a refusal such as -1 into 0, so that "none" has one value in SceneWindowIds.
int IdOrNone(int id)
{
    return id > 0 ? id : 0;
}

int AddButton(UICanvas* canvas, const WindowButton& b)
{
    return IdOrNone(AddWindowButton(canvas, b, b.action));
}

}  // namespace

// The action passed in is the one used, and b.action is ignored; the shared button constants hold
// a null one.
int AddWindowButton(UICanvas* canvas, const WindowButton& b, UIButtonCallback action)
{
    return canvas ? canvas->AddButton(b.x, b.y, b.w, b.h, b.caption, b.style, action, 0) : -1;
}

SceneWindowIds OpenSceneWindow(UICanvas* canvas, const WindowBox& box,
                               const WindowButton* buttons, int buttonCount,
                               const WindowText* place, const char* text)
{
    SceneWindowIds ids;
    if (!canvas) {
        return ids;
    }
    ids.window = IdOrNone(canvas->AddWindow(box.x, box.y, box.w, box.h, 0, box.style));
    // Without its window nothing else is added, so no button or text is left standing alone.
    if (!ids.IsOpen()) {
        return ids;
    }
    // There are id fields for two buttons only: a count of 5 becomes 2, -1 becomes 0, and a null
    // array counts as 0.
    const int count = !buttons ? 0 : (buttonCount < 0 ? 0 : (buttonCount > 2 ? 2 : buttonCount));
    for (int i = 0; i < count; ++i) {
        (i == 0 ? ids.button : ids.secondButton) = AddButton(canvas, buttons[i]);
    }
    if (place && text) {
        ids.text = IdOrNone(canvas->AddText(place->x, place->y, place->wrapWidth, place->height,
                                            text));
    }
    return ids;
}

SceneWindowIds OpenPauseWindow(UICanvas* canvas, PauseWindowSize size, UIButtonCallback resume,
                               UIButtonCallback quit)
{
    const bool small = size == PauseWindowSize::Small;
    // WithAction works on a copy, so the shared constants keep their null action.
    const WindowButton buttons[] = {
        WithAction(small ? kSmallResumeButton : kFullScreenResumeButton, resume),
        WithAction(small ? kSmallQuitButton : kFullScreenQuitButton, quit)};
    return OpenSceneWindow(canvas, small ? kSmallPauseWindow : kFullScreenPauseWindow, buttons, 2,
                           nullptr, nullptr);
}

// Buttons given to OpenSceneWindow would be added before the text, so it gets none here and they
// follow below.
SceneWindowIds OpenSkipOffer(UICanvas* canvas, PauseWindowSize size, UIButtonCallback yes,
                             UIButtonCallback no)
{
    const bool small = size == PauseWindowSize::Small;
    // The question stands before its answers.
    SceneWindowIds ids =
        OpenSceneWindow(canvas, small ? kSmallPauseWindow : kFullScreenPauseWindow, nullptr, 0,
                        small ? &kSmallSkipText : &kFullScreenSkipText, kSkipOfferText);
    if (ids.IsOpen()) {
        ids.button =
            AddButton(canvas, WithAction(small ? kSmallYesButton : kFullScreenYesButton, yes));
        ids.secondButton =
            AddButton(canvas, WithAction(small ? kSmallNoButton : kFullScreenNoButton, no));
    }
    return ids;
}

// The ids are reset even without a canvas, and a second call finds only zeros and removes nothing.
void CloseSceneWindow(UICanvas* canvas, SceneWindowIds& ids)
{
    if (canvas) {
        for (int id : {ids.window, ids.button, ids.secondButton, ids.text}) {
            if (id != 0) {
                canvas->RemoveElement(id);
            }
        }
    }
    ids = SceneWindowIds{};
}
