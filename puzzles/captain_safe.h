// The keypad of the captain's safe: twelve keys, the digits with a clear key and an enter key.
// The right eight digits and enter open it; until the telescope has been set, the keypad does
// not react and no skip is offered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_gate.h"
#include "scenes/sound_rotation.h"

class SceneFactory;

class CaptainSafe : public Puzzle {
public:
    static constexpr const char* kLevelName = "CaptainSafe";
    static constexpr const char* kGroup = "CaptainSafe";
    static constexpr const char* kBackgroundLayer = "CaptainSafeBackground";
    static constexpr const char* kPressedLayer = "CaptainSafePressed";
    static constexpr const char* kBackgroundPicture =
        "./data/gfx/puzzles/CaptainSafe/Background.jpg";
    static constexpr const char* kPressedPicture = "./data/gfx/puzzles/CaptainSafe/Pressed.jpg";
    static constexpr std::array<const char*, 3> kButtonSounds{
        "./data/gfx/puzzles/CaptainSafe/Button1.ogg", "./data/gfx/puzzles/CaptainSafe/Button2.ogg",
        "./data/gfx/puzzles/CaptainSafe/Button3.ogg"};
    static constexpr const char* kOpenSound = "./data/gfx/puzzles/CaptainSafe/Open.ogg";
    static constexpr const char* kWrongSound = "./data/gfx/puzzles/CaptainSafe/Wrong.ogg";
    static constexpr const char* kGateLevel = "Telescope";
    static constexpr const char* kGateMessage =
        "It will be useless to try opening this if I don't know the right combination...";
    static constexpr const char* kSolved =
        "The safe has opened! It looks like there are important documents inside.";

    // The keypad: 4 rows of 3 keys, each 92 x 94.
    static constexpr int kRows = 4;
    static constexpr int kColumns = 3;
    static constexpr int kLeft = 477;
    static constexpr int kTop = 251;
    static constexpr int kKeyWidth = 92;
    static constexpr int kKeyHeight = 94;
    static constexpr int kRight = kLeft + kColumns * kKeyWidth;
    static constexpr int kBottom = kTop + kRows * kKeyHeight;
    static constexpr int kClearKey = 10;
    static constexpr int kZeroKey = 11;
    static constexpr int kEnterKey = 12;
    static constexpr size_t kTypedSize = 512;

    CaptainSafe();
    ~CaptainSafe() override;

    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;
    void RequestHint() override;

    // The key number (1 to 12, row by row) under a point, or 0 off the keypad.
    static int KeyAt(int x, int y);

    static Level* Make(const char* chapterNameOrNull, const char* path);

    // Read access for tests.
    const char* GetTypedText() const { return typedText; }
    bool IsGateOpen() const { return gate.IsOpen(); }
    int32_t GetGateBanner() const { return gate.GetBanner(); }
    int32_t GetKeySoundCounter() const { return buttonSounds.GetTurn(); }
    // By key number 1 to 12; -1 outside.
    int32_t GetKeySprite(int key) const;
    bool IsKeyLit(int key) const;

private:
    static size_t IndexOf(int row, int column) { return static_cast<size_t>(row + 4 * column); }
    static void Play(int32_t sound);
    void PressKey(int row, int column);

    std::array<int32_t, 12> keySprites{};
    std::array<bool, 12> keyLit{};
    std::array<float, 12> keyTimers{};
    char typedText[kTypedSize] = {};
    size_t typedLength = 0;
    PuzzleGate gate{kGateMessage, false};
    SoundRotation buttonSounds;
    int32_t openSound = 0;
    int32_t wrongSound = 0;
};

void RegisterCaptainSafe(SceneFactory& factory);
