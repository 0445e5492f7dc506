// Runs a chapter: builds its levels one per frame behind the loading screen, plays its intro
// movie, switches between levels at once or through a fade, owns the heads-up display and the
// inventory bar, routes input to them and the current level, and gives the chapter its music,
// ambient sounds, interface sounds and tutorial tips.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/chapter_host.h"
#include "scenes/common_sound.h"
#include "scenes/scene_factory.h"

class GameHud;
class Inventory;
class InventoryItem;
class Level;
class Mouse;
class UICanvas;
class VideoLayer;

class LevelManager final : public ChapterHost {
public:
    static constexpr size_t kMaxLevels = SceneFactory::kMaxLevels;
    static constexpr size_t kMaxPaths = 100;
    static constexpr size_t kMaxAmbientSounds = 99;
    static constexpr size_t kNameSize = 256;
    static constexpr size_t kCommonSoundSlots = 100;
    static constexpr int32_t kTipCount = 4;
    // Where tip 1..kTipCount shows on the screen, corner to corner; false for another number.
    static bool GetTipRect(int tip, float* x0, float* y0, float* x1, float* y1);
    // The loading screen waits this many frames before the first level is built.
    static constexpr int32_t kLoadingWait = 50;

    struct AmbientSound {
        char file[kNameSize] = {};
        int32_t sound = 0;
        float interval = 0.0f;
        float countdown = 0.0f;
        float factor = 0.0f;
    };

    // Creates the inventory (bar hidden), the chapter's layers and loads the common sounds.
    // The level classes are registered with its scene factory by its owner (the Game).
    LevelManager();
    // Unloads the levels, then deletes the heads-up display and the inventory.
    ~LevelManager() override;
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // The current level, or null.
    Level* GetCurrentLevel() override { return currentLevel; }
    // Null before the first update.
    GameHud* GetHud() override { return hud; }
    Inventory* GetInventory() override { return inventory; }
    SceneFactory& GetSceneFactory() { return factory; }

    // Chapter and frame.
    // False, with only the previous chapter's sounds stopped, when the file cannot be read or
    // is refused (see ReadCheckedChapterFile): the profile is not touched then.
    bool LoadChapter(const char* chapterPath);
    // What the player is told of the last chapter that could not start, or empty: the file
    // refused by LoadChapter, or a loading that made no first level.
    const std::string& GetRefusal() const { return refusal; }
    // 1 while loading or the intro movie plays, -1 with no current level, else the level's.
    int Update(float dt);
    // Loading, the intro playing, a level current or a fade running.
    bool IsActive() const;
    bool IsCurrentLevelCompleted() const;
    // Deletes every level, clears the current level, the tip and any fade; returns 1.
    int UnloadAllLevels();
    // The codes of the hidden-object scenes go into the current profile.
    void StoreLevelCodes();
    // After a display-mode change.
    void RebuildUI();
    // Builds the level of a scene-file path and appends it; null when none is made or the
    // list holds kMaxLevels already.
    Level* CreateLevel(const char* chapterNameOrNull, const char* path);

    // Level switching. Ignored while a fade runs; names longer than kNameSize - 1 are cut.
    // Null back scene is the empty text. Other modes only record the request.
    void GoToLevel(const char* levelName, const char* backScene, TransitionMode mode) override;
    void SwitchToRequestedLevel();
    void SkipIntroVideo();
    static void OnSkipStoryButton();

    // World changes.
    // The first level of that exact name, or null.
    Level* FindLevel(const char* name) override;
    void RetargetLinks(const char* oldName, const char* newName) override;
    void SetLevelBackScene(const char* backScene, const char* levelName) override;
    void SetOverlayState(int state) override;

    // Input, in the fixed order; all ignored while a fade runs.
    void OnMouseMove(Mouse* mouse, int dx, int dy);
    void OnLeftButton(Mouse* mouse, int pressed);
    void OnRightButton(Mouse* mouse, int pressed);
    void OnKey(int scanCode, int pressed);

    // Chapter sounds.
    // The new number of ambient sounds, or 0 when refused.
    int AddAmbientSound(const char* file, float interval, float factor);
    void UpdateAmbientSounds(float dt);
    void StopChapterSounds();
    void LoadCommonSounds();
    // -1 outside 1..100; else 1 (13..100 play nothing). Travel and wrong clicks rotate copies.
    int PlayCommonSound(int number);
    void PlayCommonSound(CommonSound sound) override { PlayCommonSound(static_cast<int>(sound)); }

    // Tutorial tips 1..4; 0 hides the shown tip. States: 0 unseen, 1 showing, 2 done.
    void ShowTutorialTip(int tip) override;
    int GetTutorialTipState(int tip) override;
    void SetTutorialTipState(int tip, int state) override;
    void SetTutorialsOn(bool on) { tutorialsOn = on; }
    bool AreTutorialsOn() const { return tutorialsOn; }

    // The rest of what the levels and the bar ask of the chapter.
    bool UseItemOnCurrentView(InventoryItem* item, float x, float y) override;
    void ActivateEntrance(const char* viewName, const char* sceneName) override;
    void HideIndicators(const char* viewName) override;
    void CompleteCurrentScene() override;
    UICanvas* GetHudCanvas() override;

    // Seen by the game and by tests.
    bool IsLoading() const { return loading; }
    bool IsFading() const { return fading; }
    bool IsDarkening() const { return darkening; }
    bool IsIntroPlaying() const { return introMovieLayer != nullptr; }
    float GetFadeAlpha() const { return fadeAlpha; }
    int32_t GetFadeSprite() const { return fadeSprite; }
    int32_t GetLoadStep() const { return loadStep; }
    int32_t GetProgressSprite() const { return progressSprite; }
    int32_t GetLevelCount() const { return static_cast<int32_t>(levels.size()); }
    Level* GetLevel(int32_t index) const;
    int32_t GetPathCount() const { return static_cast<int32_t>(paths.size()); }
    const char* GetRequestedLevel() const { return requestedLevel; }
    const char* GetRequestedBackScene() const { return requestedBackScene; }
    const char* GetChapterName() const { return chapterName; }
    const char* GetIntroMovie() const { return introMovie; }
    const char* GetFirstLevel() const { return firstLevel; }
    VideoLayer* GetIntroMovieLayer() const { return introMovieLayer; }
    int32_t GetIntroSound() const { return introSound; }
    UICanvas* GetSkipCanvas() const { return skipCanvas; }
    int32_t GetChapterMusic() const { return chapterMusic; }
    int32_t GetAmbientCount() const { return static_cast<int32_t>(ambientSounds.size()); }
    // Null outside 0..count-1.
    const AmbientSound* GetAmbientSound(int32_t index) const;
    // The sound id of entry 1..12, 0 for any other number.
    int32_t GetCommonSound(int number) const;
    bool IsTipShowing() const { return tipShowing; }
    float GetTipAlpha() const { return tipAlpha; }
    int32_t GetTipSprite() const { return tipSprite; }

private:
    void CreateLayers();
    void LoadChapterSounds();
    void StartChapterMusic();
    // One frame of the loading screen; true while the frame ends with it.
    bool UpdateLoading(float dt);
    void FinishLoading();
    // Builds the level of path s, unless it repeats a level already built.
    void BuildLevel(size_t s);
    void Refuse(const char* chapter, const char* reason);
    void StartIntroMovie();
    void UpdateIntroMovie(float dt);
    // The movie, its soundtrack and the skip canvas go.
    void TearDownIntroMovie(bool stopMovie);
    // Then the first level and the music.
    void EndIntroMovie(bool stopMovie);
    void UpdateFade(float dt);
    void UpdateTip(float dt);
    void ClearFade();
    void SetRainForCurrentLevel();
    // The cursor as a level finds it on entering: normal, shown and upright.
    void GiveCursorBack();
    // What the current level shows modally takes the bar's input.
    bool CurrentLevelIsModal() const;

    SceneFactory factory;
    std::vector<Level*> levels;
    Level* currentLevel = nullptr;
    GameHud* hud = nullptr;
    Inventory* inventory = nullptr;
    bool fading = false;
    bool darkening = false;
    float fadeAlpha = 0.0f;
    int32_t fadeSprite = -1;
    char requestedLevel[kNameSize] = {};
    char requestedBackScene[kNameSize] = {};
    bool loading = false;
    char chapterName[kNameSize] = {};
    char introMovie[kNameSize] = {};
    char firstLevel[kNameSize] = {};
    int32_t loadStep = -kLoadingWait;
    std::vector<std::string> paths;
    std::string chapterFile;
    std::string refusal;
    int32_t progressSprite = -1;
    VideoLayer* introMovieLayer = nullptr;
    int32_t introSound = -1;
    UICanvas* skipCanvas = nullptr;

    int32_t chapterMusic = -1;
    std::vector<std::unique_ptr<AmbientSound>> ambientSounds;
    std::array<int32_t, kCommonSoundSlots> commonSounds{};
    int32_t travelRotation = 0;
    int32_t wrongClickRotation = 0;
    bool tutorialsOn = false;
    bool tipShowing = false;
    int32_t tipSprite = -1;
    float tipAlpha = 0.0f;
    std::array<int32_t, kTipCount> tipStates{};
};
