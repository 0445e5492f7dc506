// The engine-room door control in the cellar: twelve buttons, each pressed at most once per
// attempt, fill five lamp slots that turn green or red; five right presses pull the lever and
// turn the handle, a wrong attempt jams the lever and starts over a second later. It can be
// played only once the lighter has been found.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_gate.h"
#include "puzzles/texture_rect.h"
#include "scenes/sound_rotation.h"

class Layer;
class SceneFactory;
class SpriteAnimation;

class FlashingLights : public Puzzle {
public:
    static constexpr int32_t kButtons = 12;
    static constexpr int32_t kSlots = 5;
    // One press animation per press over the life of the level at most; finished ones are
    // reclaimed when the list is full.
    static constexpr int32_t kMaxPressAnimations = 1001;
    static constexpr const char* kGateText =
        "I should search the storage area before going deeper into the cellar";

    // Where the pictures lie on elements.png and lever_handle.png, as fractions of each.
    using TextureRect = ::TextureRect;
    static constexpr TextureRect kUnlitRing{0.0f, 0.0f, 0.166f, 0.62f};
    static constexpr TextureRect kLitRing{0.166f, 0.0f, 0.332f, 0.62f};
    static constexpr TextureRect kGreenLamp{0.0f, 0.62f, 0.1f, 1.0f};
    static constexpr TextureRect kRedLamp{0.2f, 0.62f, 0.3f, 1.0f};
    static constexpr TextureRect kLever{0.0f, 0.0f, 0.5f, 1.0f};
    static constexpr TextureRect kHandle{0.5f, 0.0f, 1.0f, 1.0f};

    FlashingLights();
    ~FlashingLights() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;
    void RequestHint() override;

    // The button under a point, or -1; a later box wins.
    static int32_t ButtonAt(int32_t x, int32_t y);

    static Level* Make(const char* chapter, const char* path);

    // Read access for tests.
    int32_t GetSlot(int32_t slot) const { return slots[slot]; }
    bool IsUsed(int32_t button) const { return used[button] != 0; }
    int32_t GetRightCount() const { return rightCount; }
    int32_t GetFilledCount() const { return filledCount; }
    bool IsResetting() const { return resetting; }
    bool IsWon() const { return won; }
    bool IsGateOpen() const { return gate.IsOpen(); }
    int32_t GetGateBanner() const { return gate.GetBanner(); }
    int32_t GetLitSprite(int32_t button) const { return litSprites[button]; }
    int32_t GetGreenLamp(int32_t slot) const { return greenLamps[slot]; }
    int32_t GetRedLamp(int32_t slot) const { return redLamps[slot]; }
    int32_t GetPressAnimationCount() const { return pressAnimationCount; }
    const SpriteAnimation* GetLeverAnimation() const { return leverAnimation; }
    const SpriteAnimation* GetJamAnimation() const { return jamAnimation; }
    const SpriteAnimation* GetDoorAnimation() const { return doorAnimation; }

private:
    void PressButton(int32_t button);
    void AppendPressAnimation(int32_t button);
    void CheckLever();
    void UpdateReset(float dt);
    void SetAlpha(int32_t sprite, float alpha);
    void SetLeverAlpha(float alpha);
    void SetHandleAlpha(float alpha);

    std::array<int32_t, kButtons> buttonSprites{};
    std::array<int32_t, kButtons> litSprites{};
    std::array<int32_t, kSlots> greenLamps{};
    std::array<int32_t, kSlots> redLamps{};
    std::array<int32_t, kSlots> target{};
    std::array<int32_t, kButtons> used{};
    std::array<int32_t, kSlots> slots{-1, -1, -1, -1, -1};
    int32_t leverSprite = -1;
    int32_t handleSprite = -1;
    int32_t rightCount = 0;
    int32_t filledCount = 0;
    bool resetting = false;
    bool won = false;
    float resetTimer = 0.0f;
    SoundRotation pressSounds;
    int32_t doorSound = 0;
    SpriteAnimation* jamAnimation = nullptr;
    SpriteAnimation* leverAnimation = nullptr;
    SpriteAnimation* doorAnimation = nullptr;
    std::array<SpriteAnimation*, kMaxPressAnimations> pressAnimations{};
    int32_t pressAnimationCount = 0;
    Layer* elements = nullptr;
    Layer* leverHandle = nullptr;
    Layer* jamLayer = nullptr;
    Layer* leverLayer = nullptr;
    Layer* pressLayer = nullptr;
    Layer* doorLayer = nullptr;
    PuzzleGate gate{kGateText, true};
};

void RegisterFlashingLights(SceneFactory& factory);
