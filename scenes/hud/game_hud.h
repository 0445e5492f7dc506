// The overlay above every level: the MENU and HINT buttons, the hint recharge and the flourish
// when a hint is ready again, the clouds movie at the bottom of the layer order and the rain of
// the rainy chapters. Its canvas is where scenes and puzzles put their dialogs and tooltips.
#pragma once

#include <cstdint>

class ChapterHost;
class Mouse;
class SpriteAnimation;
class UICanvas;
class VideoLayer;

class GameHud {
public:
    static constexpr const char* kGroup = "GAMEHUD";
    static constexpr const char* kCanvasName = "GAMEHUD_CANVAS";
    static constexpr const char* kRechargeLayer = "HintRechargeLayer";
    static constexpr const char* kAvailableLayer = "HintAvailableLayer";
    static constexpr const char* kCloudsLayer = "TheoraVideoLayer";
    static constexpr const char* kCloudsMovie = "./data/gfx/Videos/Clouds.avi";
    static constexpr int32_t kRainEmitterType = 4;

    // Null uses no host. The host outlives the display; one display exists at a time.
    explicit GameHud(ChapterHost* host = nullptr);
    ~GameHud();
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    int Update(float dt);
    UICanvas* GetCanvas() const { return canvas; }
    void OnMouseMove(Mouse* mouse, int dx, int dy);
    int OnLeftButton(Mouse* mouse, int pressed);
    int OnRightButton(Mouse* mouse, int pressed);
    void OnKey(int scanCode, int pressed);

    // Each does nothing while the current level shows something modal, or when its button
    // was pressed in a level that has been left since.
    static void OnMenuButton();
    static void OnHintButton();
    // The current level was left or deleted: a button pressed before acts on nothing.
    void OnLevelLeft();

    // The next hint waits the full time again.
    void RestartHintRecharge();
    void RewindHintRecharge();
    // The hint layers and the canvas; not the clouds or the rain.
    void SetVisible(bool visible);
    void SetSkipMode(bool skip);
    void SetHintButtonVisible(bool visible);
    void SetRainVisible(bool visible);
    // The old rain fades out with its drops; the new one starts hidden.
    void RecreateRain();
    // After a display-mode change.
    void Rebuild();

    int32_t GetHintButton() const { return hintButton; }
    const char* GetHintCaption() const { return hintCaption; }
    bool IsSkipMode() const { return skipMode; }
    bool IsHintButtonShown() const { return hintButtonShown; }
    // -1 when there is no rain.
    int32_t GetRainEmitter() const { return rain; }
    const SpriteAnimation* GetRechargeAnimation() const { return recharge; }
    const SpriteAnimation* GetAvailableAnimation() const { return available; }
    VideoLayer* GetCloudsMovie() const;

private:
    void AddButtons();
    void AddHintButton();
    void MakeRecharge();
    void MakeClouds();
    void MakeRain();

    enum OwnButton { kMenuPress, kHintPress, kOwnButtonCount };
    // A press the button took whose action has not run, and whether its level has gone since.
    struct OwnPress {
        bool pressed = false;
        bool outdated = false;
    };

    // True when the button's action still due comes from a press in the current level's time.
    static bool TakeButtonAction(OwnButton button);
    // MENU or HINT under the press, whichever of them the canvas holds; kOwnButtonCount for
    // neither.
    OwnButton OwnButtonAt(const Mouse* mouse) const;

    ChapterHost* host = nullptr;
    // One for each button: both actions may be due at once, each from its own level. Presses
    // on the dialogs' buttons of the same canvas leave them alone.
    OwnPress ownPresses[kOwnButtonCount];
    int32_t menuButton = -1;
    int32_t hintButton = -1;
    const char* hintCaption = "HINT";
    bool skipMode = false;
    // Hidden until a level that answers it shows it: a chapter of games with HINT buttons of
    // their own would otherwise show one here that does nothing.
    bool hintButtonShown = false;
    UICanvas* canvas = nullptr;
    SpriteAnimation* recharge = nullptr;
    SpriteAnimation* available = nullptr;
    int32_t rain = -1;
};
