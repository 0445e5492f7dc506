// The place scene's windows on the heads-up display's canvas: intro, pause menu, the skip
// offer that stands in for a hint, the end window, and the scene's completion.
#include <cstring>

#include "engine/layer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "scenes/level_manager.h"
#include "scenes/level_place.h"

namespace {

// May be null, and the callers test for it; the Game instance itself must exist.
LevelManager* Manager()
{
    return Game::GetInstance()->GetLevelManager();
}

}  // namespace

UICanvas* LevelPlace::HudCanvas()
{
    LevelManager* manager = Manager();
    return manager ? manager->GetHudCanvas() : nullptr;
}

// The button actions are static and get no scene, so they find theirs here. The cast gives null
// when the current level is of another class, and the click then does nothing.
LevelPlace* LevelPlace::Current()
{
    LevelManager* manager = Manager();
    return manager ? dynamic_cast<LevelPlace*>(manager->GetCurrentLevel()) : nullptr;
}

void LevelPlace::ShowIntroWindow()
{
    UICanvas* canvas = HudCanvas();
    // A nonzero window id means that a window is already open. Opening another would overwrite the
    // stored ids, and the first window's elements could no longer be removed. The other Show
    // methods keep the same rule.
    if (window != 0 || introText[0] == '\0' || !canvas) {
        return;
    }
    window = canvas->AddWindow(97, 105, 605, 345, 0, "LARGE");
    button = canvas->AddButton(321, 440, 158, 45, "Close", "MEDIUM", OnCloseWindowButton, 0);
    text = canvas->AddText(145, 150, 500, 200, introText);
    windowKind = WindowKind::Intro;
}

void LevelPlace::ShowPauseMenu()
{
    UICanvas* canvas = HudCanvas();
    if (window != 0 || !canvas) {
        return;
    }
    window = canvas->AddWindow(300, 234, 425, 300, 0, "MEDIUM");
    button =
        canvas->AddButton(362, 317, 300, 60, "Resume Game", "LARGE", OnCloseWindowButton, 0);
    // The second button's id goes into text, the slot this window has free, so that CloseWindow
    // removes it along with the others.
    text = canvas->AddButton(362, 400, 300, 60, "Quit to Main Menu", "LARGE",
                             Level::OnQuitToMainMenuButton, 0);
    windowKind = WindowKind::Pause;
}

void LevelPlace::ShowSkipOffer()
{
    UICanvas* canvas = HudCanvas();
    if (window != 0 || !canvas) {
        return;
    }
    window = canvas->AddWindow(300, 234, 425, 300, 0, "MEDIUM");
    text = canvas->AddText(370, 280, 280, 180, kSkipOfferText);
    button = canvas->AddButton(362, 350, 300, 60, "Yes", "LARGE", OnSkipYesButton, 0);
    // The offer is the one window with four elements, so it must be closed with CloseSkipOffer;
    // CloseWindow leaves secondButton alone.
    secondButton = canvas->AddButton(362, 430, 300, 60, "No", "LARGE", OnSkipNoButton, 0);
    windowKind = WindowKind::SkipOffer;
}

void LevelPlace::ShowEndWindow()
{
    UICanvas* canvas = HudCanvas();
    if (window != 0 || !canvas) {
        return;
    }
    window = canvas->AddWindow(128, 100, 768, 468, 0, "LARGE");
    button = canvas->AddButton(412, 450, 200, 60, "Close", "MEDIUM", OnEndCloseButton, 0);
    text = outroText[0] != '\0' ? canvas->AddText(212, 300, 600, 200, outroText)
                                : canvas->AddText(350, 280, 650, 200, kNoOutroText);
    windowKind = WindowKind::End;
    // Both layers must exist before either animation is added, so the pair appears together or not
    // at all.
    if (LevelManager::FindManagerLayer(LevelManager::kWelldoneLayer1) &&
        LevelManager::FindManagerLayer(LevelManager::kWelldoneLayer2)) {
        AddManagerAnimation(LevelManager::kWelldoneLayer1, 380.0f, 175.0f, true, 2);
        AddManagerAnimation(LevelManager::kWelldoneLayer2, 508.0f, 175.0f, true, 2);
    }
    if (SoundManager* sounds = Game::GetInstance()->GetSoundManager()) {
        // The old sound is released before the member is overwritten, since its handle would
        // otherwise be lost when the window is shown again.
        UnloadSound(&welldoneSound);
        welldoneSound = sounds->LoadSound(kWelldoneSound, SoundGroup::Effects);
        sounds->PlaySound(welldoneSound);
    }
}

void LevelPlace::CloseWindow()
{
    if (UICanvas* canvas = HudCanvas()) {
        canvas->RemoveElement(window);
        canvas->RemoveElement(button);
        canvas->RemoveElement(text);
    }
    // The ids are cleared even without a canvas, as a stale window id would block every later
    // window of this scene.
    window = 0;
    button = 0;
    text = 0;
    windowKind = WindowKind::None;
}

void LevelPlace::CloseSkipOffer()
{
    if (UICanvas* canvas = HudCanvas()) {
        canvas->RemoveElement(window);
        canvas->RemoveElement(button);
        canvas->RemoveElement(secondButton);
        canvas->RemoveElement(text);
    }
    window = 0;
    button = 0;
    secondButton = 0;
    text = 0;
    windowKind = WindowKind::None;
}

// Ends the scene once the end window is closed: the window, the sound and the animations go, and
// the level is marked completed. The outro text is emptied too, so an end window shown after this
// would use kNoOutroText.
void LevelPlace::CompleteScene()
{
    CloseWindow();
    SetCompleted();
    UnloadSound(&welldoneSound);
    outroText[0] = '\0';
    ClearAnimations();
    Layer* first = LevelManager::FindManagerLayer(LevelManager::kWelldoneLayer1);
    Layer* second = LevelManager::FindManagerLayer(LevelManager::kWelldoneLayer2);
    if (first && second) {
        first->RemoveAllSprites();
        second->RemoveAllSprites();
    }
    // Only this scene moves on by itself; for the others the completed flag is the whole outcome
    // here. The level change stands last, so nothing touches this scene after it.
    if (std::strcmp(name, kTeddyScene) == 0) {
        if (LevelManager* manager = Manager()) {
            manager->GoToLevel(kTeddyNext, "", TransitionMode::Immediate);
        }
    }
}

// Clears whatever window is open, of any kind, or none: slots without an element hold 0 and are
// skipped.
void LevelPlace::RemoveWindowElements()
{
    if (UICanvas* canvas = HudCanvas()) {
        for (int32_t id : {window, button, secondButton, text}) {
            if (id > 0) {
                canvas->RemoveElement(id);
            }
        }
    }
    window = 0;
    button = 0;
    secondButton = 0;
    text = 0;
    windowKind = WindowKind::None;
}

// Every place scene's windows share these actions and the canvas, and an intro window stays
// open while other levels are current: a button acts only on a window of its own kind, so that
// one scene's leftover Close cannot take away the window another scene has open.
void LevelPlace::OnCloseWindowButton()
{
    LevelPlace* scene = Current();
    if (scene &&
        (scene->windowKind == WindowKind::Intro || scene->windowKind == WindowKind::Pause)) {
        scene->CloseWindow();
    }
}

void LevelPlace::OnEndCloseButton()
{
    LevelPlace* scene = Current();
    if (scene && scene->windowKind == WindowKind::End) {
        scene->CompleteScene();
    }
}

void LevelPlace::OnSkipYesButton()
{
    LevelPlace* scene = Current();
    if (scene && scene->windowKind == WindowKind::SkipOffer) {
        // The offer must be closed first, because ShowEndWindow returns at once while window is
        // nonzero.
        scene->CloseSkipOffer();
        scene->ShowEndWindow();
    }
}

void LevelPlace::OnSkipNoButton()
{
    LevelPlace* scene = Current();
    if (scene && scene->windowKind == WindowKind::SkipOffer) {
        scene->CloseSkipOffer();
    }
}
