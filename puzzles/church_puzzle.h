// The memory game on the church wall: twelve covered tiles, turned two at a time; a pair of
// the same sign stays open and that part of the finished picture fades in, any other two are
// covered again after a second. Six pairs open the secret cabinet.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/puzzle.h"

class Layer;
class SceneFactory;
class SpriteAnimation;

class ChurchPuzzle : public Puzzle {
public:
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kCells = kColumns * kRows;
    static constexpr int32_t kPairs = kCells / 2;
    // The grid's corner on the screen and its square cells.
    static constexpr int32_t kGridX = 106;
    static constexpr int32_t kGridY = 51;
    static constexpr int32_t kCell = 202;

    ChurchPuzzle();
    ~ChurchPuzzle() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // The cell (row x 4 + column) under a point, or -1 off the panel.
    static int32_t CellAt(int32_t x, int32_t y);

    static Level* Make(const char* chapter, const char* path);

    // Read access for tests.
    bool IsOpen(int32_t cell) const { return open[cell]; }
    bool IsMatched(int32_t cell) const { return matched[cell] != 0; }
    int32_t GetPairsFound() const { return pairsFound; }
    int32_t GetOpenCount() const { return openCount; }
    bool IsCoverBackPending() const { return coverBackPending; }
    bool IsFadeRunning() const { return fadeRunning; }
    float GetFadeAlpha() const { return fadeAlpha; }
    int32_t GetCover(int32_t cell) const { return covers[cell]; }
    int32_t GetSolvedTile(int32_t cell) const { return solvedTiles[cell]; }
    const SpriteAnimation* GetFlip(int32_t index) const { return flips[index]; }

private:
    void TurnTile(int32_t cell);
    void StartFlip(float x, float y);
    void StartCoverFlips(float x1, float y1, float x2, float y2);
    void PlayFlipSound();
    void CheckPairs();
    void StartPairFade(int32_t first, int32_t second);
    void UpdateCoverBack(float dt);
    void UpdatePairFade(float dt);
    SpriteAnimation* NewFlip(float x, float y);
    void SetAlpha(Layer* layer, int32_t sprite, float alpha);

    std::array<int32_t, kCells> covers{};
    std::array<int32_t, kCells> faces{};
    std::array<int32_t, kCells> solvedTiles{};
    std::array<int32_t, kCells> matched{};
    std::array<bool, kCells> open{};
    int32_t openCount = 0;
    int32_t pairsFound = 0;
    uint32_t coverBackTimer = 0;
    uint32_t fadeTimer = 0;
    bool coverBackPending = false;
    bool fadeRunning = false;
    float fadeAlpha = 0.0f;
    std::array<int32_t, 2> fadingPair{-1, -1};
    std::array<SpriteAnimation*, 2> flips{};
    Layer* coverLayer = nullptr;
    Layer* faceLayer = nullptr;
    Layer* solvedLayer = nullptr;
    Layer* flipLayer = nullptr;
    int32_t flipSoundCounter = 0;
    std::array<int32_t, 2> flipSounds{};
    // Loaded once: each match plays it again rather than loading a copy that is never freed.
    int32_t correctSound = 0;
};

void RegisterChurchPuzzle(SceneFactory& factory);
