// The whole sample story played by one player through the headless game: a Game started and
// shut down on one profiles folder as often as the play needs, and the moves a player makes.
// Each move asserts; a caller checks HasFatalFailure (or wraps it in ASSERT_NO_FATAL_FAILURE).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/profile.h"
#include "tests/harness/game_harness.h"
#include "tests/support/frame_shots.h"

class Game;
class Level;
class LevelManager;
class UICanvas;

namespace story {

// The player the story is played by; typed into the first start's dialog.
constexpr const char* kPlayer = "ann";

class StoryRun {
public:
    explicit StoryRun(std::string profilesFolder);
    ~StoryRun();
    StoryRun(const StoryRun&) = delete;
    StoryRun& operator=(const StoryRun&) = delete;

    // A fresh Game on the profiles folder, through the logos and the intro to the menu.
    void Boot();
    // The window closed and the Game gone, the exit code 0.
    void Shutdown();
    // On the first start: the new player dialog, the name typed and Enter.
    void CreatePlayer();
    // "Start Game", the loading, the chapter's story skipped when it plays, and a level shown.
    void StartGame();

    void ClickAt(float x, float y);
    // A press at one point, the pointer led to the other in steps while held, the release.
    void Drag(float fromX, float fromY, float toX, float toY, int steps = 6);
    void TapKey(uint8_t scanCode);
    // A click on the link the story table leads to that level, and the level current once
    // the fade is over.
    void TravelTo(const char* level);
    // The same by the link the table leads to `tableTarget`, which the game points at `level`.
    void TravelByLinkTo(const char* tableTarget, const char* level);
    // A click on the link the table leads to `target`, where no level follows (the chapter's
    // end).
    void TakeLinkTo(const char* target);
    // A click on the item where the table lays it in the current level.
    void PickUp(const char* itemId);
    // The item waits in the bar (its flight there over).
    void ExpectItemInBar(const char* itemId);
    // The bar opened by its button, the item taken from its slot and dropped on the current
    // level's spot that takes it; with `next`, the level the spot leads to is shown and its
    // fade over.
    void UseItem(const char* itemId, const char* next = nullptr);
    // In a hidden-object scene: clicks on the next `count` objects still to find (-1: all).
    void FindObjects(int count);
    // The button with that label on the current level's own canvas, else on the display's.
    void PressButton(const char* label, int framesAfter = 40);
    // The display's SKIP once the hint has recharged, and "Yes".
    void SkipPuzzle();
    // The solved dialog's "Close" and the level the story moves on to.
    void CloseSolvedInto(const char* next);
    // The current chapter has ended: the next one of the story is loading or shown, and the
    // saved player stands at its start ("" after the last chapter: the menu is back).
    void ExpectChapterEnded(const char* next);
    // The menu through the current level's pause menu.
    void QuitToMenu();
    // Quit, shut down, a new Game on the same folder, "Start Game": the world resumed must
    // equal the world left but for what the saved progress does not keep.
    void ResumeHere(const char* where);

    // The player's profile as its file holds it.
    Profile Saved();
    Level* Current();
    const char* CurrentName();

    GameHarness& Harness() { return *harness; }
    Game* GetGame() { return game; }
    LevelManager* Chapter() { return chapter; }

private:
    // A screenshot of the level now shown, the first time the walk sees it, or with `button`
    // of the window that holds that button, every time; named after the chapter, the level
    // and what it shows. Taken once nothing on screen fades: a shot taken while something
    // still does fails the walk, as a black one does.
    void Shot(const char* what = "", const char* button = nullptr);
    // Steps until the game stands on the current level: no menu, loading, chapter story or
    // fade. A frame draws before its logic runs, so only the next frame shows it.
    bool PlaceShown();
    // The button with that label is drawn on the current level's own canvas or the display's.
    bool ButtonShown(const char* label);

    std::string profiles;
    fixtures::FrameShots shots;
    std::set<std::string> shotLevels;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

// One chapter played from its first level to its end, resumed on the way where the walk says.
void PlayGarden(StoryRun& run);
void PlayLodgeUpper(StoryRun& run);
void PlayLodgeGround(StoryRun& run);
void PlayChurch(StoryRun& run);
void PlayCellar(StoryRun& run);
void PlayHuts(StoryRun& run);
void PlayControlRoom(StoryRun& run);
void PlayAnnaTeddys(StoryRun& run);

}  // namespace story
