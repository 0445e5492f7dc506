// The ring lock of the upper lodge: five rings, one above the other, slid sideways with the
// pointer. The lock turns further the closer all five stand to their marks, and letting go
// with them close enough opens it.
#pragma once

#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/rect_drag.h"

class Layer;
class SceneFactory;

class RingPuzzle : public Puzzle {
public:
    static constexpr const char* kLevelName = "RingPuzzle";
    static constexpr const char* kBackgroundLayer = "RingPuzzleBackground";
    static constexpr const char* kRingLayer = "Rings";
    static constexpr const char* kForegroundLayer = "RingPuzzleForeground";
    static constexpr const char* kLockLayer = "RingPuzzleLock";
    static constexpr const char* kLockTopLayer = "RingPuzzleLockTop";
    static constexpr const char* kBackgroundPicture =
        "./data/gfx/Puzzles/RingPuzzle/Background.png";
    static constexpr const char* kRingPicture = "./data/gfx/Puzzles/RingPuzzle/Rings.png";
    static constexpr const char* kForegroundPicture =
        "./data/gfx/Puzzles/RingPuzzle/Foreground.png";
    static constexpr const char* kLockPicture = "./data/gfx/Puzzles/RingPuzzle/Lock.png";
    static constexpr const char* kLockTopPicture = "./data/gfx/Puzzles/RingPuzzle/Lock_Top.png";
    static constexpr const char* kRingSound = "./data/sfx/Events/RingMoving.ogg";
    static constexpr const char* kSolved =
        "The lock is open now! I can go and investigate downstairs.";

    static constexpr int32_t kRingCount = 5;
    static constexpr int32_t kRingTop = 238;
    static constexpr int32_t kRingWidth = 1024;
    static constexpr int32_t kRingHeight = 87;
    static constexpr int32_t kLeftmostX = -295;
    static constexpr int32_t kRightLimit = 1430;
    static constexpr int32_t kRightmostX = kRightLimit - kRingWidth;
    static constexpr float kMaxLockAngle = 0.785f;

    // The lock picture's place, turned about its centre; the top part stays put.
    static constexpr float kLockX0 = 196.0f;
    static constexpr float kLockY0 = 254.0f;
    static constexpr float kLockX1 = 524.0f;
    static constexpr float kLockY1 = 337.0f;

    RingPuzzle();
    ~RingPuzzle() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // The sum over the rings of their distance from their marks.
    int32_t GetDistance() const;
    // The lock's turn for a total distance: 45 degrees on the marks, a degree less per 13.33
    // pixels, never below 0.
    static float LockAngleFor(int32_t distance);

    // Read access for tests.
    int32_t GetRingX(int32_t ring) const;
    int32_t GetRingSprite(int32_t ring) const;
    int32_t GetDraggedRing() const { return rings.GetDragged(); }
    float GetLockAngle() const { return lockAngle; }
    int32_t GetLockSprite() const { return lockSprite; }
    int32_t GetRingSound() const { return ringSound; }
    bool IsSolvedOnce() const { return solvedOnce; }

private:
    void RemoveLayers();
    void StopRingSound();

    RectDrag rings;
    bool solvedOnce = false;
    float lockAngle = 0.0f;
    int32_t lockSprite = -1;
    int32_t ringSound = 0;
};

void RegisterRingPuzzle(SceneFactory& factory);
