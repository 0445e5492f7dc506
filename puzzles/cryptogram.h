// The letter grid: five rows of seven letters whose columns are shuffled; a press exchanges a
// letter with its neighbour in the same column, and the rows spelling the five words in any
// order open it. A chapter of its own: shown and heard from construction, it ends its chapter
// once solved or skipped through its own dialogs.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/canvas_dialogs.h"
#include "puzzles/swap_grid.h"
#include "scenes/level.h"
#include "scenes/sound_rotation.h"

class Layer;
class SceneFactory;

class Cryptogram : public Level {
public:
    static constexpr const char* kLevelName = "CRYPTOGRAM";
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 7;
    static constexpr const char* kBackgroundLayer = "CryptogramBG";
    static constexpr const char* kLetterLayer = "Text";
    static constexpr const char* kFrameLayer = "Cryptogram";
    static constexpr const char* kBackgroundPicture =
        "./data/gfx/puzzles/Cryptogram/Background.png";
    static constexpr const char* kLetterPicture = "./data/gfx/puzzles/Cryptogram/Text.png";
    static constexpr const char* kFramePicture = "./data/gfx/puzzles/Cryptogram/Foreground.png";
    static constexpr const char* kPianoSound = "./data/sfx/Ambient/MediumPiano.ogg";
    static constexpr std::array<const char*, 3> kTypingSounds{
        "./data/sfx/Common/TypingSound1.ogg", "./data/sfx/Common/TypingSound2.ogg",
        "./data/sfx/Common/TypingSound3.ogg"};
    static constexpr const char* kSolvedText =
        "Great Work! You have opened the cryptogram. What does it hold inside?";

    Cryptogram();
    ~Cryptogram() override;

    int Update(float dt) override;
    UICanvas* GetCanvas() override { return dialogs.GetCanvas(); }
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnRightButton(Mouse* mouse, int pressed) override;
    bool IsModal() const override { return dialogs.IsDialogOpen(); }
    void OnMiddleButton(Mouse* mouse, int pressed) override;

    // Exchanges the letters and tiles of two cells of a column.
    void SwapCells(int32_t rowA, int32_t rowB, int32_t column);
    // True when every word is spelt by some row.
    bool CheckSolved() const;

    // The dialogs' button actions.
    using Buttons = CanvasDialogButtons<Cryptogram>;

    // Read access for tests and tools.
    const char* GetRow(int32_t row) const;
    int32_t GetTile(int32_t row, int32_t column) const { return grid.GetTile(row, column); }
    const CanvasDialogs& GetDialogs() const { return dialogs; }
    int32_t GetPianoSound() const { return piano; }
    const SoundRotation& GetTypingSounds() const { return typing; }

private:
    friend Buttons;
    void ApplyStartSwaps();
    void AddTiles();

    SwapGrid grid{207, 200, 55, 40, kRows, kColumns};
    std::array<std::array<char, 8>, kRows> rows{};
    Layer* letterLayer = nullptr;
    CanvasDialogs dialogs;
    int32_t piano = -1;
    SoundRotation typing;
};

void RegisterCryptogram(SceneFactory& factory);
