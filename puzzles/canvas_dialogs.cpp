/*
 * Gives a mini-game its canvas, its two buttons and its three dialogs, of which one at a time can
 * be open. The owner calls CreateCanvas first; without a canvas, adding buttons or opening a
 * dialog does nothing. The dialogs share one set of window ids, which each opening method checks
 * before writing it. The buttons run the callbacks handed in as actions, and those from
 * CanvasDialogButtons lead back to the methods here. The canvas, the animations and the sound are
 * released with this object.
 */
#include "puzzles/canvas_dialogs.h"

#include "engine/engine_services.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/level.h"
#include "scenes/scene_window.h"
#include "scenes/welldone_flourish.h"

namespace {

constexpr int kFontSheetWidth = 300;
constexpr int kFontSheetHeight = 150;

}  // namespace

CanvasDialogs::CanvasDialogs(Level* owner, const Actions& actions)
    : owner(owner), actions(actions)
{
}

CanvasDialogs::~CanvasDialogs()
{
    // The animations were given the layers that are removed below, so they go first.
    delete wellAnimation;
    delete doneAnimation;
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    // The well-done layers live in the owner's group and would otherwise outlast it.
    Renderer* renderer = GetEngineServices().renderer;
    // For a member of its owner the name is still there: members are destroyed before the Level
    // base that holds it.
    if (renderer && owner) {
        renderer->RemoveLayer(owner->name, kWellLayer);
        renderer->RemoveLayer(owner->name, kDoneLayer);
    }
    if (canvas) {
        canvas->RemoveAll();
        delete canvas;
    }
}

void CanvasDialogs::CreateCanvas()
{
    // A canvas is made only with an owner, so a method that has found a canvas can use owner
    // without checking it.
    if (!canvas && owner) {
        canvas = new UICanvas(owner->name, kCanvasName, kUIPicture, kFontPicture, kBaseDepth,
                              kFontSheetWidth, kFontSheetHeight);
    }
}

void CanvasDialogs::AddMenuAndHintButtons()
{
    if (!canvas) {
        return;
    }
    menuButtonId = AddWindowButton(canvas, kCanvasMenuButton, actions.menu);
    hintButtonId = AddWindowButton(canvas, kCanvasHintButton, actions.hint);
}

void CanvasDialogs::Update(float dt)
{
    if (canvas) {
        canvas->Update(dt);
    }
    // ShowSolved makes both or neither, and updating them together keeps the two words in step.
    if (wellAnimation && doneAnimation) {
        wellAnimation->Update(dt);
        doneAnimation->Update(dt);
    }
}

void CanvasDialogs::ShowSolved(const char* message)
{
    if (dialog.IsOpen() || !canvas) {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, actions.solvedClose);
    dialog = OpenSceneWindow(canvas, kDialogWindow, &close, 1, &kDialogOutroText, message);
    Renderer* renderer = GetEngineServices().renderer;
    // The animations outlast the window, so a second call must not build them again over the same
    // layers.
    if (renderer && !wellAnimation && !doneAnimation) {
        renderer->AddLayer(owner->name, kWellLayer, kWellPicture);
        renderer->SetLayerDepth(owner->name, kWellLayer, kWelldoneDepth);
        renderer->AddLayer(owner->name, kDoneLayer, kDonePicture);
        renderer->SetLayerDepth(owner->name, kDoneLayer, kWelldoneDepth);
        Layer* well = renderer->FindLayer(owner->name, kWellLayer);
        Layer* done = renderer->FindLayer(owner->name, kDoneLayer);
        if (well && done) {
            // Where the other games over 800 x 600 show the words, at their frame size.
            const WelldonePlace& place = kCanvasGameWelldone;
            wellAnimation = new SpriteAnimation(place.wellX, place.y, true,
                                                kWelldoneTicksPerFrame, place.frameSize, 0, well);
            doneAnimation = new SpriteAnimation(place.doneX, place.y, true,
                                                kWelldoneTicksPerFrame, place.frameSize, 0, done);
        }
    }
    SoundManager* sounds = GetEngineServices().soundManager;
    // A number other than 0 means that the sound was loaded before; it is then not played again.
    if (sounds && welldoneSound == 0) {
        welldoneSound = sounds->LoadSound(kWelldoneSound, SoundGroup::Effects);
        sounds->PlaySound(welldoneSound);
    }
}

void CanvasDialogs::CloseSolved()
{
    if (canvas) {
        CloseSceneWindow(canvas, dialog);
        owner->SetCompleted();
    }
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
}

void CanvasDialogs::ShowPauseMenu()
{
    if (dialog.IsOpen() || !canvas) {
        return;
    }
    // Resume comes back through the owner's callback, while quitting goes straight to Level.
    dialog = OpenPauseWindow(canvas, PauseWindowSize::Small, actions.resume,
                             Level::OnQuitToMainMenuButton);
}

void CanvasDialogs::ClosePauseMenu()
{
    if (canvas) {
        CloseSceneWindow(canvas, dialog);
    }
}

void CanvasDialogs::ShowSkipOffer()
{
    if (dialog.IsOpen() || !canvas) {
        return;
    }
    dialog = OpenSkipOffer(canvas, PauseWindowSize::Small, actions.skipYes, actions.skipNo);
}

void CanvasDialogs::CloseSkipOffer()
{
    if (canvas) {
        CloseSceneWindow(canvas, dialog);
    }
}

void CanvasDialogs::AcceptSkip()
{
    CloseSkipOffer();
    // This stands outside the canvas check in CloseSkipOffer, so the skip counts even where no
    // canvas was made.
    owner->SetCompleted();
}
