/*
 * Turns clicks on a twelve-key pad into typed digits and compares them with the stored combination
 * when enter is pressed. The constructor loads the sounds and lays an invisible lit copy of each
 * key over the background; OnLeftButton converts a click to a row and column, PressKey acts on it,
 * and Update puts the lit copy out again. Sprites, lit flags and timers are parallel arrays that
 * share the index from IndexOf. OnEnter tests the gate, and while that is closed neither key
 * presses nor hint requests have an effect.
 */
#include "puzzles/captain_safe.h"

#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/scene_factory.h"

namespace {

constexpr int32_t kBackgroundDepth = 1498;
constexpr int32_t kPressedDepth = 1499;
// The lit picture holds the keypad alone: 3 x 92 = 276 wide and 4 x 94 = 376 high. Both sizes turn
// key pixels into texture fractions, so they must change together with the key size.
constexpr float kPressedWidth = 276.0f;
constexpr float kPressedHeight = 376.0f;
// A lit key fades back after about 20 frames.
constexpr float kLightStep = 0.05f;

void ShowSafeLayers(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(CaptainSafe::kGroup, CaptainSafe::kBackgroundLayer, visible);
        renderer->SetLayerVisible(CaptainSafe::kGroup, CaptainSafe::kPressedLayer, visible);
    }
}

}  // namespace

CaptainSafe::CaptainSafe()
{
    SetName(kLevelName);
    SetSolvedMessage(kSolved);
    completed = false;
    // -1 marks a key without a sprite, and it stays that way when the pressed layer cannot be
    // found.
    keySprites.fill(-1);
    SoundManager* manager = GetEngineServices().soundManager;
    buttonSounds.Load(manager, kButtonSounds[0], kButtonSounds[1], kButtonSounds[2],
                      SoundGroup::Effects);
    if (manager) {
        const int32_t open = manager->LoadSound(kOpenSound, SoundGroup::Effects);
        // A failed load is stored as 0, which Play takes as nothing to play.
        openSound = open > 0 ? open : 0;
        const int32_t wrong = manager->LoadSound(kWrongSound, SoundGroup::Effects);
        wrongSound = wrong > 0 ? wrong : 0;
    }
    AddPuzzleLayer(kBackgroundLayer, kBackgroundPicture, kBackgroundDepth,
                   LayerFill::Screen1024x768);
    AddPuzzleLayer(kPressedLayer, kPressedPicture, kPressedDepth);
    if (Layer* pressed = FindGroupLayer(CaptainSafe::kGroup, kPressedLayer)) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const float x = static_cast<float>(kLeft + kKeyWidth * column);
                const float y = static_cast<float>(kTop + kKeyHeight * row);
                const float u = static_cast<float>(kKeyWidth * column);
                const float v = static_cast<float>(kKeyHeight * row);
                // Key 5 (row 1, column 1) covers x 569 to 661 and y 345 to 439 on screen and takes
                // u from 1/3 to 2/3 and v from 0.25 to 0.5.
                const int32_t sprite = pressed->AddSprite(
                    x, y, x + kKeyWidth, y + kKeyHeight, u / kPressedWidth, v / kPressedHeight,
                    (u + kKeyWidth) / kPressedWidth, (v + kKeyHeight) / kPressedHeight, 0.0f);
                pressed->SetSpriteAlpha(sprite, 0.0f);
                keySprites[IndexOf(row, column)] = sprite;
            }
        }
    }
}

CaptainSafe::~CaptainSafe()
{
    buttonSounds.Release();
    for (int32_t* sound : {&openSound, &wrongSound}) {
        ReleaseSound(GetEngineServices().soundManager, sound);
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(kGroup, kBackgroundLayer);
        renderer->RemoveLayer(kGroup, kPressedLayer);
    }
}

Level* CaptainSafe::Make(const char* /*chapterNameOrNull*/, const char* /*path*/)
{
    return new CaptainSafe;
}

void RegisterCaptainSafe(SceneFactory& factory)
{
    factory.Register("CaptainSafe", CaptainSafe::Make);
}

int CaptainSafe::KeyAt(int x, int y)
{
    // The right and bottom edges are excluded: x = 752 still hits the last column, 753 gives 0.
    if (x < kLeft || x >= kRight || y < kTop || y >= kBottom) {
        return 0;
    }
    // A point at (600, 400) gives column 123 / 92 = 1 and row 149 / 94 = 1, so key 5.
    const int column = (x - kLeft) / kKeyWidth;
    const int row = (y - kTop) / kKeyHeight;
    return 3 * row + column + 1;
}

int32_t CaptainSafe::GetKeySprite(int key) const
{
    if (key < 1 || key > kRows * kColumns) {
        return -1;
    }
    // Keys are numbered by row but stored by column: key 3 is row 0, column 2, and so index 0 + 4
    // * 2 = 8.
    return keySprites[IndexOf((key - 1) / kColumns, (key - 1) % kColumns)];
}

bool CaptainSafe::IsKeyLit(int key) const
{
    if (key < 1 || key > kRows * kColumns) {
        return false;
    }
    return keyLit[IndexOf((key - 1) / kColumns, (key - 1) % kColumns)];
}

void CaptainSafe::Play(int32_t sound)
{
    if (sound != 0) {
        if (SoundManager* manager = GetEngineServices().soundManager) {
            manager->PlaySound(sound);
        }
    }
}

int CaptainSafe::Update(float dt)
{
    Puzzle::Update(dt);
    Layer* pressed = FindGroupLayer(CaptainSafe::kGroup, kPressedLayer);
    for (size_t i = 0; i < keyLit.size(); ++i) {
        if (!keyLit[i]) {
            continue;
        }
        // With dt = 1 the timer needs about 20 updates to pass 1.0. The sprite keeps full alpha
        // until then and drops to 0 in one step.
        keyTimers[i] += kLightStep * dt;
        if (keyTimers[i] > 1.0f) {
            if (pressed) {
                pressed->SetSpriteAlpha(keySprites[i], 0.0f);
            }
            keyLit[i] = false;
            keyTimers[i] = 0.0f;
        }
    }
    return 1;
}

void CaptainSafe::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    if (dialogOpen || !pressed || !gate.IsOpen() || !mouse) {
        return;
    }
    const int x = mouse->GetX();
    const int y = mouse->GetY();
    // Points off the keypad must go before the divisions below, which round toward zero: x = 470
    // would otherwise count as column 0.
    if (KeyAt(x, y) == 0) {
        return;
    }
    PressKey((y - kTop) / kKeyHeight, (x - kLeft) / kKeyWidth);
}

void CaptainSafe::PressKey(int row, int column)
{
    const size_t index = IndexOf(row, column);
    keyLit[index] = true;
    // Pressing a key that is still lit restarts its time.
    keyTimers[index] = 0.0f;
    const int key = 3 * row + column + 1;
    if (key == kClearKey) {
        typedLength = 0;
        typedText[0] = '\0';
        Play(wrongSound);
    } else if (key == kEnterKey) {
        // The terminator is compared too: only exactly these digits open the safe.
        if (std::strcmp(typedText, puzzle_solutions::kSafeCombination) == 0) {
            // On success the typed text is kept, and the return skips the lighting at the end, so
            // the enter key does not show as pressed.
            Play(openSound);
            ShowSolved();
            return;
        }
        typedLength = 0;
        typedText[0] = '\0';
        Play(wrongSound);
    } else {
        // A full text takes no more digits; the key still clicks, and the text can never
        // match again until it is cleared.
        if (typedLength + 1 < kTypedSize) {
            // Clear and enter are handled above, so the key is 1 to 9 or the zero key, whose
            // number 11 would not give a digit by addition.
            typedText[typedLength++] = key == kZeroKey ? '0' : static_cast<char>('0' + key);
            typedText[typedLength] = '\0';
        }
        buttonSounds.PlayThenAdvance();
    }
    if (Layer* pressedLayer = FindGroupLayer(CaptainSafe::kGroup, kPressedLayer)) {
        pressedLayer->SetSpriteAlpha(keySprites[index], 1.0f);
    }
}

void CaptainSafe::OnEnter()
{
    Puzzle::OnEnter();
    ShowSafeLayers(true);
    // Tested on each entry, so a gate level completed since the last visit counts.
    gate.Test(PuzzleGate::LevelCompleted(kGateLevel));
}

void CaptainSafe::OnLeave()
{
    Puzzle::OnLeave();
    ShowSafeLayers(false);
    gate.RemoveBanner();
}

void CaptainSafe::RequestHint()
{
    if (gate.IsOpen()) {
        Puzzle::RequestHint();
    }
}
