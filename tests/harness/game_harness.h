// Runs the Game on the headless backends: a data folder, a profiles folder, frames
// stepped on the virtual clock, scripted pointer, buttons, keys and focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_folders.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/headless/headless_input.h"
#include "engine/platform/headless/headless_movie_system.h"
#include "engine/platform/headless/headless_sound.h"
#include "engine/platform/headless/headless_window.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"

class Game;
class Layer;
class Renderer;
class UICanvas;

class GameHarness {
public:
    // dataFolder holds data/ (the game's working directory); profilesRoot stands in
    // for the user's folders.
    GameHarness(const std::string& dataFolder, const std::string& profilesRoot);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Creates the window and runs Game::Init; false when no window could be made.
    bool Start();
    // One loop turn after ms milliseconds of virtual time; false once the loop ended.
    bool Step(uint32_t ms = 16);
    void StepFrames(int count, uint32_t ms = 16);
    // Steps 100-millisecond frames until the logo screens are over; false if they never end.
    bool SkipLogos();
    // Closes the window and runs the end of the main loop; the exit code.
    int Close();
    bool IsStarted() const { return started; }

    // Input, in window client pixels; applied at the next poll.
    void MovePointer(int32_t x, int32_t y);
    void SetButtons(uint8_t buttons);
    void SetKey(uint8_t scanCode, bool down);
    void SetFocus(bool active);

    // Steps frames of ms until done() holds, at most maxFrames; false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, uint32_t ms = 16);
    // Presses and releases the left button on the middle of the canvas's button with that
    // label, then steps until the canvas no longer exists or framesAfter frames have passed
    // (the button's action runs when its click effect ends). False when there is no such
    // button.
    bool ClickButton(UICanvas* canvas, const char* label, int framesAfter = 40);
    // A logical point (1024 x 768) as the window pixel the pointer must be on.
    void MovePointerToLogical(float x, float y);
    // From the start through the logos and the game's intro to the main menu, settled.
    bool ToMainMenu();
    // Until the main menu's cover has faded (its banners and buttons are then what a player
    // sees); from the start, past the logos and the intro movie first.
    bool WaitForMenuUncovered(int maxFrames = 300);
    bool ToUncoveredMainMenu();
    // "Start Game" on the main menu, until the menu is gone and the chapter has loaded.
    bool StartGameAndLoad();
    // A press and release at a logical point, a frame after the pointer got there, as the
    // polled mouse sees a player's click.
    void ClickAt(float x, float y, uint8_t button = platform::kMouseLeft);
    // Frames until the chapter's current level has that name / the chapter's loading and
    // intro are over; false if not within maxFrames.
    bool WaitForLevel(const char* name, int maxFrames = 3000);
    // WaitForLevel, then frames until the fade into it is over.
    bool WaitForLevelShown(const char* name, int maxFrames = 3000);
    bool WaitForLoadingEnd(int maxFrames = 3000);
    // Once a chapter has loaded: its story skipped by "Skip Story" when it plays, then frames
    // until a level is shown and its fade is over; false if not within maxFrames each.
    bool SkipChapterStoryToLevel(int maxFrames = 200);
    // A click on a link, then frames until that level is current and the fade is over.
    bool Travel(float x, float y, const char* level, int maxFrames = 150);
    // A click on the middle of the current level's link or entrance that the sample story's
    // table leads to `target` (kChapterEnd included). Fails the test and returns false when
    // the table has none.
    bool ClickLinkTo(const char* target);
    // ClickLinkTo, then frames until that level is current and the fade is over.
    bool TravelTo(const char* level, int maxFrames = 150);
    // The same through the link the table leads to `tableTarget`, which the game has pointed
    // at `level` instead.
    bool TravelByLinkTo(const char* tableTarget, const char* level, int maxFrames = 150);
    // A click on the middle of where the table lays the item in the current level. Fails the
    // test and returns false when the table lays it elsewhere.
    bool PickUpItem(const char* itemId);
    // The display's SKIP once the hint has recharged (in long frames), then "Yes".
    bool SkipPuzzle();
    // The solved dialog's "Close" on the display, once it can be pressed, and the level the
    // story moves on to shown.
    bool CloseSolvedInto(const char* next);
    // The bar opened by its button and the item's slot pressed: a document opens its
    // close-up, anything else is taken up. False when the item is not in the bar.
    bool PressBarSlot(const char* itemId);
    // The item taken from its slot and dropped at (x, y). False when the item is not in the
    // bar or the bar would not take it up.
    bool DropFromBar(const char* itemId, float x, float y);
    // DropFromBar on the middle of the current level's item spot that the table says takes
    // the item. Fails the test and returns false when the table has no such spot.
    bool DropOnItemSpot(const char* itemId);
    // Every data file (path under "./data/") the game tried to open and could not, in order,
    // the movies included.
    std::vector<std::string> MissingDataFiles();
    // The current player's next "Start Game" begins that chapter afresh, as the story reaches
    // it: the saved progress is cleared and the chapter's story entry chosen. What the player
    // holds only in memory (the lock boxes) stays. False without a player or such an entry.
    bool PutPlayerAtChapter(const char* chapter);
    // Leaves the chapter as a player does: MENU on the display (or on the level's own canvas),
    // then "Quit to Main Menu", until the main menu is back. False when a button or the menu
    // was not there.
    bool QuitToMainMenu();
    // On the main menu: "Options", then the button that leaves the current display mode
    // (windowed for full screen, full screen for windowed). False when a button was not there
    // or the mode stayed.
    bool SwitchDisplayModeFromMenu();
    // QuitToMainMenu, then the window closed and the game shut down, the player saved on the
    // way: what is left on disk is all a fresh Game on the same profiles folder can resume
    // from. False when the quit failed (the game is shut down all the same).
    bool QuitAndClose();

    Game* GetGame();
    Renderer* GetRenderer();
    Layer* FindLayer(const char* group, const char* name);

    // Before Start: a saved player, the current one, whose story stands at that chapter ("" for
    // one who has not played yet), so that "Start Game" loads it from its first level or from
    // the location given. False when the player could not be saved.
    bool SeedPlayer(const char* name, const char* chapter, const char* location = "");

    platform::HeadlessWindow window;
    platform::HeadlessClock clock;
    platform::HeadlessSound sound{&clock};
    platform::HeadlessGraphics graphics;
    platform::HeadlessInput input;
    // Movies by the paths the game opens; the intro is there unless a test takes it out.
    platform::HeadlessMovieSystem movies;
    platform::HeadlessFolders folders;
    platform::FileSystem files;
    platform::MissingFileLog missingFiles;

private:
    // The current chapter's and level's names, "" for none.
    const char* CurrentChapterName();
    const char* CurrentLevelName();

    platform::Platform saved;
    bool started = false;
    bool ended = false;
};
