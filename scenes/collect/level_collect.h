// The hidden-object scene: a cluttered picture and a clue list at the bottom of the screen.
// The player clicks the named objects to take them; misses in quick succession freeze the
// scene for a while. Its windows lie on the heads-up display's canvas, its progress is kept as
// a twelve-character level code, and finishing it gives the reward item.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/flying_object.h"
#include "scenes/level.h"
#include "scenes/scene_records.h"
#include "scenes/scene_window.h"
#include "scenes/scrolling_strip.h"
#include "scenes/sound_rotation.h"
#include "scenes/animation_list.h"

class ChapterHost;
class FontLayer;
class Layer;
class Mouse;
class SpriteAnimation;
class UICanvas;

class LevelCollect final : public Level {
public:
    static constexpr size_t kTextSize = 1024;
    static constexpr size_t kMaxObjects = 1000;
    // Finished one-shot animations are dropped, so only running ones count against this.
    static constexpr size_t kMaxAnimations = 1000;

    static constexpr const char* kBackgroundLayer = "LevelBackgroundLayer";
    static constexpr const char* kHidingLayer = "LevelHidingLayer";
    static constexpr const char* kClueFontLayer = "ClueFontLayer";
    static constexpr const char* kClueFontPicture = "./data/gfx/Common/Fonts/ClueFont.png";
    static constexpr const char* kHintPicture = "Hint.png";
    static constexpr const char* kPenaltySound = "./data/sfx/Common/Penalty.ogg";
    static constexpr const char* kWrongClickSound = "./data/sfx/Common/WrongClick.ogg";
    static constexpr const char* kMusicBoxSound = "./data/sfx/Ambient/MusicBox.ogg";
    static constexpr const char* kNoOutroText = "Important item found, adding to inventory!";
    // Each half of the band behind the scene is this wide on the 1024-pixel screen.
    static constexpr float kBackAnimWidth = 800.0f;
    // The penalty for clicking about: each miss adds 1 to a meter that drains by kMeterDecay a
    // tick; past kPenaltyThreshold the clicks stop for kPenaltyTime, counted down by
    // kPenaltyStep a tick, while the cursor turns back upright from kPenaltyTurn times the
    // time left.
    static constexpr float kPenaltyThreshold = 2.5f;
    static constexpr float kMeterDecay = 0.015f;
    static constexpr float kPenaltyTime = 3.0f;
    static constexpr float kPenaltyStep = 0.01f;
    static constexpr float kPenaltyTurn = 15.0f;
    // The tutorial tips of the hidden-object scenes.
    static constexpr int kClueTip = 3;
    static constexpr int kSceneTip = 4;

    // Reads the scene file, loads the sounds, opens the intro window and applies the level
    // code the current profile keeps for the scene.
    LevelCollect(const char* chapterNameOrNull, const char* path);
    ~LevelCollect() override;

    int Update(float dt) override;
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    // A code of any length but 12 changes nothing.
    void ApplyLevelCode(const char* code) override;
    // Twelve '0'/'1' and the terminator: '1' for a found object or a place the scene lacks.
    void GetLevelCode(char* out) override;
    void OnEnter() override;
    void OnLeave() override;
    void OpenPauseMenu() override;
    void RequestHint() override;
    // Every window but the end window, whose reward picture the bar's pickup takes.
    bool IsModal() const override
    {
        return windowKind != WindowKind::None && windowKind != WindowKind::End;
    }

    // Which of the scene's windows is open.
    enum class WindowKind {
        None,
        Intro,
        Pause,
        Hint,
        End,
    };
    WindowKind GetWindowKind() const { return windowKind; }

    // Logs the completion, sends the reward to the bar and returns to the back scene, or
    // leaves the scene current and completed (the chapter ends) when there is none. Once.
    void CompleteScene();
    void OnRewardClicked() override { CompleteScene(); }

    // The buttons' actions; each does nothing unless the current level is a hidden-object scene
    // with a window of the button's kind open.
    static void OnIntroCloseButton();
    static void OnResumeGameButton();
    static void OnQuitToMainMenuButton();
    static void OnHintCloseButton();
    static void OnEndCloseButton();

    void BuildClueList();
    void TakeObject(LevelObject& object);
    // The copy's flight is over: its clue is written again with the number still to find.
    void RefreshClue(const FlyingObject& copy);
    void ShowIntroWindow();
    void ShowEndWindow();
    void CloseIntroWindow();
    void ClosePauseMenu();
    void CloseHintWindow();
    void RemoveLayers();

    // The scenes whose counted clues end in "remaining" and stand centred.
    static bool IsRemainingScene(const char* levelName);

    // Read access for tests.
    const char* GetRewardItem() const { return rewardItem; }
    const char* GetIntroText() const { return introText; }
    const char* GetOutroText() const { return outroText; }
    int32_t GetObjectCount() const { return static_cast<int32_t>(objects.size()); }
    // Null outside 0..count-1.
    const LevelObject* GetObject(int32_t index) const;
    const FlyingObjectList& GetFlyingObjects() const { return flying; }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations.size()); }
    const SceneWindowIds& GetWindow() const { return window; }
    bool IsWindowOpen() const { return window.IsOpen(); }
    int32_t GetHintTextId() const { return hintTextId; }
    int32_t GetHintSprite() const { return hintSprite; }
    float GetMissMeter() const { return missMeter; }
    bool IsPenaltyOn() const { return penaltyOn; }
    float GetPenaltyTimer() const { return penaltyTimer; }
    int32_t GetPenaltySound() const { return penaltySound; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    const SoundRotation& GetSuccessSounds() const { return successSounds; }
    const SoundRotation& GetWrongSounds() const { return wrongSounds; }
    const ScrollingStrip& GetBackAnimation() const { return backAnimation; }
    int32_t GetBackgroundSprite() const { return backgroundSprite; }
    int32_t GetHidingSprite() const { return hidingSprite; }

private:
    int ReadSceneFile(const char* chapterNameOrNull, const char* path);
    FontLayer* ClueLayer() const;
    void SetLayersVisible(bool visible);
    // The bar back, the bottom panel and the hint button gone, as before the scene was entered.
    void LeaveChapterAsFound(ChapterHost* manager);
    // The first active object whose picture is opaque under the pointer, or null.
    LevelObject* FindObjectAt(int px, int py);
    void OnMiss(int px, int py);
    void StartPenalty();
    void UpdatePenalty(float dt);
    // The penalty's sound stops and the cursor stands upright again.
    void EndPenalty();
    void OpenWindow(WindowKind kind, const WindowBox& box, const WindowButton* buttons,
                    int buttonCount, const WindowText* place, const char* text);
    // The window just opened, of that kind; none when it could not be opened.
    void TakeWindow(WindowKind kind, const SceneWindowIds& ids);
    void CloseWindow();
    void UpdateFlights(float dt);
    // A one-shot animation at a pointer, on a layer of the level manager, when it exists.
    void AddClickAnimation(const char* managerLayer, int px, int py);
    // Clears the clue layer and adds a clue per name of the active objects.
    void FillClueList(bool whileReading);
    // Adds a clue text at slot t, or centred at y in the "remaining" scenes when counted.
    int32_t AddClue(const char* displayName, int count, int32_t slot, float remainingY);
    // The same with a number word for any count.
    int32_t AddCountedClue(const char* displayName, int count, int32_t slot, float remainingY);
    bool AllFound() const;

    char rewardItem[kNameSize] = {};
    char introText[kTextSize] = {};
    char outroText[kTextSize] = {};
    // In play order: file order with four pairs exchanged.
    std::vector<LevelObject> objects;
    FlyingObjectList flying;
    int32_t backgroundSprite = -1;
    int32_t hidingSprite = -1;
    AnimationList animations{kMaxAnimations};
    SoundRotation successSounds;
    SoundRotation wrongSounds;
    int32_t penaltySound = 0;
    int32_t welldoneSound = 0;
    ScrollingStrip backAnimation{kBackAnimWidth, true};
    int32_t hintSprite = -1;
    SceneWindowIds window;
    WindowKind windowKind = WindowKind::None;
    int32_t hintTextId = 0;
    float missMeter = 0.0f;
    bool penaltyOn = false;
    float penaltyTimer = 0.0f;
};

// Registers the scene with the scene factory under its class name.
class SceneFactory;
void RegisterLevelCollect(SceneFactory& factory);
