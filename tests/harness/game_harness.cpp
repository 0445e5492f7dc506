/*
 * Drives the whole game the way a player does, by moving a pointer, pressing buttons and letting
 * virtual time pass. The constructor points the global platform at this object's backends, Start
 * opens the main window, Step runs one loop turn and Close ends the loop. GetGame is null before
 * Start and after Close, and the helpers that need a game check it and report failure. Moves
 * through menus, levels, puzzles and the inventory are built from ClickAt, ClickButton and
 * StepUntil, so they use up game frames, and a failed one may leave the game partway. SeedPlayer
 * and PutPlayerAtChapter change a profile directly instead.
 */
#include "tests/harness/game_harness.h"

#include <algorithm>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/story_entry.h"
#include "game/win_main.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/drawn_sprites.h"

GameHarness::GameHarness(const std::string& dataFolder, const std::string& profilesRoot)
    : folders(profilesRoot)
{
    files.SetBaseDir(dataFolder);
    files.SetMissingFileLog(&missingFiles);
    saved = platform::Get();
    platform::Platform& p = platform::Get();
    p.window = &window;
    p.clock = &clock;
    p.files = &files;
    p.folders = &folders;
    p.graphics = &graphics;
    p.input = &input;
    p.sound = &sound;
    p.movies = &movies;
    // Two seconds of intro at 25 frames a second.
    platform::HeadlessMovieSpec intro;
    intro.frameCount = 50;
    movies.Add("./data/gfx/Videos/Intro.avi", intro);
    g_applicationActive = true;
}

GameHarness::~GameHarness()
{
    // A game still running is closed while its backends are installed; the platform is put back
    // after that.
    if (started && !ended) {
        Close();
    }
    files.SetMissingFileLog(nullptr);
    platform::Get() = saved;
}

bool GameHarness::Start()
{
    started = StartMainWindow(1);
    // A failed start counts as ended, so Step and Close do nothing and GetGame gives null.
    ended = !started;
    return started;
}

bool GameHarness::Step(uint32_t ms)
{
    if (!started || ended) {
        return false;
    }
    clock.Advance(ms);
    // A false turn does not set ended: Close must still run to reach EndMainLoop.
    return RunLoopTurn();
}

void GameHarness::StepFrames(int count, uint32_t ms)
{
    for (int i = 0; i < count; ++i) {
        Step(ms);
    }
}

// Waits the logos out rather than clicking through them, for at most 1000 steps of 100 ms. When
// they are already over it costs no frame.
bool GameHarness::SkipLogos()
{
    Game* game = GetGame();
    // Eight units of logo alpha at 0.06 a frame: about 133 frames.
    for (int i = 0; game && i < 1000; ++i) {
        if (game->IsLogoSequenceOver()) {
            return true;
        }
        Step(100);
    }
    return game && game->IsLogoSequenceOver();
}

int GameHarness::Close()
{
    if (!started || ended) {
        return 0;
    }
    window.Post({platform::MessageKind::Destroy, 0});
    // These turns bypass Step, so the clock stands still while the loop handles the Destroy
    // message and winds down.
    while (RunLoopTurn()) {
    }
    ended = true;
    return EndMainLoop();
}

void GameHarness::MovePointer(int32_t x, int32_t y)
{
    input.cursorX = x;
    input.cursorY = y;
}

void GameHarness::SetButtons(uint8_t buttons)
{
    input.buttons = buttons;
}

void GameHarness::SetKey(uint8_t scanCode, bool down)
{
    input.SetKey(scanCode, down);
}

void GameHarness::SetFocus(bool active)
{
    window.Post({platform::MessageKind::Activate, active ? 1 : 0});
}

Game* GameHarness::GetGame()
{
    return started && !ended ? Game::GetInstance() : nullptr;
}

Renderer* GameHarness::GetRenderer()
{
    Game* game = GetGame();
    return game ? game->GetRenderer() : nullptr;
}

Layer* GameHarness::FindLayer(const char* group, const char* name)
{
    Renderer* r = GetRenderer();
    return r ? r->FindLayer(group, name) : nullptr;
}

// Checks before each step, so a condition that already holds costs no frame, and once more after
// the last: maxFrames 3 allows three steps and four checks. A Step that returns false ends the
// wait without another check.
bool GameHarness::StepUntil(const std::function<bool()>& done, int maxFrames, uint32_t ms)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        if (!Step(ms)) {
            return false;
        }
    }
    return done();
}

// Goes from logical to back-buffer pixels by scale and offset, then to client pixels by the ratio
// of the two sizes. For example, x 512 at scale 1.25 with offset 160 is 800 in a back buffer 1600
// wide, and 400 in a client area 800 wide. The final cast drops the fraction.
void GameHarness::MovePointerToLogical(float x, float y)
{
    Renderer* renderer = GetRenderer();
    if (!renderer) {
        return;
    }
    int32_t backW = 0;
    int32_t backH = 0;
    int32_t clientW = 0;
    int32_t clientH = 0;
    renderer->GetBackBufferSize(&backW, &backH);
    renderer->GetClientSize(&clientW, &clientH);
    float bx = x * renderer->GetScale() + static_cast<float>(renderer->GetOffsetX());
    float by = y * renderer->GetScale() + static_cast<float>(renderer->GetOffsetY());
    // Without four positive sizes the point stays in back-buffer pixels, which also keeps the
    // divisions off zero.
    if (backW > 0 && backH > 0 && clientW > 0 && clientH > 0) {
        bx = bx * static_cast<float>(clientW) / static_cast<float>(backW);
        by = by * static_cast<float>(clientH) / static_cast<float>(backH);
    }
    MovePointer(static_cast<int32_t>(bx), static_cast<int32_t>(by));
}

bool GameHarness::ToMainMenu()
{
    Game* game = GetGame();
    if (!game || !SkipLogos() || !StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100) ||
        !game->GetMainMenu()) {
        return false;
    }
    // A fixed settling time, not a check: the menu's cover may still be showing.
    // ToUncoveredMainMenu waits on the cover's alpha instead.
    StepFrames(60);
    return true;
}

bool GameHarness::WaitForMenuUncovered(int maxFrames)
{
    Game* game = GetGame();
    return game && StepUntil([&] {
        // Fetched anew at each check, because the menu can come or go between frames; no menu
        // counts as still covered.
        MainMenu* menu = game->GetMainMenu();
        return menu && menu->GetCoverAlpha() <= 0.0f;
    }, maxFrames);
}

bool GameHarness::ToUncoveredMainMenu()
{
    Game* game = GetGame();
    return game && SkipLogos() && StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100) &&
           game->GetMainMenu() && WaitForMenuUncovered();
}

// The menu's disappearance shows that the press took effect, and only then does the wait for
// loading begin. The menu pointer is not used after the click.
bool GameHarness::StartGameAndLoad()
{
    Game* game = GetGame();
    MainMenu* menu = game ? game->GetMainMenu() : nullptr;
    return menu && ClickButton(menu->GetCanvas(), "Start Game", 0) &&
           StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200) && WaitForLoadingEnd();
}

// The chapter is taken before the wait and read again after it, so the level manager must stay the
// same throughout. This suits moves between levels of one chapter.
bool GameHarness::WaitForLevelShown(const char* name, int maxFrames)
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    return chapter && WaitForLevel(name, maxFrames) &&
           StepUntil([&] { return !chapter->IsFading(); }, 100);
}

// The click itself is not checked: a miss shows up only as the wait running out. A level that is
// already current passes the name check at once, so name one the player is not in.
bool GameHarness::Travel(float x, float y, const char* level, int maxFrames)
{
    if (!GetGame()) {
        return false;
    }
    ClickAt(x, y);
    return WaitForLevelShown(level, maxFrames);
}

// Gives an empty string rather than null when there is no chapter or it has no name, so the result
// can be compared directly.
const char* GameHarness::CurrentChapterName()
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    return chapter && chapter->GetChapterName() ? chapter->GetChapterName() : "";
}

const char* GameHarness::CurrentLevelName()
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    Level* level = chapter ? chapter->GetCurrentLevel() : nullptr;
    return level ? level->name : "";
}

// Needs the display in skip mode. It waits up to 2000 steps of 100 ms, 200 seconds of game time,
// for the recharge, then presses SKIP and confirms with Yes.
bool GameHarness::SkipPuzzle()
{
    Game* game = GetGame();
    GameHud* hud = game && game->GetLevelManager() ? game->GetLevelManager()->GetHud() : nullptr;
    if (!hud || !hud->IsSkipMode()) {
        return false;
    }
    const auto ready = [hud] {
        return hud->GetRechargeAnimation() && hud->GetRechargeAnimation()->IsFinished();
    };
    // The recharge runs for ever in game time; the game takes at most 100 ms a frame.
    return StepUntil(ready, 2000, 100) && ClickButton(hud->GetCanvas(), "SKIP", 40) &&
           ClickButton(hud->GetCanvas(), "Yes", 40);
}

bool GameHarness::CloseSolvedInto(const char* next)
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    if (!chapter || !chapter->GetHud()) {
        return false;
    }
    // ClickButton returns false without stepping while Close is not drawn, so this retries once a
    // frame until the button appears and is clicked.
    return StepUntil([&] { return ClickButton(chapter->GetHud()->GetCanvas(), "Close", 0); },
                     400) &&
           WaitForLevelShown(next, 60);
}

// Opens the bar if need be and clicks the item's slot. True means the click was sent, not that the
// item was picked up; DropFromBar checks that with IsDragging.
bool GameHarness::PressBarSlot(const char* itemId)
{
    Game* game = GetGame();
    Inventory* bar = game && game->GetLevelManager() ? game->GetLevelManager()->GetInventory()
                                                     : nullptr;
    InventoryItem* item = bar ? bar->FindItem(itemId) : nullptr;
    if (!item || item->GetState() != InventoryItemState::InBar) {
        return false;
    }
    // The bar's button, under its middle, when the bar is not open yet: over an open bar the
    // press would take up the item in the middle slot.
    if (!StepUntil([bar] { return bar->GetBarState() != BarState::Closing; }, 200)) {
        return false;
    }
    if (bar->GetBarState() != BarState::Open) {
        const BarPoint button = Inventory::ButtonPoint();
        ClickAt(button.x, button.y);
    }
    if (!StepUntil([bar] { return bar->GetBarState() == BarState::Open; }, 200)) {
        return false;
    }
    const BarPoint slot = Inventory::SlotPoint(item->GetBarSlot());
    ClickAt(slot.x, slot.y);
    return true;
}

bool GameHarness::DropFromBar(const char* itemId, float x, float y)
{
    Game* game = GetGame();
    // PressBarSlot goes first because its success shows that the game, its level manager and the
    // inventory exist, so the chained calls need no null checks.
    if (!PressBarSlot(itemId) || !game->GetLevelManager()->GetInventory()->IsDragging()) {
        return false;
    }
    Inventory* bar = game->GetLevelManager()->GetInventory();
    MovePointerToLogical(x, y);
    // The held item gets a few frames with the pointer at the target before the press that drops
    // it.
    StepFrames(3);
    ClickAt(x, y);
    // True says only that nothing is held any more, not what became of the item.
    return !bar->IsDragging();
}

bool GameHarness::SkipChapterStoryToLevel(int maxFrames)
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    if (!chapter) {
        return false;
    }
    if (chapter->IsIntroPlaying()) {
        // ClickButton fails at once when the button is not drawn, so the story gets 20 frames to
        // bring it up.
        StepFrames(20);
        if (!ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0) ||
            !StepUntil([&] { return !chapter->IsIntroPlaying(); }, 100)) {
            return false;
        }
    }
    return StepUntil([&] { return chapter->GetCurrentLevel() != nullptr; }, maxFrames) &&
           StepUntil([&] { return !chapter->IsFading(); }, 100);
}

// Pointer, press and release take a Step apiece, because input is a state that the loop samples: a
// button set and cleared between two turns would never be seen. The pointer stays at the point
// afterwards.
void GameHarness::ClickAt(float x, float y, uint8_t button)
{
    MovePointerToLogical(x, y);
    Step();
    SetButtons(button);
    Step();
    SetButtons(0);
    Step();
}

// Clicks the middle of the first drawn button whose caption is exactly the label. False means that
// nothing was clicked and no frame passed; true means that the click was sent, not that its action
// worked.
bool GameHarness::ClickButton(UICanvas* canvas, const char* label, int framesAfter)
{
    if (!canvas || !label) {
        return false;
    }
    const std::vector<DrawnButton> buttons = DrawnButtons(GetRenderer(), canvas);
    auto button = std::find_if(buttons.begin(), buttons.end(),
                               [&](const DrawnButton& b) { return b.label == label; });
    if (button == buttons.end()) {
        return false;
    }
    // The canvas may be gone once the button's action ran: it is not read after the press.
    MovePointerToLogical(button->sprite.CentreX(), button->sprite.CentreY());
    Step();
    SetButtons(platform::kMouseLeft);
    Step();
    SetButtons(0);
    Step();
    // These come on top of the three steps of the click, so 40 makes 43 in all.
    for (int i = 0; i < framesAfter; ++i) {
        Step();
    }
    return true;
}

// Looks up the game, chapter and level afresh at each check, so it can wait across a change of
// chapter. The name must not be null, as it is compared as a string.
bool GameHarness::WaitForLevel(const char* name, int maxFrames)
{
    return StepUntil(
        [&] {
            Game* game = GetGame();
            LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
            Level* level = chapter ? chapter->GetCurrentLevel() : nullptr;
            return level && std::string(level->name) == name;
        },
        maxFrames);
}

// Having no chapter counts as still loading, so this also waits for the level manager to appear.
bool GameHarness::WaitForLoadingEnd(int maxFrames)
{
    return StepUntil(
        [&] {
            Game* game = GetGame();
            LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
            return chapter && !chapter->IsLoading();
        },
        maxFrames);
}

std::vector<std::string> GameHarness::MissingDataFiles()
{
    std::vector<std::string> out;
    {
        std::lock_guard<std::mutex> lock(missingFiles.mutex);
        for (const std::string& path : missingFiles.paths) {
            // Searching backwards from position 0 tests for a prefix: "./data/a.png" is kept,
            // "data/a.png" is not. The unknown movie paths below are added unfiltered.
            if (path.rfind("./data/", 0) == 0) {
                out.push_back(path);
            }
        }
    }
    for (const std::string& path : movies.unknownPaths) {
        out.push_back(path);
    }
    return out;
}

// Needs no started game, as it works through a profile manager of its own. If saving the current
// profile fails, SaveAll is not tried.
bool GameHarness::SeedPlayer(const char* name, const char* chapter, const char* location)
{
    ProfileManager seeder;
    seeder.Init();
    if (!seeder.CreateOrSelectProfile(name)) {
        return false;
    }
    seeder.GetCurrentProfile()->SetChapter(chapter);
    seeder.GetCurrentProfile()->SetLocation(location, "");
    return seeder.SaveCurrentProfile() && seeder.SaveAll();
}

bool GameHarness::PutPlayerAtChapter(const char* chapter)
{
    Game* game = GetGame();
    Profile* profile = game ? game->GetCurrentProfile() : nullptr;
    if (!profile || !chapter) {
        return false;
    }
    // The reset comes before the chapter is set, so it cannot undo it. The story entry is then
    // chosen from the changed profile.
    profile->ResetProgress();
    profile->SetChapter(chapter);
    game->SelectStoryEntryForProfile();
    const StoryEntry* entry = game->GetStoryEntry(game->GetStoryIndex());
    // For chapter "A" the chosen entry must have the path "./data/Chapters/A.chp". On false the
    // profile has already been reset and changed.
    return entry && std::string(entry->path) == std::string("./data/Chapters/") + chapter + ".chp";
}

bool GameHarness::QuitToMainMenu()
{
    Game* game = GetGame();
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    if (!chapter) {
        return false;
    }
    // The games that draw their own buttons hold MENU themselves; the others use the display's.
    std::vector<UICanvas*> canvases;
    if (Level* level = chapter->GetCurrentLevel()) {
        // May add a null canvas, which ClickButton turns down, so the loop moves on to the next.
        canvases.push_back(level->GetCanvas());
    }
    if (chapter->GetHud()) {
        canvases.push_back(chapter->GetHud()->GetCanvas());
    }
    for (UICanvas* canvas : canvases) {
        // A canvas without a drawn MENU button is passed over at no cost in frames. Once both
        // clicks are sent the result rests on this canvas, and no other is tried.
        if (ClickButton(canvas, "MENU", 10) && ClickButton(canvas, "Quit to Main Menu", 40)) {
            return StepUntil([&] { return game->GetMainMenu() != nullptr; }, 100);
        }
    }
    return false;
}

bool GameHarness::SwitchDisplayModeFromMenu()
{
    Game* game = GetGame();
    MainMenu* menu = game ? game->GetMainMenu() : nullptr;
    if (!menu || !ClickButton(menu->GetCanvas(), "Options", 20)) {
        return false;
    }
    // Read before the click, both to pick the button that names the other mode and to prove
    // afterwards that the mode really changed.
    const bool fullscreen = game->IsFullscreen();
    const char* other = fullscreen ? "Windowed Mode" : "Fullscreen ON Widescreen OFF";
    return ClickButton(menu->GetCanvas(), other, 40) && game->IsFullscreen() != fullscreen;
}

bool GameHarness::QuitAndClose()
{
    // Close runs whether or not quitting worked; the result is the quit's alone and the exit code
    // is dropped.
    const bool quit = QuitToMainMenu();
    Close();
    return quit;
}
