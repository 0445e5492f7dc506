// The frame every puzzle game shares: the display in skip mode and the bar pushed away while it
// is current, the bottom band that leads back, the solved dialog with its well-done flourish,
// the pause menu and the skip offer on the display's canvas, and the story moved on once the
// solved dialog is closed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scenes/level.h"
#include "scenes/scene_layers.h"

class ChapterHost;
class GameHud;
class Inventory;
class Layer;
class Mouse;
class SpriteAnimation;
class UICanvas;
struct PuzzleScene;

class Puzzle : public Level {
public:
    static constexpr size_t kSolvedMessageSize = 1024;
    static constexpr const char* kWelldoneSound = "./data/sfx/Common/Welldone.ogg";

    // The band along the bottom that leads back, strict on every edge.
    static bool InBottomBand(int x, int y) { return x > 200 && x < 825 && y > 668 && y < 768; }

    Puzzle() = default;
    ~Puzzle() override;

    // Steps the well-done flourish; every game calls it first.
    int Update(float dt) override;
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    // A press in the band goes back through a fade; every game calls it first.
    void OnLeftButton(Mouse* mouse, int pressed) override;
    // Skip mode, the bar away, the hint button shown, then the back scene of the scene table
    // forced whatever the switch asked for.
    void OnEnter() override;
    void OnLeave() override;
    void OpenPauseMenu() override;
    // The skip offer.
    void RequestHint() override;
    bool IsModal() const override { return dialogWindow != 0; }

    void SetSolvedMessage(const char* text);
    void ShowSolved();
    void CloseSolvedDialog();
    void CloseDialog();
    void ClosePauseMenu();

    // The dialogs' buttons act on the level current when they run, when it is a puzzle.
    static void OnSolvedCloseButton();
    static void OnResumeGameButton();
    static void OnSkipYesButton();
    static void OnSkipNoButton();

    // What the chapter holds; each null when there is none.
    static ChapterHost* Chapter();
    static GameHud* Hud();
    static UICanvas* HudCanvas();
    static Inventory* ChapterInventory();

    // Read access for tests.
    int32_t GetDialogWindow() const { return dialogWindow; }
    int32_t GetFirstButton() const { return firstButton; }
    int32_t GetSecondButton() const { return secondButton; }
    int32_t GetDialogText() const { return dialogText; }
    const char* GetSolvedMessage() const { return solvedMessage; }
    const SpriteAnimation* GetWellAnimation() const { return well; }
    const SpriteAnimation* GetDoneAnimation() const { return done; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    bool IsDialogOpen() const { return dialogOpen; }

protected:
    // A picture layer in the group of the puzzle's name, made afresh as RecreateLayer makes it;
    // null without a renderer or the picture.
    Layer* AddPuzzleLayer(const char* layerName, const char* picture, int32_t depth,
                          LayerFill fill = LayerFill::None, int32_t* spriteId = nullptr) const;
    // The row of the scene table under this puzzle's name, or null.
    const PuzzleScene* Scene() const;
    // The way on once the solved dialog is closed: the world changes of the scene table, then
    // the switch and the log.
    void MoveStoryOn();

    bool dialogOpen = false;

private:
    // Switches at once to the next level and logs the solve. A next level missing from the
    // chapter sends the player to the back scene instead; with neither there the completed
    // flag is cleared, so a data error never ends the chapter.
    void GoToNextLevel();
    void RemoveDialogElements();
    void DeleteWelldone();

    int32_t dialogWindow = 0;
    int32_t firstButton = 0;
    int32_t secondButton = 0;
    int32_t dialogText = 0;
    char solvedMessage[kSolvedMessageSize] = {};
    SpriteAnimation* well = nullptr;
    SpriteAnimation* done = nullptr;
    int32_t welldoneSound = 0;
};
