// One narrated slideshow read from a script: up to ten scenes, each a picture that fades in
// and slowly zooms, with up to ten caption lines over black bars while their narration
// plays, a background sound looping underneath, and "NEXT" and "SKIP" buttons.
#pragma once

#include <array>
#include <cstdint>

class Mouse;
class UICanvas;

struct CinematicScene {
    static constexpr int32_t kMaxLines = 10;
    static constexpr int32_t kLineSize = 1024;

    char picture[256] = {};
    int32_t lineCount = 0;
    std::array<std::array<char, kLineSize>, kMaxLines> lines{};
    // One per line, 0 when the line has none.
    std::array<int32_t, kMaxLines> sounds{};
    int32_t effect = 0;
};

class CinematicSequence {
public:
    static constexpr int32_t kMaxScenes = 10;
    static constexpr const char* kGroup = "CINEMATICSEQUENCE";
    static constexpr const char* kImageLayer = "CinematicImageLayer";
    static constexpr const char* kBarsLayer = "CinematicBarsLayer";
    static constexpr const char* kBarsPicture = "./data/gfx/Cinematics/BlackBars.png";
    static constexpr const char* kNarrationFolder = "./data/sfx/narrations/";

    // Effect codes of the script's "ZOOM_EFFECT" words.
    static constexpr int32_t kZoomInRight = 0;
    static constexpr int32_t kZoomInLeft = 1;
    static constexpr int32_t kZoomOutRight = 2;
    static constexpr int32_t kZoomOutLeft = 3;
    static constexpr int32_t kStill = 4;
    static constexpr int32_t kDate = 5;

    explicit CinematicSequence(const char* scriptPath);
    ~CinematicSequence();
    CinematicSequence(const CinematicSequence&) = delete;
    CinematicSequence& operator=(const CinematicSequence&) = delete;

    // False when a keyword is missing where it belongs; the scenes then count as none.
    bool LoadScript(const char* path);
    // 1 while there are scenes to play, -1 without any.
    int Update(float dt);
    void NextScene();
    void NextLine();
    bool ShowImage(const char* path);
    int UpdateImage(float dt);
    int UpdateText(float dt);
    bool IsFinished() const { return finished; }
    void StopNarration();
    void ResumeNarration();
    void OnKey(int scanCode, int pressed);
    void OnLeftButton(Mouse* mouse, int pressed);
    void OnMouseMove(Mouse* mouse, int dx, int dy);
    static void OnNextButton();
    static void OnSkipButton();
    // Safe to call twice; the destructor calls it too.
    void Release();

    // Read access for the player and tests.
    int32_t GetSceneCount() const { return sceneCount; }
    const CinematicScene* GetScene(int32_t index) const;
    int32_t GetCurrentScene() const { return currentScene; }
    int32_t GetCurrentLine() const { return currentLine; }
    int32_t GetEffect() const { return effect; }
    float GetPictureAlpha() const { return pictureAlpha; }
    float GetCaptionAlpha() const { return captionAlpha; }
    float GetSceneDuration() const { return sceneDuration; }
    float GetSceneTime() const { return sceneTime; }
    float GetLineTime() const { return lineTime; }
    bool IsSceneEnding() const { return sceneEnding; }
    bool IsNarrationOver() const { return narrationOver; }
    int32_t GetPictureSprite() const { return pictureSprite; }
    int32_t GetBarsSprite() const { return barsSprite; }
    int32_t GetNextButton() const { return nextButton; }
    int32_t GetSkipButton() const { return skipButton; }
    int32_t GetCaptionText() const { return captionText; }
    int32_t GetBackgroundSound() const { return backgroundSound; }
    void GetPictureRect(float* outX0, float* outY0, float* outX1, float* outY1) const;
    UICanvas* GetCanvas() const { return canvas; }

private:
    bool HasScene() const { return currentScene >= 0 && currentScene < sceneCount; }
    bool HasLine() const;
    int32_t CurrentSound() const;
    void SetBarsAlpha(float alpha);

    char group[256] = {};
    std::array<CinematicScene, kMaxScenes> scenes{};
    int32_t sceneCount = 0;
    bool finished = false;
    bool sceneEnding = false;
    int32_t currentScene = -1;
    float pictureAlpha = 0.0f;
    float captionAlpha = 0.0f;
    int32_t pictureSprite = 0;
    float sceneDuration = 13000.0f;
    float sceneTime = 0.0f;
    float lineTime = 0.0f;
    float preLineTime = 0.0f;
    int32_t barsSprite = 0;
    int32_t nextButton = 0;
    int32_t skipButton = 0;
    int32_t captionText = 0;
    int32_t currentLine = -1;
    int32_t effect = 0;
    float x0 = 0.0f;
    float x1 = 0.0f;
    float y0 = 0.0f;
    float y1 = 0.0f;
    UICanvas* canvas = nullptr;
    int32_t backgroundSound = 0;
    bool narrationOver = false;
    // Set only by a pause that stopped a playing narration, so a resume never restarts one
    // that had already ended.
    bool narrationPaused = false;
    bool released = false;
};
