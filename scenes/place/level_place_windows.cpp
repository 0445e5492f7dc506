// The place scene's windows on the heads-up display's canvas: intro, pause menu, the skip
// offer that stands in for a hint, the end window, and the scene's completion.
#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/current_level.h"
#include "scenes/game_seam.h"
#include "scenes/place/level_place.h"
#include "scenes/scene_window.h"
#include "scenes/welldone_flourish.h"

// Looked up anew on each call and null when there is no current chapter, so the canvas is not kept
// in a member.
UICanvas* LevelPlace::HudCanvas()
{
    ChapterHost* manager = GetGameSeam().GetChapter();
    return manager ? manager->GetHudCanvas() : nullptr;
}

namespace {

// The action is left null here, and ShowEndWindow fills it in on a copy.
constexpr WindowButton kEndCloseButton{412, 450, 200, 60, "Close", "MEDIUM", nullptr};
constexpr WindowText kOutroPlace{212, 300, 600, 200};
constexpr WindowText kNoOutroPlace{350, 280, 650, 200};

}  // namespace

void LevelPlace::OpenWindow(WindowKind kind, const WindowBox& box, const WindowButton* buttons,
                            int buttonCount, const WindowText* place, const char* windowText)
{
    TakeWindow(kind, OpenSceneWindow(HudCanvas(), box, buttons, buttonCount, place, windowText));
}

// The kind is kept only when a window really opened. Otherwise IsModal would report a window that
// has no button to close it.
void LevelPlace::TakeWindow(WindowKind kind, const SceneWindowIds& ids)
{
    windowIds = ids;
    windowKind = windowIds.IsOpen() ? kind : WindowKind::None;
}

// Relies on introText being read already; an empty text means no intro.
void LevelPlace::ShowIntroWindow()
{
    if (windowIds.IsOpen() || introText[0] == '\0') {
        return;
    }
    const WindowButton close = WithAction(kDialogCloseButton, OnCloseWindowButton);
    OpenWindow(WindowKind::Intro, kDialogWindow, &close, 1, &kIntroText, introText);
}

void LevelPlace::ShowPauseMenu()
{
    // One window at a time: opening a second would overwrite the ids of the first, whose elements
    // could then no longer be removed. The other Show methods keep the same rule.
    if (windowIds.IsOpen()) {
        return;
    }
    TakeWindow(WindowKind::Pause, OpenPauseWindow(HudCanvas(), PauseWindowSize::FullScreen,
                                                  OnCloseWindowButton, OnQuitToMainMenuButton));
}

void LevelPlace::ShowSkipOffer()
{
    if (windowIds.IsOpen()) {
        return;
    }
    TakeWindow(WindowKind::SkipOffer, OpenSkipOffer(HudCanvas(), PauseWindowSize::FullScreen,
                                                    OnSkipYesButton, OnSkipNoButton));
}

// Does nothing while another window is open, so a caller that wants the end window must close that
// one first.
void LevelPlace::ShowEndWindow()
{
    if (windowIds.IsOpen()) {
        return;
    }
    const WindowButton close = WithAction(kEndCloseButton, OnEndCloseButton);
    // Without an outro text a fixed sentence is shown, at a place of its own.
    const bool outro = outroText[0] != '\0';
    OpenWindow(WindowKind::End, kWideWindow, &close, 1, outro ? &kOutroPlace : &kNoOutroPlace,
               outro ? outroText : kNoOutroText);
    // The flourish and its sound go with the window, so they are left out when it could not be
    // opened.
    if (!windowIds.IsOpen()) {
        return;
    }
    ShowWelldone(animations, ChapterLayers::kGroup, kPlaceWelldone, &welldoneSound);
}

void LevelPlace::CloseWindow()
{
    RemoveWindowElements();
}

void LevelPlace::CloseSkipOffer()
{
    RemoveWindowElements();
}

// Marks the scene completed and clears away the window, the sound and the flourish. Only the teddy
// scene also moves on to another level from here.
void LevelPlace::CompleteScene()
{
    CloseWindow();
    SetCompleted();
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
    outroText[0] = '\0';
    ClearAnimations();
    ClearWelldone(ChapterLayers::kGroup);
    if (std::strcmp(name, kTeddyScene) == 0) {
        if (ChapterHost* manager = GetGameSeam().GetChapter()) {
            // The jump is immediate, so it comes last: no member of this scene is used after it.
            manager->GoToLevel(kTeddyNext, "", TransitionMode::Immediate);
        }
    }
}

// Resets the kind together with the ids, so that IsModal turns false and the next window can open.
void LevelPlace::RemoveWindowElements()
{
    CloseSceneWindow(HudCanvas(), windowIds);
    windowKind = WindowKind::None;
}

// Every place scene's windows share these actions and the canvas, and an intro window stays
// open while other levels are current: a button acts only on a window of its own kind, so that
// one scene's leftover Close cannot take away the window another scene has open.
void LevelPlace::OnCloseWindowButton()
{
    LevelPlace* scene = CurrentLevelOf<LevelPlace>();
    if (scene &&
        (scene->windowKind == WindowKind::Intro || scene->windowKind == WindowKind::Pause)) {
        scene->CloseWindow();
    }
}

void LevelPlace::OnEndCloseButton()
{
    LevelPlace* scene = CurrentLevelOf<LevelPlace>();
    if (scene && scene->windowKind == WindowKind::End) {
        scene->CompleteScene();
    }
}

// Leads to the same end window as placing everything, though the slots and the placed count stay
// as they are. The offer must be closed first, because ShowEndWindow returns early while a window
// is open.
void LevelPlace::OnSkipYesButton()
{
    LevelPlace* scene = CurrentLevelOf<LevelPlace>();
    if (scene && scene->windowKind == WindowKind::SkipOffer) {
        scene->CloseSkipOffer();
        scene->ShowEndWindow();
    }
}

// Only the offer goes away; the objects already placed and the one in hand are untouched.
void LevelPlace::OnSkipNoButton()
{
    LevelPlace* scene = CurrentLevelOf<LevelPlace>();
    if (scene && scene->windowKind == WindowKind::SkipOffer) {
        scene->CloseSkipOffer();
    }
}
