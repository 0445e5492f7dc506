// One illustrated view of a place: the player looks around and clicks its hotspots to travel
// by arrows and close-ups, enter hidden-object scenes, read tooltips and end the chapter. A
// view may play a movie on its first entry and hand over an item when it ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/animation_list.h"
#include "scenes/level.h"
#include "scenes/scene_records.h"

class Inventory;
class ChapterHost;
class InventoryItem;
class Layer;
class Mouse;
class SpriteAnimation;
class UICanvas;
class VideoLayer;

class LevelAdventure final : public Level {
public:
    static constexpr size_t kTextSize = 1024;
    static constexpr size_t kMovieFileSize = 256;
    static constexpr size_t kMaxObjects = 1000;
    static constexpr size_t kMaxHotspots = 1000;
    static constexpr size_t kMaxAnimations = 1073;
    static constexpr size_t kMaxArrows = 10;

    static constexpr const char* kBackgroundLayer = "LevelBackgroundLayer";
    static constexpr const char* kBackAnimLayer = "LevelBackAnimLayer1";
    static constexpr const char* kOverlayLayer = "OverlayLayer";
    static constexpr const char* kAnimationLayer = "LevelAnimation2";
    static constexpr const char* kMovieLayer = "AdventureInitialMovie";
    static constexpr const char* kChapterEndTarget = "ChapterEnd";
    static constexpr const char* kChapterEndSound = "./data/sfx/Common/ChapterEnd.ogg";
    static constexpr const char* kGlowingPicture = "./data/gfx/Particles/Glowing.png";
    static constexpr const char* kStarPicture = "./data/gfx/Particles/Star_Yellow.png";
    // An entrance's sparkles spawn in an area this large, its corner this far below the
    // entrance's top-left corner.
    static constexpr float kSparkleWidth = 200.0f;
    static constexpr float kSparkleHeight = 80.0f;
    static constexpr int kSparkleDrop = 80;
    // A close-up's or item spot's indicator: an animation of this size, its corner this far
    // left of and above the middle of the hotspot.
    static constexpr int kIndicatorSize = 128;
    static constexpr float kIndicatorLeft = 57.0f;
    static constexpr float kIndicatorUp = 64.0f;
    // The first movie picture is waited for this many times 10 ms at most.
    static constexpr int kFirstFrameWaits = 100;
    static constexpr uint32_t kFirstFrameWaitMs = 10;

    // Reads the scene file; builds the overlay and the ambient animation of the views that
    // have them. The view starts hidden once the factory calls OnLeave.
    LevelAdventure(const char* chapterNameOrNull, const char* path);
    ~LevelAdventure() override;

    // The chapter the views talk to: its current level, travel, common sounds, tips, the
    // heads-up display's canvas and the inventory. Null (the default) uses the game's level
    // manager; a test puts its own in. Neither is owned.
    static void SetChapter(ChapterHost* host, Inventory* inventory);

    // 1, or -1 when the file cannot be opened (the view then keeps no hotspots or pictures).
    int ReadSceneFile(const char* chapterNameOrNull, const char* path);
    void CreateBackgroundLayer(const char* picturePath);
    void CreateBackAnimation(const char* picturePath);
    // Replaces the view's pair of entrance sparkles; the earlier pair is stopped.
    void StartEntranceSparkles(int x, int y);
    void SetInitialMovieAllowed(bool allowed) { movieAllowed = allowed; }

    int Update(float dt) override;
    void OnMouseMove(Mouse* mouse, int dx, int dy) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;
    void OpenPauseMenu() override;
    bool IsModal() const override { return pauseOpen || movieLayer != nullptr; }

    void UpdateCursor();
    // The same for the pointer at (px, py).
    void UpdateCursorAt(int px, int py);
    void OnHotspotClicked(Hotspot* hotspot);
    void ShowPauseMenu();
    void ClosePauseMenu();
    static void OnResumeGameButton();
    static void OnQuitToMainMenuButton();
    void RemoveLayers();

    // The first link leads to backScene; null changes nothing, a longer name is cut.
    void SetBackLink(const char* backScene) override;
    // World changes made by item use and story events. Names are compared byte for byte.
    void RetargetLinks(const char* oldName, const char* newName) override;
    void SetOverlayState(int state) override;
    bool UseItem(InventoryItem* item, float x, float y) override;
    // The item dropped at (x, y), or replayed from the saved progress (any point): true when
    // an item spot of this view takes it; the item's rules have then changed the world and
    // the view's next variant is on its way.
    bool UseItem(InventoryItem* item, float x, float y, bool replaying);
    // The first entrance leading to sceneName, or holding it as its alternate, lights up.
    void ActivateEntrance(const char* sceneName) override;
    // Every indicator of the view stops and hides for good.
    void HideIndicators() override;
    // The scene was completed: its entrance leads on to the alternate and goes dark, or, when
    // it was the alternate, goes away.
    void RetireEntrance(const char* sceneName) override;
    void DeactivateEntrance(const char* sceneName);
    void ActivateItemSpots(const char* itemId);
    // Also hides every other indicator of the view.
    void DeactivateItemSpots(const char* itemId);

    // Read access for tests and the next rules.
    const char* GetIntroText() const { return introText; }
    const char* GetOutroText() const { return outroText; }
    const char* GetMovieFile() const { return movieFile; }
    bool IsMoviePlayed() const { return moviePlayed; }
    bool IsMovieAllowed() const { return movieAllowed; }
    VideoLayer* GetMovieLayer() const { return movieLayer; }
    float GetMovieAlpha() const { return movieAlpha; }
    int32_t GetMovieSound() const { return movieSound; }
    int32_t GetObjectCount() const { return static_cast<int32_t>(objects.size()); }
    int32_t GetHotspotCount() const { return static_cast<int32_t>(hotspots.size()); }
    // Null outside 0..count-1.
    Hotspot* GetHotspot(int32_t index) const;
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations.size()); }
    SpriteAnimation* GetAnimation(int32_t index) const;
    int32_t GetArrowCount() const { return static_cast<int32_t>(arrows.size()); }
    SpriteAnimation* GetArrow(int32_t index) const;
    bool IsArrowHighlighted() const { return arrowHighlight; }
    float GetArrowAlpha() const { return arrowAlpha; }
    int32_t GetEntranceEmitter(int index) const { return entranceEmitters[index & 1]; }
    bool IsBackAnimOn() const { return backAnimOn; }
    float GetBackAnimPos() const { return backAnimPos; }
    int32_t GetBackAnimSprite(int index) const { return backAnimSprites[index & 1]; }
    bool IsPauseOpen() const { return pauseOpen; }
    int32_t GetPauseWindow() const { return pauseWindow; }
    int32_t GetResumeButton() const { return resumeButton; }
    int32_t GetQuitButton() const { return quitButton; }
    int32_t GetIntroMessage() const { return introMessage; }
    int32_t GetTooltip() const { return tooltip; }
    int32_t GetChapterEndSound() const { return chapterEndSound; }
    bool IsChapterEnding() const { return chapterEnding; }

private:
    static ChapterHost* Host();
    static Inventory* ChapterInventory();
    static UICanvas* HudCanvas();
    // The first entrance whose target or alternate is sceneName, or null.
    Hotspot* FindEntrance(const char* sceneName) const;
    void SetLayersVisible(bool visible);
    void AddHotspot(const Hotspot& record);
    // Whether the link's code shows an arrow, and lights it when the pointer is over it.
    static bool ShowsArrow(const Hotspot& hotspot);
    void AddArrow(Hotspot* hotspot);
    // The new indicator, or null when there is none.
    SpriteAnimation* AddIndicator(const Hotspot& hotspot);
    void AddAmbientAnimation();
    void PlaceItems(const std::vector<ItemPlacement>& placements);
    void SetEntranceEmittersVisible(bool visible);
    void StopEntranceEmitters();
    void UpdateBackAnimation(float dt);
    void UpdateArrows(float dt);
    void StartMovie();
    void UpdateMovie(float dt);
    bool IsMovieOver() const;
    // The movie is over: its layer and sound go, the gift flies, the milestone is logged.
    void EndMovie();
    void GiveGift();
    void ShowTooltip(const char* label, int px, int py);
    // No spot took the dropped item: the spot under the pointer names what it wants.
    void ShowDropTooltip();
    // Loads and plays a sound of an item's use, in place of the one before.
    void PlayItemSound(const char* path);
    void RemoveHudElements();

    char introText[kTextSize] = {};
    char outroText[kTextSize] = {};
    std::vector<LevelObject> objects;
    std::vector<std::unique_ptr<Hotspot>> hotspots;
    char movieFile[kMovieFileSize] = {};
    bool moviePlayed = false;
    bool movieAllowed = true;
    VideoLayer* movieLayer = nullptr;
    // The movie never showed a picture within the wait, or could not run: it counts as over.
    bool movieFailed = false;
    float movieAlpha = 1.0f;
    int32_t movieSound = 0;
    AnimationList animations{kMaxAnimations};
    std::vector<std::unique_ptr<SpriteAnimation>> arrows;
    bool arrowHighlight = false;
    float arrowAlpha = 0.0f;
    std::array<int32_t, 2> entranceEmitters{-1, -1};
    bool backAnimOn = false;
    float backAnimSpeed = 0.0f;
    int32_t backAnimY = 0;
    float backAnimPos = 0.0f;
    std::array<int32_t, 2> backAnimSprites{-1, -1};
    // Between OnEnter and OnLeave: the view's pictures and animations are on screen.
    bool shown = false;
    bool pauseOpen = false;
    int32_t pauseWindow = 0;
    int32_t resumeButton = 0;
    int32_t quitButton = 0;
    int32_t introMessage = 0;
    int32_t tooltip = 0;
    int32_t chapterEndSound = 0;
    int32_t itemSound = 0;
    bool chapterEnding = false;
};

// Registers the view with the scene factory under its class name.
class SceneFactory;
void RegisterLevelAdventure(SceneFactory& factory);
