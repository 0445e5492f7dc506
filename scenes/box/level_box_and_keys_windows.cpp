// The box game's input and its windows on its own canvas: intro, pause menu, hint and end.
#include <cstring>

#include "engine/engine_services.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/current_level.h"
#include "scenes/welldone_flourish.h"

namespace {

constexpr WindowText kNoBoxHintText{260, 270, 605, 345};
constexpr WindowText kBoxHintText{350, 270, 605, 345};

}  // namespace

// Button actions are static and carry no object, so each handler in this group asks CurrentLevelOf
// for the level to act on. When that gives null, the press does nothing.
void LevelBoxAndKeys::OnMenuButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->ShowPauseMenu();
    }
}

void LevelBoxAndKeys::OnHintButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->ShowHint();
    }
}

void LevelBoxAndKeys::OnSelectAnotherBoxButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->CloseBox();
    }
}

// Serves two windows: the pause menu's resume button and the intro's close button. Both end in
// ClosePauseMenu, which closes whatever window dialog holds.
void LevelBoxAndKeys::OnResumeGameButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->ClosePauseMenu();
    }
}

void LevelBoxAndKeys::OnEndCloseButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->CloseEndWindow();
    }
}

void LevelBoxAndKeys::OnHintCloseButton()
{
    if (LevelBoxAndKeys* level = CurrentLevelOf<LevelBoxAndKeys>()) {
        level->CloseHint();
    }
}

void LevelBoxAndKeys::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    canvas->OnMouseMove(mouse, dx, dy);
    if (!mouse || !boxOpen || boxFlying || heldSlot != -1) {
        return;
    }
    // The marks are cleared before the test below, so at most one key is marked. A slot may be
    // empty, hence the null test.
    for (std::unique_ptr<LockKey>& key : keys) {
        if (key) {
            key->hover = false;
        }
    }
    const int slot = KeyUnderPointer(mouse->GetX(), mouse->GetY());
    if (slot != -1) {
        // KeyUnderPointer must give -1 or a slot that still holds a key, for the slot is used here
        // without a null test.
        keys[static_cast<size_t>(slot)]->hover = true;
    }
}

void LevelBoxAndKeys::OnLeftButton(Mouse* mouse, int pressed)
{
    // The canvas gets presses and releases first; a nonzero result means it used the event, and
    // the boxes and keys must not react as well.
    if (canvas->OnLeftButton(mouse, pressed) != 0) {
        return;
    }
    if (!mouse || DialogWindowExists() || boxOpened || pressed == 0 || boxFlying) {
        return;
    }
    const int px = mouse->GetX();
    const int py = mouse->GetY();
    // One press does one step: with no box open it picks a box, with an open box and an empty hand
    // (heldSlot is -1) it picks a key, and with a key in hand it drops it.
    if (!boxOpen) {
        PickBox(px, py);
    } else if (heldSlot == -1) {
        PickKey(px, py);
    } else {
        DropKey(px, py);
    }
}

void LevelBoxAndKeys::OnRightButton(Mouse* mouse, int pressed)
{
    if (!dialogShown) {
        canvas->OnRightButton(mouse, pressed);
    }
}

void LevelBoxAndKeys::OnMiddleButton(Mouse* mouse, int pressed)
{
    if (!dialogShown) {
        canvas->OnMiddleButton(mouse, pressed);
    }
}

void LevelBoxAndKeys::OnKey(int scanCode, int pressed)
{
    canvas->OnKey(scanCode, pressed);
    Keyboard* keyboard = GetEngineServices().keyboard;
    // The sign is tested before the cast, since a negative code would become a huge unsigned one.
    // A press of the '1' key completes the level, open window or not.
    if (pressed != 0 && scanCode >= 0 && keyboard &&
        keyboard->GetKeyChar(static_cast<unsigned>(scanCode)) == '1') {
        completed = true;
    }
}

void LevelBoxAndKeys::ShowIntro()
{
    if (introText[0] == '\0' || DialogWindowExists()) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnResumeGameButton);
    dialog = OpenSceneWindow(canvas.get(), kDialogWindow, &close, 1, &kIntroText, introText);
    dialogShown = true;
}

void LevelBoxAndKeys::ShowPauseMenu()
{
    if (boxOpened || DialogWindowExists()) {
        return;
    }
    dialog = OpenPauseWindow(canvas.get(), PauseWindowSize::Small, OnResumeGameButton,
                             Level::OnQuitToMainMenuButton);
    dialogShown = true;
}

void LevelBoxAndKeys::ClosePauseMenu()
{
    CloseSceneWindow(canvas.get(), dialog);
    dialogShown = false;
}

void LevelBoxAndKeys::FormatHintLine(const char (&letters)[kKeyholeCount], char (&line)[23])
{
    // Only the first and last letters are given away. With K first and T last, K stands at 0,
    // underscores at 3 and 6, T at 10, blanks fill the rest up to 21 and the NUL sits at 22.
    std::memset(line, ' ', sizeof line - 1);
    line[0] = letters[0];
    line[3] = '_';
    line[6] = '_';
    line[10] = letters[kKeyholeCount - 1];
    line[sizeof line - 1] = '\0';
}

void LevelBoxAndKeys::ShowHint()
{
    if (dialogShown || boxOpened || DialogWindowExists()) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnHintCloseButton);
    if (!boxOpen) {
        dialog = OpenSceneWindow(canvas.get(), kDialogWindow, &close, 1, &kNoBoxHintText,
                                 kNoBoxHint);
        return;
    }
    char letters[kKeyholeCount] = {};
    std::memcpy(letters, keyholeLetters, sizeof letters);
    char line[23] = {};
    FormatHintLine(letters, line);
    dialog = OpenSceneWindow(canvas.get(), kDialogWindow, &close, 1, &kBoxHintText, line);
}

void LevelBoxAndKeys::CloseHint()
{
    if (Layer* layer = FindGroupLayer(name, kHintLayer)) {
        layer->RemoveAllSprites();
    }
    // Every id goes back to 0: a window id left behind would keep the scene waiting for a
    // window that is gone, and no press would reach the boxes or the keys again.
    CloseSceneWindow(canvas.get(), dialog);
    dialogShown = false;
}

void LevelBoxAndKeys::ShowEndWindow()
{
    // Without closing text there is no window to wait for, so the level completes at once;
    // otherwise CloseEndWindow sets completed.
    if (outroText[0] == '\0') {
        completed = true;
        return;
    }
    if (DialogWindowExists()) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnEndCloseButton);
    dialog = OpenSceneWindow(canvas.get(), kDialogWindow, &close, 1, &kDialogOutroText,
                             outroText);
    dialogShown = true;
    ShowWelldone(animations, name, kCanvasGameWelldone, &welldoneSound);
}

void LevelBoxAndKeys::CloseEndWindow()
{
    CloseSceneWindow(canvas.get(), dialog);
    dialogShown = false;
    completed = true;
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    // With the text gone, a further ShowEndWindow only sets completed again instead of opening a
    // second window.
    outroText[0] = '\0';
}
