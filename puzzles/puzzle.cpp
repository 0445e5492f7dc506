/*
 * Gives a puzzle its common frame: the bottom band that leads back, the pause menu, the skip offer
 * and the solved dialog, with the HUD and inventory switched on entering and back on leaving. The
 * three dialogs share one set of element ids, 0 meaning none, and a nonzero dialogWindow keeps a
 * second one from opening. Solving runs from ShowSolved through the Close button to
 * CloseSolvedDialog, MoveStoryOn and GoToNextLevel; accepting the skip offer joins that path at
 * ShowSolved. Subclasses that override the level events need to call these versions as well.
 */
#include "puzzles/puzzle.h"

#include "engine/engine_services.h"
#include "engine/mouse.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "puzzles/puzzle_scene.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/current_level.h"
#include "scenes/game_seam.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/scene_window.h"

namespace {

constexpr float kWellX = 390.0f;
// Exactly one frame size to the right of kWellX, 390 + 128 = 518, so a change to one of the three
// calls for the others.
constexpr float kDoneX = 518.0f;
constexpr float kWelldoneY = 225.0f;
constexpr int kWelldoneTicksPerFrame = 2;
constexpr int kWelldoneFrameSize = 128;

int32_t IdOrZero(int32_t id)
{
    return id > 0 ? id : 0;
}

// Zeroes the id even when there is no canvas, so a repeated call does nothing and dialogWindow no
// longer blocks a new dialog.
void RemoveFromHud(int32_t* id)
{
    if (*id != 0) {
        if (UICanvas* canvas = Puzzle::HudCanvas()) {
            canvas->RemoveElement(*id);
        }
    }
    *id = 0;
}

}  // namespace

Puzzle::~Puzzle()
{
    // Quitting to the menu deletes the chapter without leaving its level: the display and the
    // bar it shares with every chapter must not stay in a puzzle's frame.
    ChapterHost* chapter = Chapter();
    if (chapter && chapter->GetCurrentLevel() == this) {
        // The subclass part is already destroyed, so just the base's leaving can run here; a
        // subclass undoes its own changes in its own destructor.
        Puzzle::OnLeave();
    }
    RemoveDialogElements();
    DeleteWelldone();
}

ChapterHost* Puzzle::Chapter()
{
    return GetGameSeam().GetChapter();
}

GameHud* Puzzle::Hud()
{
    ChapterHost* chapter = Chapter();
    return chapter ? chapter->GetHud() : nullptr;
}

UICanvas* Puzzle::HudCanvas()
{
    GameHud* hud = Hud();
    return hud ? hud->GetCanvas() : nullptr;
}

Inventory* Puzzle::ChapterInventory()
{
    ChapterHost* chapter = Chapter();
    return chapter ? chapter->GetInventory() : nullptr;
}

// The level's name serves as the layer group, so SetName has to come before the first call.
Layer* Puzzle::AddPuzzleLayer(const char* layerName, const char* picture, int32_t depth,
                              LayerFill fill, int32_t* spriteId) const
{
    return RecreateLayer(GetEngineServices().renderer, name, layerName, picture, depth, fill,
                         spriteId);
}

void Puzzle::RemoveDialogElements()
{
    RemoveFromHud(&dialogWindow);
    RemoveFromHud(&firstButton);
    RemoveFromHud(&secondButton);
    RemoveFromHud(&dialogText);
}

// The animations are owned by the puzzle and made in ShowSolved; the null pointers keep Update
// from touching them and let this be called twice.
void Puzzle::DeleteWelldone()
{
    delete well;
    well = nullptr;
    delete done;
    done = nullptr;
    ReleaseSound(GetEngineServices().soundManager, &welldoneSound);
}

int Puzzle::Update(float dt)
{
    if (well) {
        well->Update(dt);
    }
    if (done) {
        done->Update(dt);
    }
    return 1;
}

void Puzzle::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (dialogWindow != 0 || !mouse) {
        return;
    }
    // The mouse stores its new position only after reporting the move: without the move
    // added, a pointer that jumps onto the band and rests there would not show the way back.
    const bool band = InBottomBand(mouse->GetX() + dx, mouse->GetY() + dy);
    GetGameSeam().SetCursorState(band ? "TRAVEL_SOUTH" : "NORMAL");
}

// Acts on the press alone. A subclass still handles the same press after this call, even when it
// has started the fade back.
void Puzzle::OnLeftButton(Mouse* mouse, int pressed)
{
    if (dialogWindow != 0 || !pressed || !mouse) {
        return;
    }
    if (InBottomBand(mouse->GetX(), mouse->GetY())) {
        if (ChapterHost* chapter = Chapter()) {
            chapter->GoToLevel(backScene, nullptr, TransitionMode::Fade);
        }
    }
}

void Puzzle::OnEnter()
{
    if (GameHud* hud = Hud()) {
        hud->SetSkipMode(true);
        hud->RewindHintRecharge();
    }
    if (Inventory* inventory = ChapterInventory()) {
        inventory->SetEnabled(false);
    }
    if (GameHud* hud = Hud()) {
        hud->SetHintButtonVisible(true);
    }
    if (const PuzzleScene* scene = Scene()) {
        SetBackScene(scene->backScene);
    }
}

void Puzzle::OnLeave()
{
    if (GameHud* hud = Hud()) {
        hud->SetSkipMode(false);
    }
    if (Inventory* inventory = ChapterInventory()) {
        inventory->SetEnabled(true);
    }
    if (GameHud* hud = Hud()) {
        hud->SetHintButtonVisible(false);
    }
    // The pause menu or skip offer that MENU or SKIP opened just before the band was pressed
    // would stay over the level faded to. The solved dialog goes only through its Close,
    // which moves the story on.
    if (secondButton != 0) {
        // The pause menu and the skip offer have two buttons, the solved dialog one, so
        // secondButton tells them apart.
        CloseDialog();
    }
}

void Puzzle::SetSolvedMessage(const char* text)
{
    CopyString(solvedMessage, text);
}

// While a dialog is up this does nothing. dialogOpen is set even without a canvas, so a game that
// reads it stops taking input, while dialogWindow then stays 0.
void Puzzle::ShowSolved()
{
    if (dialogWindow != 0) {
        return;
    }
    dialogOpen = true;
    if (UICanvas* canvas = HudCanvas()) {
        dialogWindow = IdOrZero(canvas->AddWindow(210, 212, 605, 345, 0, "LARGE"));
        firstButton = IdOrZero(
            canvas->AddButton(362, 450, 300, 60, "Close", "MEDIUM", OnSolvedCloseButton, 0));
        dialogText = IdOrZero(canvas->AddText(310, 350, 400, 200, solvedMessage));
    }
    // Without a canvas nothing blocks a second call: the first flourish must not be lost.
    DeleteWelldone();
    Layer* wellLayer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kWelldoneLayer1);
    Layer* doneLayer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kWelldoneLayer2);
    // One missing layer leaves out both halves, while the sound is tried regardless.
    if (wellLayer && doneLayer) {
        well = new SpriteAnimation(kWellX, kWelldoneY, true, kWelldoneTicksPerFrame,
                                   kWelldoneFrameSize, 0, wellLayer);
        done = new SpriteAnimation(kDoneX, kWelldoneY, true, kWelldoneTicksPerFrame,
                                   kWelldoneFrameSize, 0, doneLayer);
    }
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        welldoneSound = IdOrZero(sounds->LoadSound(kWelldoneSound, SoundGroup::Effects));
        if (welldoneSound != 0) {
            sounds->PlaySound(welldoneSound);
        }
    }
}

void Puzzle::CloseSolvedDialog()
{
    RemoveFromHud(&dialogWindow);
    RemoveFromHud(&firstButton);
    RemoveFromHud(&dialogText);
    // Set before the story moves on, because GoToNextLevel takes it back if the puzzle is still
    // the current level afterwards.
    completed = true;
    DeleteWelldone();
    // The dialog-open flag stays: a game that reads it stays inert if it is ever shown again.
    MoveStoryOn();
}

void Puzzle::CloseDialog()
{
    RemoveDialogElements();
    dialogOpen = false;
}

void Puzzle::ClosePauseMenu()
{
    RemoveFromHud(&dialogWindow);
    RemoveFromHud(&firstButton);
    RemoveFromHud(&secondButton);
    dialogOpen = false;
}

void Puzzle::OpenPauseMenu()
{
    if (dialogWindow != 0) {
        return;
    }
    const SceneWindowIds ids = OpenPauseWindow(HudCanvas(), PauseWindowSize::FullScreen,
                                               OnResumeGameButton, Level::OnQuitToMainMenuButton);
    dialogWindow = ids.window;
    firstButton = ids.button;
    secondButton = ids.secondButton;
    dialogOpen = true;
}

void Puzzle::RequestHint()
{
    if (dialogWindow != 0) {
        return;
    }
    const SceneWindowIds ids =
        OpenSkipOffer(HudCanvas(), PauseWindowSize::FullScreen, OnSkipYesButton, OnSkipNoButton);
    dialogWindow = ids.window;
    dialogText = ids.text;
    firstButton = ids.button;
    secondButton = ids.secondButton;
    dialogOpen = true;
}

// Buttons are given a plain function without an object, so each handler looks up the puzzle that
// is current when it is pressed and leaves the dialog alone if there is none.
void Puzzle::OnSolvedCloseButton()
{
    if (Puzzle* puzzle = CurrentLevelOf<Puzzle>()) {
        puzzle->CloseSolvedDialog();
    }
}

void Puzzle::OnResumeGameButton()
{
    if (Puzzle* puzzle = CurrentLevelOf<Puzzle>()) {
        puzzle->ClosePauseMenu();
    }
}

void Puzzle::OnSkipYesButton()
{
    if (Puzzle* puzzle = CurrentLevelOf<Puzzle>()) {
        // The offer has to go first: ShowSolved returns at once while dialogWindow is set.
        puzzle->CloseDialog();
        puzzle->ShowSolved();
    }
    if (GameHud* hud = Hud()) {
        hud->RestartHintRecharge();
    }
}

void Puzzle::OnSkipNoButton()
{
    if (Puzzle* puzzle = CurrentLevelOf<Puzzle>()) {
        puzzle->CloseDialog();
    }
}

const PuzzleScene* Puzzle::Scene() const
{
    return FindPuzzleScene(name);
}

// The changes are applied before the jump, so the next level is entered with them in place.
void Puzzle::MoveStoryOn()
{
    if (const PuzzleScene* scene = Scene()) {
        ApplyPuzzleWorldChanges(*scene, Chapter(), ChapterInventory());
    }
    GoToNextLevel();
}

// Goes to the next level if the chapter has it, else to the back scene, else stays. Members are
// read after GoToLevel, so the jump must not delete this puzzle.
void Puzzle::GoToNextLevel()
{
    const PuzzleScene* scene = Scene();
    ChapterHost* chapter = Chapter();
    if (!scene || !chapter) {
        return;
    }
    const char* target = scene->nextLevel;
    if (!chapter->FindLevel(target)) {
        target = backScene;
    }
    if (chapter->FindLevel(target)) {
        chapter->GoToLevel(target, nullptr, TransitionMode::Immediate);
    }
    if (chapter->GetCurrentLevel() == this) {
        completed = false;
    }
    // Logged even when no level was found to go to.
    if (Profile* profile = GetGameSeam().GetCurrentProfile()) {
        profile->LogPuzzleComplete(name);
    }
}
