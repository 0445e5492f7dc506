// The main menu between the intro and a chapter: an animated picture (a fading cover, a
// bobbing boat, scrolling fog, looping water) under its own canvas with the main page, the
// options, the credits and the two player dialogs. The Game gives it all input while it
// exists and updates it once per frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class Layer;
class Mouse;
class UICanvas;
class VideoLayer;

class MainMenu {
public:
    static constexpr const char* kGroup = "MAINMENU";
    // The change-player dialog lists this many players at most.
    static constexpr int32_t kMaxListedPlayers = 5;
    // Nine characters, the cursor '_' and the terminating zero.
    static constexpr size_t kTypedNameSize = 12;
    static constexpr size_t kMaxTypedChars = 9;
    static constexpr int32_t kVolumeStep = 5;

    MainMenu();
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Always 0.
    int Update(float dt);
    void OnMouseMove(Mouse* mouse, int dx, int dy);
    // The canvas first; a press it does not take goes on to the player rows.
    void OnLeftButton(Mouse* mouse, int pressed);
    void OnRightButton(Mouse* mouse, int pressed);
    // Typing first, then the canvas, always both.
    void OnKey(int scanCode, int pressed);

    void ShowMainPage();
    void ShowOptions();
    void ShowCredits();
    // The group's volume moved by step within 0..100, the three volumes into the current
    // profile, and the options labels redrawn.
    void ChangeVolume(int32_t group, int32_t step);
    // Switches the display, tells the mouse, and has the Game rebuild the menu: the menu
    // that called it is gone afterwards.
    static void ChangeDisplayMode(bool fullscreen, bool widescreen);

    // The player dialogs.
    void ShowChangePlayerDialog();
    void CloseChangePlayerDialog();
    void ShowNewPlayerDialog();
    void CloseNewPlayerDialog();
    // True when the selected row's player is the current player afterwards.
    bool LoadSelectedProfile();
    bool DeleteSelectedProfile();
    // True when the typed player is current afterwards, saved or not; false when nothing
    // was typed or the name was refused (a banner says why).
    bool CreateProfileFromTypedName();
    void OnTypedKey(int scanCode, int pressed);

    // Button actions; each finds the menu through the Game.
    static void OnStartGameButton();
    static void OnOptionsButton();
    static void OnExitButton();
    static void OnChangePlayerButton();
    static void OnCloseButton();
    static void OnViewCreditsButton();
    static void OnMusicDownButton();
    static void OnMusicUpButton();
    static void OnEffectsDownButton();
    static void OnEffectsUpButton();
    static void OnVoiceDownButton();
    static void OnVoiceUpButton();
    static void OnWindowedButton();
    static void OnFullscreenButton();
    static void OnWidescreenButton();
    static void OnOkPlayerButton();
    static void OnDeletePlayerButton();
    static void OnNewPlayerButton();
    static void OnCreatePlayerButton();
    static void OnCancelNewPlayerButton();

    // Read access for the Game and tests.
    UICanvas* GetCanvas() const { return canvas; }
    bool IsStartRequested() const { return startRequested != 0; }
    bool IsOptionsOpen() const { return optionsOpen != 0; }
    bool IsChangePlayerOpen() const { return changePlayerOpen != 0; }
    bool IsNewPlayerOpen() const { return newPlayerOpen != 0; }
    const char* GetTypedName() const { return typedName; }
    int32_t GetTypedTextId() const { return typedTextId; }
    int32_t GetSelectedRow() const { return selectedRow; }
    int32_t GetCoverSprite() const { return coverSprite; }
    float GetCoverAlpha() const { return coverAlpha; }
    int32_t GetTypingTurn() const { return typingTurn; }
    int32_t GetTypingSound(size_t index) const { return index < 3 ? typingSounds[index] : 0; }
    float GetBoatPhase() const { return boatPhase; }
    int32_t GetBoatSprite() const { return boatSprite; }
    float GetFogOffset() const { return fogOffset; }
    // Tests: the fog's wrap is checked from an exact offset.
    void SetFogOffset(float offset) { fogOffset = offset; }
    int32_t GetFogSprite(size_t index) const { return index < 2 ? fogSprites[index] : -1; }

private:
    void UpdateCover(float dt);
    void UpdateBoat(float dt);
    void UpdateFog(float dt);
    // Adds the layer, sets its depth and finds it: null when its picture is missing.
    Layer* AddMenuLayer(const char* name, const char* picture, int32_t depth);
    void RemoveMenuLayer(const char* name);
    void ClearBigFont();
    void DrawBigText(float x, float y, const char* text);
    // The highlight bar of a player row on "ProfileNameHighlight".
    void AddRowBar(int32_t row);
    void RedrawTypedName();

    char groupName[256] = "MAINMENU";
    UICanvas* canvas = nullptr;
    uint8_t startRequested = 0;
    uint8_t optionsOpen = 0;
    uint8_t changePlayerOpen = 0;
    uint8_t newPlayerOpen = 0;
    char typedName[kTypedNameSize] = "_";
    int32_t typedTextId = 0;
    int32_t selectedRow = -1;
    int32_t coverSprite = 0;
    float coverAlpha = 1.0f;
    int32_t typingTurn = 0;
    std::array<int32_t, 3> typingSounds{};
    float boatPhase = 0.0f;
    int32_t boatSprite = -1;
    Layer* boatLayer = nullptr;
    float fogOffset = 0.0f;
    std::array<int32_t, 2> fogSprites{-1, -1};
    Layer* fogLayer = nullptr;
    VideoLayer* waterVideo = nullptr;
};
