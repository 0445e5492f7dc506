// The picture on Anna's box lid, cut into 30 tiles, 5 rows of 6, whose tiles stand in the wrong
// rows of their own columns. A press on a tile exchanges it with its neighbour below (the
// bottom row with the one above); once every tile is home the box opens.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/swap_grid.h"
#include "scenes/sound_rotation.h"

class Layer;
class SceneFactory;

class AnnaBox : public Puzzle {
public:
    static constexpr const char* kLevelName = "AnnaBox";
    static constexpr const char* kBackgroundLayer = "AB_Background";
    static constexpr const char* kTileLayer = "BoxPicture";
    static constexpr const char* kGridLayer = "Grid";
    static constexpr const char* kBackgroundPicture = "./data/gfx/puzzles/AnnaBox/Background.jpg";
    static constexpr const char* kTilePicture = "./data/gfx/puzzles/AnnaBox/BoxPicture.jpg";
    static constexpr const char* kGridPicture = "./data/gfx/puzzles/AnnaBox/Grid.png";
    static constexpr const char* kPianoSound = "./data/sfx/Ambient/MediumPiano.ogg";
    static constexpr std::array<const char*, 3> kTypingSounds{
        "./data/sfx/Common/TypingSound1.ogg", "./data/sfx/Common/TypingSound2.ogg",
        "./data/sfx/Common/TypingSound3.ogg"};
    static constexpr const char* kSolved = "Anna's box has opened. There is something inside!";

    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kLeft = 212;
    static constexpr int32_t kTop = 134;
    static constexpr int32_t kCell = 100;
    static constexpr int32_t kRight = kLeft + kColumns * kCell;
    static constexpr int32_t kBottom = kTop + kRows * kCell;

    AnnaBox();
    ~AnnaBox() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnKey(int scanCode, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // Exchanges the tiles of two rows of a column and moves their sprites.
    void SwapCells(int32_t rowA, int32_t rowB, int32_t column);
    // True when every cell shows the tile that belongs there.
    bool IsWhole() const;

    // Read access for tests.
    int32_t GetTile(int32_t row, int32_t column) const { return current.GetTile(row, column); }
    int32_t GetHomeTile(int32_t row, int32_t column) const { return home.GetTile(row, column); }
    int32_t GetPianoSound() const { return piano; }
    const SoundRotation& GetTypingSounds() const { return typing; }
    bool HasTiles() const { return tileLayer != nullptr; }

private:
    void AddTiles();
    void ApplyStartSwaps();

    Layer* tileLayer = nullptr;
    int32_t piano = -1;
    SoundRotation typing;
    SwapGrid current{kLeft, kTop, kCell, kCell, kRows, kColumns};
    // Where each tile belongs; never changes after construction.
    SwapGrid home{kLeft, kTop, kCell, kCell, kRows, kColumns};
};

void RegisterAnnaBox(SceneFactory& factory);
