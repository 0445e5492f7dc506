// The rotary telephone in the garden: a finger in a hole and a start of a turn, and the dial
// runs on to the stop and back by itself; five lamps judge the digits, five right ones open it.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_banner.h"
#include "puzzles/texture_rect.h"

class Layer;
class SceneFactory;

class Phone_Puzzle : public Puzzle {
public:
    static constexpr int32_t kDigits = 5;
    static constexpr int32_t kNoHole = -1;
    static constexpr int32_t kCentre = 10;
    static constexpr const char* kEntryText =
        "Somebody tried to hide this number...but why? I think I should try dialing it.";

    // Where the dial, the finger stop and the lamps lie on items.png, as fractions of it.
    using TextureRect = ::TextureRect;
    static constexpr TextureRect kDial{0.0f, 0.0f, 0.264f, 0.35f};
    static constexpr TextureRect kStop{0.959f, 0.0f, 1.0f, 0.044f};
    static constexpr TextureRect kGreenLamp{0.262f, 0.0f, 0.307f, 0.0429f};
    static constexpr TextureRect kRedLamp{kGreenLamp.right, 0.0f, 0.352f, kGreenLamp.bottom};

    Phone_Puzzle();
    ~Phone_Puzzle() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // The digit of the finger hole at a point, kCentre for the middle of the dial, or kNoHole;
    // the boxes hold their edges and a later one wins.
    static int32_t HoleAt(int32_t x, int32_t y);
    // How far the dial turns from a hole to the finger stop; 0 for no hole.
    static float GetStopAngle(int32_t hole);
    // The pointer's angle about the dial's turning point, 0 to 6.28, growing clockwise.
    static float PointerAngle(int32_t x, int32_t y);

    static Level* Make(const char* chapter, const char* path);

    // Read access for tests.
    int32_t GetDialled(int32_t position) const { return dialled[position]; }
    int32_t GetSelectedHole() const { return selectedHole; }
    int32_t GetEnteredCount() const { return enteredCount; }
    int32_t GetRightCount() const { return rightCount; }
    int32_t GetDialSprite() const { return dialSprite; }
    int32_t GetGreenLamp(int32_t position) const { return greenLamps[position]; }
    int32_t GetRedLamp(int32_t position) const { return redLamps[position]; }
    int32_t GetEntryBanner() const { return entryBanner.GetId(); }
    bool IsTurning() const { return turning; }
    bool IsClearing() const { return clearing; }
    float GetDialAngle() const { return dialAngle; }

private:
    void SetDialAngle(float angle);
    void UpdateSpin(float dt);
    void UpdateClear(float dt);
    void EnterDigit(int32_t digit);
    void PlaySound(int32_t id) const;
    void StopSound(int32_t id) const;

    std::array<int32_t, kDigits> greenLamps{-1, -1, -1, -1, -1};
    std::array<int32_t, kDigits> redLamps{-1, -1, -1, -1, -1};
    std::array<int32_t, kDigits> target{};
    std::array<int32_t, kDigits> dialled{-1, -1, -1, -1, -1};
    int32_t pressX = 0;
    int32_t pressY = 0;
    int32_t enteredCount = 0;
    int32_t rightCount = 0;
    int32_t selectedHole = kNoHole;
    int32_t dialSprite = -1;
    int32_t stopSprite = -1;
    bool clearing = false;
    bool turning = false;
    bool forward = false;
    float clearTimer = 0.0f;
    float turnTime = 0.0f;
    float dialAngle = 0.0f;
    float pressAngle = 0.0f;
    PuzzleBanner entryBanner;
    Layer* elements = nullptr;
    int32_t dialSound = 0;
    int32_t firstStopSound = 0;
    int32_t secondStopSound = 0;
};

void RegisterPhonePuzzle(SceneFactory& factory);
