// The match scene: objects lie about an 800 x 600 picture; the player picks one up, carries it
// as a 256 x 256 picture and drops it on the target it fits. A clue list names what is still
// to place; the scene has its own canvas with a menu and a hint, and ends the chapter once
// every object is matched. Two scenes ("Level02", "Level12") carry content of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/level.h"
#include "scenes/scene_records.h"
#include "scenes/scene_window.h"
#include "scenes/scrolling_strip.h"
#include "scenes/sound_rotation.h"
#include "scenes/animation_list.h"

class Layer;
class Mouse;
struct SceneFile;
class SceneFactory;
class SpriteAnimation;
class UICanvas;

class LevelMatch final : public Level {
public:
    static constexpr size_t kTextSize = 1024;
    static constexpr size_t kMaxObjects = 1000;
    static constexpr size_t kMaxAnimations = 1000;
    static constexpr float kHeldSize = 256.0f;
    // A drop matches when the held picture's corner lies closer than this to the target's,
    // in x and in y.
    static constexpr float kMatchDistance = 50.0f;
    static constexpr int kWrongDropsBeforePutBack = 3;
    // The clue list: slot k is written at (kClueX + (k mod 3) kClueColumn, kClueY + (k div 3)
    // kClueRow).
    static constexpr float kClueX = 70.0f;
    static constexpr float kClueColumn = 205.0f;
    static constexpr float kClueY = 510.0f;
    static constexpr float kClueRow = 15.0f;
    static constexpr int kClueColumns = 3;

    static constexpr const char* kCanvasName = "LevelPlaceCanvas";
    static constexpr const char* kBackgroundLayer = "LevelBackgroundLayer";
    static constexpr const char* kBackAnimLayer = "LevelBackAnimLayer1";
    static constexpr const char* kRawLayer = "LevelObjectRawLayer";
    static constexpr const char* kHidingLayer = "LevelHidingLayer";
    static constexpr const char* kCurtainLayer = "MinhaRoomCurtainLayer";
    static constexpr const char* kPlacedLayer = "LevelObjectPlacedLayer";
    static constexpr const char* kMatchAnimationLayer = "ObjectMatchAnimationLayer";
    static constexpr const char* kPickedLayer = "LevelObjectPickedLayer";
    static constexpr const char* kClueFontLayer = "ClueFontLayer";
    static constexpr const char* kWrongClickLayer = "WrongClickAnimationLayer";
    static constexpr const char* kAnimationLayer1 = "LevelAnimation1";
    static constexpr const char* kAnimationLayer2 = "LevelAnimation2";
    static constexpr const char* kAnimationLayer3 = "LevelAnimation3";
    static constexpr const char* kHelpLayer = "FirstTimeHelpLayer";
    static constexpr const char* kHintLayer = "HintLayer";
    static constexpr const char* kWelldoneLayer1 = "WelldoneAnimationLayer1";
    static constexpr const char* kWelldoneLayer2 = "WelldoneAnimationLayer2";

    // The two scenes with content written into this class.
    static constexpr const char* kMaidRoomScene = "Level02";
    static constexpr const char* kCabinScene = "Level12";

    // Reads the scene file, makes the layers, the canvas and the sounds, and opens the intro.
    LevelMatch(const char* chapterNameOrNull, const char* path);
    ~LevelMatch() override;

    int Update(float dt) override;
    UICanvas* GetCanvas() override { return canvas.get(); }
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnRightButton(Mouse* mouse, int pressed) override;
    bool IsModal() const override { return dialog.IsOpen(); }
    void OnKey(int scanCode, int pressed) override;

    // 1, or -1 when the file cannot be opened.
    int ReadSceneFile(const char* chapterNameOrNull, const char* path);
    void RemoveLayers();
    void BuildClueList();
    // For an object that is about to be matched: its clue counts one less, or goes.
    void UpdateClue(size_t objectIndex);

    void PickObject(int px, int py);
    void DropHeldObject(int px, int py);
    void PutBackHeldObject();

    void ShowIntro();
    void CloseIntro();
    void ShowHint();
    void CloseHint();
    void ShowPauseMenu();
    void ClosePauseMenu();
    void ShowPopup(const char* text);
    void ClosePopup();
    void ShowEndWindow();
    void CloseEndWindow();

    // The buttons' actions: each runs on the current level when it is a match scene.
    static void OnMenuButton();
    static void OnHintButton();
    static void OnIntroCloseButton();
    static void OnHintCloseButton();
    static void OnResumeGameButton();
    static void OnEndCloseButton();
    static void OnPopupCloseButton();

    // Read access for tests.
    const char* GetIntroText() const { return introText; }
    const char* GetOutroText() const { return outroText; }
    int32_t GetMatchedCount() const { return matchedCount; }
    int32_t GetWrongDropCount() const { return wrongDropCount; }
    const std::vector<LevelObject>& GetObjects() const { return objects; }
    const std::vector<LevelObject>& GetTargets() const { return targets; }
    // -1 while nothing is held.
    int32_t GetHeldIndex() const { return heldIndex; }
    float GetHeldHomeX() const { return heldHomeX; }
    float GetHeldHomeY() const { return heldHomeY; }
    bool IsDialogOpen() const { return dialog.IsOpen(); }
    const SceneWindowIds& GetDialog() const { return dialog; }
    int32_t GetMenuButton() const { return menuButton; }
    int32_t GetHintButton() const { return hintButton; }
    bool IsTutorialActive() const { return tutorialActive; }
    int32_t GetHelpSprite() const { return helpSprite; }
    float GetHelpAlpha() const { return helpAlpha; }
    bool IsCurtainOn() const { return curtainOn; }
    bool IsCurtainFading() const { return curtainFading; }
    float GetCurtainAlpha() const { return curtainAlpha; }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations.size()); }
    // Null outside 0..count-1.
    SpriteAnimation* GetAnimation(int32_t index) const;
    SpriteAnimation* GetHookAnimation() const { return hookAnimation; }
    int32_t GetMusicSound() const { return musicSound; }
    int32_t GetGramophoneSound() const { return gramophoneSound; }
    int32_t GetWelldoneSound() const { return welldoneSound; }
    int32_t GetPickSound() const { return pickSound; }
    const SoundRotation& GetSuccessSounds() const { return successSounds; }
    const SoundRotation& GetWrongSounds() const { return wrongSounds; }
    const ScrollingStrip& GetStrip() const { return strip; }

private:
    void ApplySceneFile(const char* chapterNameOrNull, SceneFile file);
    // Null when the picture cannot be loaded; *spriteId, when given, gets the sprite that
    // shows the whole picture.
    Layer* MakeLayer(const char* layerName, const char* picturePath, int32_t depth,
                     int32_t* spriteId = nullptr);
    void LoadSounds();
    void AddContentAnimations();
    // Null when the layer does not exist or the list is full.
    SpriteAnimation* AddAnimation(float x, float y, bool loop, int ticksPerFrame,
                                  const char* layerName, int delayRange = 0);
    void WrongClickFeedback(int px, int py);
    // The hook's refusal message, or null when the drop may go on; runs the accepted hooks.
    const char* RunDropHooks(const LevelObject& held);
    bool IsObjectActive(const char* internalName) const;
    bool IsScene(const char* sceneName) const;
    void MatchHeldObject(size_t targetIndex, int px, int py);
    void CountWrongDrop(int px, int py);
    // Shows an object or target on one of the scene's layers at its rectangle.
    void ShowObject(const char* layerName, LevelObject& object);
    void OpenWindow(const WindowBox& box, const WindowButton* buttons, int buttonCount,
                    const WindowText* place, const char* text);
    void CloseDialog();
    void AddHelpPage(float y0, float y1, float u0, float v0, float u1, float v1);

    char introText[kTextSize] = {};
    char outroText[kTextSize] = {};
    int32_t matchedCount = 0;
    std::vector<LevelObject> objects;
    std::vector<LevelObject> targets;
    float heldHomeX = 0.0f;
    float heldHomeY = 0.0f;
    // The size the held object had before it grew to the carried square.
    float heldHomeWidth = 0.0f;
    float heldHomeHeight = 0.0f;
    int32_t heldIndex = -1;
    int32_t backgroundSprite = -1;
    int32_t hidingSprite = -1;
    AnimationList animations{kMaxAnimations};
    std::unique_ptr<UICanvas> canvas;
    SoundRotation successSounds;
    // One sound loaded three times, so that quick wrong clicks overlap.
    SoundRotation wrongSounds;
    int32_t pickSound = 0;
    int32_t musicSound = -1;
    ScrollingStrip strip{800.0f, false};
    // The open window, its buttons and its text; all 0 when closed.
    SceneWindowIds dialog;
    int32_t welldoneSound = 0;
    int32_t menuButton = 0;
    int32_t hintButton = 0;
    int32_t gramophoneSound = 0;
    int32_t wrongDropCount = 0;
    bool curtainOn = false;
    bool curtainFading = false;
    int32_t curtainSprite = -1;
    float curtainAlpha = 0.0f;
    bool tutorialActive = false;
    // Sprite ids start at 0, so -1 stands for no help page.
    int32_t helpSprite = -1;
    float helpAlpha = 0.0f;
    SpriteAnimation* hookAnimation = nullptr;
};

// Makes the factory build match scenes.
void RegisterLevelMatch(SceneFactory& factory);
