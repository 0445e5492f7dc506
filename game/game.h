// The one Game: owns every manager, runs one frame per loop turn, routes input and
// saves the player's settings on exit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_button_callback.h"
#include "game/notice_banner.h"
#include "game/profile.h"
#include "game/save_notice.h"
#include "game/story_entry.h"

namespace platform {
class WindowSystem;
}

class Renderer;
class Mouse;
class Keyboard;
class LevelManager;
class CinematicPlayer;
class SoundManager;
class Profile;
class ProfileManager;
class ParticleSystem;
class MainMenu;
class Layer;
class SpriteAnimation;
class VideoLayer;
class UICanvas;

class Game {
public:
    static constexpr int32_t kMaxStoryEntries = 1000;
    // The layer group of the Game's own layers: logos, the cursor, the fade.
    static constexpr const char* kGroup = "GAMEMAIN";
    static constexpr uint32_t kMaxFrameMs = 100;

    static Game* GetInstance();
    static void DestroyInstance();

    int Init(platform::WindowSystem* window);
    int UpdateFrame();
    // Draws and presents the layers as they stand, without a step of the game or its
    // cursor: the picture again, for a window uncovered while the game is not active.
    void RedrawFrame();
    int Shutdown();

    void QueueCallback(UIButtonCallback callback);
    void SetDisplayMode(bool fullscreen, bool widescreen);
    void SelectStoryEntryForProfile();

    Renderer* GetRenderer() { return renderer; }
    Mouse* GetMouse() { return mouse; }
    Keyboard* GetKeyboard() { return keyboard; }
    LevelManager* GetLevelManager() { return levelManager; }
    CinematicPlayer* GetCinematicPlayer() { return cinematicPlayer; }
    SoundManager* GetSoundManager() { return soundManager; }
    ProfileManager* GetProfileManager() { return profileManager; }
    // The current player's profile; null without a profile manager or a player.
    Profile* GetCurrentProfile();
    ParticleSystem* GetParticleSystem() { return particleSystem; }
    MainMenu* GetMainMenu() { return mainMenu; }
    bool IsFullscreen() const { return fullscreen; }
    bool IsWidescreen() const { return widescreen; }
    bool IsRunning() const { return running; }
    void SetRunning(bool value) { running = value; }

    // Program flow.
    void BuildStoryList();
    void AddStoryEntry(int32_t kind, const char* path);
    int32_t GetStoryCount() const { return storyCount; }
    const StoryEntry* GetStoryEntry(int32_t index) const;
    int32_t GetStoryIndex() const { return storyIndex; }
    void StartLogoSequence();
    void UpdateLogoSequence(float f);
    int StartTransition();
    // The fade's state after a step of UpdateTransition; kFadeIdle when no fade runs.
    static constexpr int kFadeIdle = -1;
    static constexpr int kFadeDarkening = 1;
    // Returned by the one step that reaches full dark: the screen may change under it then.
    static constexpr int kFadeDark = 2;
    static constexpr int kFadeLightening = 3;
    static constexpr int kFadeDone = 4;
    int UpdateTransition(float f);
    bool IsFadeActive() const { return fadeActive; }
    void StartIntroFadeOut();
    static void OnSkipStoryButton();
    UICanvas* GetSkipCanvas() const { return skipCanvas; }
    void PlayMainMenuMusic();
    // Saves the current player. A save that fails is told to the player, once per cause, and
    // play goes on with the old file kept.
    bool SaveProgress();
    // After the profile manager read or wrote files: a failure it reports is told as above,
    // and what it found wrong with a player's files waits to be shown the same way.
    void NoteSaveResult();
    // A message for the player about damaged data, already told on standard error: shown as
    // save failures are, once in a run however often its cause is met.
    void PostNoticeOnce(const std::string& message);
    // Why the new-player dialog refused a name: shown in the banners' place like the messages
    // above, after those before it, and only while the dialog is open.
    void PostDialogReason(const std::string& message);
    // The canvases banners are shown on, whether or not a message may go there now: the menu's,
    // or the display's and beside it the current level's own (the match scene's); null where
    // there is none.
    void GetBannerCanvases(UICanvas** canvas, UICanvas** beside);
    // Starts the next story entry, or goes back to the menu after the last one.
    void AdvanceStory();
    // The pause menus' "Quit to Main Menu": saves, ends the chapter and shows the menu at once.
    int ReturnToMainMenu();
    // After a display-mode switch: the menu is built again for the new screen.
    void RebuildAfterDisplayChange();
    bool IsIntroRunning() const { return introMovie != nullptr; }
    int32_t GetMenuMusic() const { return menuMusic; }
    int32_t GetLogoState() const { return logoState; }
    bool IsLogoSequenceOver() const { return logoState == 4 && logoAlpha < 0.0f; }

    // The software cursor and the interface sounds.
    void CreateCursor();
    void UpdateCursor(float dt);
    void SetCursorState(const char* keyword);
    const char* GetCursorState() const { return cursorState; }
    void SetCursorRotation(float radians) { cursorRotation = radians; }
    float GetCursorRotation() const { return cursorRotation; }
    void LoadUISounds();
    void PlayUISound(int code);
    int RequestTransition();
    bool IsTransitionRequested() const { return transitionRequested; }
    float GetArrowRotation() const { return arrowRotation; }
    int32_t GetUISound(int code) const
    {
        return code >= 1 && code <= 5 ? uiSounds[static_cast<size_t>(code - 1)] : 0;
    }

    // Input from the devices' polls.
    void OnMouseMove(int dx, int dy);
    void OnLeftButton(int pressed);
    void OnRightButton(int pressed);
    void OnKey(int scanCode, int pressed);

    // Seen by tests: the time step of the last frame.
    uint32_t GetFrameMs() const { return frameMs; }
    float GetFrameFactor() const { return frameFactor; }

private:
    Game() = default;
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void DeleteStory();
    // The engine reaches the managers through its services from Init until they go.
    void PublishEngineServices();
    void ClearEngineServices();
    void EndLogoSequence();
    // One frame of the intro movie, with its fade-out once it is skipped.
    void UpdateIntro(float f);
    void EndIntro();
    // A chapter that could not be read or made no level: back to the menu, not a black screen.
    // The player's profile goes back to how it was before the chapter was tried, and the story
    // to the entry it was on; the menu tells why.
    void ReturnAfterFailedChapter();
    // Before a chapter is tried: the profile as it is and the story entry to go back to.
    void KeepPlaceBeforeChapter(int32_t storyEntry);
    void StartChapter(const char* path);
    // A save failure waiting to be told goes on the menu once its cover has lifted, or on the
    // display once a level is shown; f is the frame's time step.
    void ShowSaveNotice(float f);
    // The banners' canvases while a message may go there, else null.
    void FindNoticePlace(UICanvas** canvas, UICanvas** beside);
    // After the chapter's update: a banner a level put up takes the notice's place at once.
    void MakeWayForLevelBanners();
    int32_t LoadMusic(const char* path);
    void PlayOnce(int32_t sound);
    void AddMasterVolume(float delta);
    void DeleteCursorAnimations();
    // The animation that stands in for the cursor in the current state, or null.
    SpriteAnimation* CursorAnimation() const;

    platform::WindowSystem* window = nullptr;
    Renderer* renderer = nullptr;
    Mouse* mouse = nullptr;
    Keyboard* keyboard = nullptr;
    LevelManager* levelManager = nullptr;
    CinematicPlayer* cinematicPlayer = nullptr;
    SoundManager* soundManager = nullptr;
    ProfileManager* profileManager = nullptr;
    ParticleSystem* particleSystem = nullptr;
    MainMenu* mainMenu = nullptr;
    bool transitionRequested = false;
    int32_t logoState = 0;
    int32_t logoSprite = 0;
    float logoAlpha = 0.0f;
    Layer* arrowLeftLayer = nullptr;
    SpriteAnimation* arrowLeftAnim = nullptr;
    Layer* arrowForwardLayer = nullptr;
    SpriteAnimation* arrowForwardAnim = nullptr;
    Layer* investigateLayer = nullptr;
    SpriteAnimation* investigateAnim = nullptr;
    float arrowRotation = 0.0f;
    int32_t storyCount = 0;
    std::array<StoryEntry*, kMaxStoryEntries> story{};
    int32_t storyIndex = -1;
    int32_t menuMusic = 0;
    std::array<int32_t, 5> uiSounds{};
    uint32_t lastTick = 0;
    uint32_t frameMs = 16;
    float frameFactor = 0.0f;
    bool fadeActive = false;
    int32_t fadeState = kFadeIdle;
    int32_t fadeSprite = 0;
    float fadeAlpha = 0.0f;
    bool servicesPublished = false;
    bool callbackPending = false;
    UIButtonCallback pendingCallback = nullptr;
    char cursorState[256] = "NORMAL";
    int32_t cursorSprite = 0;
    float cursorU0 = 0.0f;
    float cursorV0 = 0.0f;
    float cursorU1 = 0.0f;
    float cursorV1 = 0.0f;
    float cursorRotation = 0.0f;
    int32_t logoMusic = 0;
    int32_t introMusic = 0;
    int32_t introSoundtrack = -1;
    VideoLayer* introMovie = nullptr;
    UICanvas* skipCanvas = nullptr;
    bool introFadeOut = false;
    bool running = true;
    bool fullscreen = true;
    bool widescreen = true;
    SaveNotice saveNotice;
    NoticeBanner noticeBanner;
    // The player's place while a chapter is being tried, until it starts.
    struct PlaceBeforeChapter {
        std::optional<Profile> profile;
        int32_t storyIndex = -1;
        // The chapter's loading has saved the profile.
        bool savedOver = false;
    };
    std::optional<PlaceBeforeChapter> placeBeforeChapter;
};

// Input callbacks handed to the mouse and the keyboard.
void DispatchMouseMove(int dx, int dy);
void DispatchLeftButton(int pressed);
void DispatchRightButton(int pressed);
void DispatchKey(int scanCode, int pressed);
