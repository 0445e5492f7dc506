// The match scene's windows on its own canvas: intro, hint, pause menu, messages and the end,
// and the actions of their buttons.
#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/current_level.h"
#include "scenes/match/level_match.h"
#include "scenes/scene_window.h"
#include "scenes/welldone_flourish.h"

namespace {

// Messages at least this wide in the canvas font get the large window.
constexpr int32_t kNarrowMessageWidth = 600;

}  // namespace

// Stores the new window's ids in dialog, replacing what was there, so callers first check that no
// window is open.
void LevelMatch::OpenWindow(const WindowBox& box, const WindowButton* buttons, int buttonCount,
                            const WindowText* place, const char* text)
{
    dialog = OpenSceneWindow(canvas.get(), box, buttons, buttonCount, place, text);
}

void LevelMatch::CloseDialog()
{
    CloseSceneWindow(canvas.get(), dialog);
}

// Does nothing for a scene without intro text, or while another window is open.
void LevelMatch::ShowIntro()
{
    if (!canvas || introText[0] == '\0' || dialog.IsOpen()) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnIntroCloseButton);
    OpenWindow(kDialogWindow, &close, 1, &kIntroText, introText);
}

void LevelMatch::CloseIntro()
{
    CloseDialog();
    // The first tutorial page appears once the intro has been closed. PickObject replaces it with
    // the second page when the curtain is picked up.
    if (tutorialActive && FindGroupLayer(name, kHelpLayer)) {
        AddHelpPage(20.0f, 320.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    }
}

void LevelMatch::ShowHint()
{
    // Refused while an object is carried, so the hint shows something still lying in the scene and
    // not the piece in hand.
    if (!canvas || tutorialActive || heldIndex >= 0 || dialog.IsOpen()) {
        return;
    }
    const LevelObject* first = nullptr;
    // The hint is the first unmatched object in list order, so asking again shows the same one
    // until it has been placed.
    for (const LevelObject& object : objects) {
        if (object.active != 0) {
            first = &object;
            break;
        }
    }
    if (!first) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnHintCloseButton);
    OpenWindow(kDialogWindow, &close, 1, nullptr, nullptr);
    if (Layer* hint = FindGroupLayer(name, kHintLayer)) {
        // Drawn as a 200 by 200 square from the object's own texture coordinates, whatever its
        // size in the scene.
        hint->AddSprite(300.0f, 180.0f, 500.0f, 380.0f, first->u0, first->v0, first->u1,
                        first->v1, 0.0f);
    }
}

// The picture is on the scene's hint layer, not in the window, so closing the window alone would
// leave it on screen.
void LevelMatch::CloseHint()
{
    CloseDialog();
    if (Layer* hint = FindGroupLayer(name, kHintLayer)) {
        hint->RemoveAllSprites();
    }
}

// Unlike the hint, this may open while an object is carried; heldIndex is kept, so the carry goes
// on after the window closes.
void LevelMatch::ShowPauseMenu()
{
    if (!canvas || tutorialActive || dialog.IsOpen()) {
        return;
    }
    dialog = OpenPauseWindow(canvas.get(), PauseWindowSize::Small, OnResumeGameButton,
                             Level::OnQuitToMainMenuButton);
}

void LevelMatch::ClosePauseMenu()
{
    CloseDialog();
}

void LevelMatch::ShowPopup(const char* text)
{
    if (!canvas || !text || text[0] == '\0' || dialog.IsOpen()) {
        return;
    }
    FontLayer* font = canvas->GetFontLayer();
    // Without a font the width counts as 0 and the small window is used. A width of 599 still gets
    // the small window, 600 the large one.
    const int32_t width = font ? font->GetTextWidth(text) : 0;
    if (width < kNarrowMessageWidth) {
        const WindowButton close =
            WithAction(WindowButton{321, 395, 158, 45, "Close", "MEDIUM", nullptr},
                       OnPopupCloseButton);
        constexpr WindowText kNarrowText{250, 240, 300, 180};
        OpenWindow(kSmallPauseWindow, &close, 1, &kNarrowText, text);
    } else {
        const WindowButton close = WithAction(kDialogCloseButton, OnPopupCloseButton);
        OpenWindow(kDialogWindow, &close, 1, &kDialogOutroText, text);
    }
}

void LevelMatch::ClosePopup()
{
    CloseDialog();
}

// Called after the last match. Without outro text the level completes at once, with no window;
// otherwise completion waits until the player closes the window, through CloseEndWindow.
void LevelMatch::ShowEndWindow()
{
    if (outroText[0] == '\0') {
        SetCompleted();
        return;
    }
    if (!canvas || dialog.IsOpen()) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnEndCloseButton);
    OpenWindow(kDialogWindow, &close, 1, &kDialogOutroText, outroText);
    ShowWelldone(animations, name, kCanvasGameWelldone, &welldoneSound);
}

// Completes the level and then releases the sound whose id was handed to ShowWelldone when the
// window opened.
void LevelMatch::CloseEndWindow()
{
    CloseDialog();
    SetCompleted();
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
}

// A button action has no object of its own, so the scene is looked up at the time of the click;
// the other actions below work the same way.
void LevelMatch::OnMenuButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->ShowPauseMenu();
    }
}

void LevelMatch::OnHintButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->ShowHint();
    }
}

void LevelMatch::OnIntroCloseButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->CloseIntro();
    }
}

void LevelMatch::OnHintCloseButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->CloseHint();
    }
}

void LevelMatch::OnResumeGameButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->ClosePauseMenu();
    }
}

void LevelMatch::OnEndCloseButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->CloseEndWindow();
    }
}

// After a refused drop the object is already back in its place when this window closes, so the
// player can pick it up again at once.
void LevelMatch::OnPopupCloseButton()
{
    if (LevelMatch* scene = CurrentLevelOf<LevelMatch>()) {
        scene->ClosePopup();
    }
}
