// Where every button of the menu, the display, the bar and the dialogs stands as it is drawn,
// in one table over the sample story: the play tests press buttons by their captions and
// would follow a button that moved.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_text.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "puzzles/puzzle.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "scenes/place/level_place.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

// Where one button must stand: x and y are the top-left corner of its sprite, not its middle, in
// the game's logical coordinates. Stands compares the four numbers with the drawn sprite's edges
// to within 0.01.
struct Place {
    // "" for a button drawn without a caption. The options page has six of these, so their places
    // alone tell them apart.
    const char* label;
    float x;
    float y;
    float width;
    float height;
};

// Something done to the game on the way, with the level current then.
using Action = std::function<void(GameHarness&, Level*)>;

// The canvas the buttons are on.
enum class On { Menu, Display, Level };

// One row of the table. Rows of a chapter run in order in the same running game, so a row starts
// from whatever the row before left on screen: the credits row presses "View Credits" on the
// options page, which the options row leaves open by having no close.
struct Screen {
    // Used only in the failure trace, so it names the row for the reader and selects nothing.
    const char* what;
    // Made current first; "" leaves the current level.
    const char* level;
    // The scene handed to GoToLevel as the way back; "" is passed on as null. It has no effect
    // when the level is already current, since the level is not entered again then.
    const char* backScene;
    // Looked up after open has run, so it may name a canvas that open itself brings up.
    On canvas;
    // Brings up the buttons once the level is current; null when they are there without it. It
    // must leave that level current, because close is later given the same level pointer.
    Action open;
    // The buttons that must be drawn. Others drawn on the canvas beside them do not fail the row,
    // so a button that should be gone is not noticed here.
    std::vector<Place> buttons;
    // Leaves the screen for the next row; null when nothing must be closed.
    Action close;
};

// A group of rows played in one game. Begin starts a new game for each group, so nothing left open
// at the end of one reaches the next; that is why a last row, such as an end window, can do
// without a close.
struct Chapter {
    // "" for the main menu.
    const char* name;
    // The order matters: moving a row can take away the page or window its open step presses a
    // button on.
    std::vector<Screen> screens;
};

// One of the level's own operations, run on the current level when it is of that class.
template <typename T>
Action Call(void (T::*operation)())
{
    // The class comes from the member pointer, so &Level::OpenPauseMenu accepts any level while
    // &LevelPlace::CloseWindow needs a LevelPlace. The assertion leaves only this lambda: with the
    // wrong class the operation is skipped, the failure recorded, and the row goes on to look for
    // its buttons.
    return [operation](GameHarness&, Level* level) {
        T* typed = dynamic_cast<T*>(level);
        ASSERT_NE(typed, nullptr);
        (typed->*operation)();
    };
}

// The canvas as it is at the moment of the call. It is asked for afresh each time because the menu
// and the levels come and go between rows. Null when there is no main menu or no current level;
// for Display the level manager must exist.
UICanvas* CanvasOf(GameHarness& h, On on)
{
    Game* game = h.GetGame();
    switch (on) {
    case On::Menu:
        return game->GetMainMenu() ? game->GetMainMenu()->GetCanvas() : nullptr;
    case On::Display:
        return game->GetLevelManager()->GetHud()->GetCanvas();
    case On::Level:
        // A level's canvas is found below the switch, after the manager has been asked for its
        // current level.
        break;
    }
    Level* level = game->GetLevelManager()->GetCurrentLevel();
    return level ? level->GetCanvas() : nullptr;
}

// A button of the canvas's own caption, pressed as a player does.
Action Press(On on, const char* label)
{
    // Only the enum and the caption pointer are captured. The table is built before the first game
    // exists, so the canvas can be found only when the action runs. The caption must outlive the
    // table, which string literals do.
    return [on, label](GameHarness& h, Level*) {
        EXPECT_TRUE(h.ClickButton(CanvasOf(h, on), label));
    };
}

const std::vector<Chapter>& Table()
{
    // Built on the first call and kept for the rest of the run. The rows hold no pointer to a game
    // or level, so the same table serves each new harness.
    static const std::vector<Chapter> table{
        {"",
         {
             {"the main page", "", "", On::Menu, nullptr,
              {{"Start Game", 100, 78, 244, 60},
               {"Options", 100, 173, 244, 60},
               {"Exit", 100, 268, 244, 60},
               {"Change Player", 100, 363, 244, 60}},
              nullptr},
             {"the options", "", "", On::Menu, Press(On::Menu, "Options"),
              {{"", 620, 280, 60, 60},
               {"", 690, 280, 60, 60},
               {"", 620, 340, 60, 60},
               {"", 690, 340, 60, 60},
               {"", 620, 400, 60, 60},
               {"", 690, 400, 60, 60},
               {"Fullscreen ON Widescreen OFF", 362, 460, 300, 60},
               {"Windowed Mode", 362, 510, 300, 60},
               {"View Credits", 362, 560, 300, 60},
               {"Close", 412, 630, 200, 60}},
              nullptr},
             {"the credits", "", "", On::Menu, Press(On::Menu, "View Credits"),
              {{"Close", 420, 693, 158, 60}},
              [](GameHarness& h, Level*) { h.GetGame()->GetMainMenu()->ShowMainPage(); }},
             {"the player list", "", "", On::Menu, Press(On::Menu, "Change Player"),
              {{"OK", 262, 540, 158, 60},
               {"Delete", 437, 540, 158, 60},
               {"New", 612, 540, 158, 60}},
              nullptr},
             {"the new player", "", "", On::Menu, Press(On::Menu, "New"),
              {{"Create", 345, 408, 158, 60}, {"Cancel", 515, 408, 158, 60}},
              nullptr},
         }},
        {"Garden",
         {
             {"a view's display", "C1L1V1", "", On::Display, nullptr,
              {{"MENU", 10, 662, 100, 100}},
              nullptr},
             {"a view's pause menu", "C1L1V1", "", On::Display, Press(On::Display, "MENU"),
              {{"Resume Game", 362, 317, 300, 60}, {"Quit to Main Menu", 362, 400, 300, 60}},
              Press(On::Display, "Resume Game")},
             {"a puzzle's display", "Phone_Puzzle", "C1L6V2", On::Display, nullptr,
              {{"MENU", 10, 662, 100, 100}, {"SKIP", 913, 662, 100, 100}},
              nullptr},
             {"a puzzle's pause menu", "Phone_Puzzle", "C1L6V2", On::Display,
              Call(&Level::OpenPauseMenu),
              {{"Resume Game", 362, 317, 300, 60}, {"Quit to Main Menu", 362, 400, 300, 60}},
              Call(&Puzzle::ClosePauseMenu)},
             {"a puzzle's skip offer", "Phone_Puzzle", "C1L6V2", On::Display,
              Call(&Level::RequestHint),
              {{"Yes", 362, 350, 300, 60}, {"No", 362, 430, 300, 60}},
              Call(&Puzzle::CloseDialog)},
             {"a puzzle's solved dialog", "Phone_Puzzle", "C1L6V2", On::Display,
              Call(&Puzzle::ShowSolved),
              {{"Close", 362, 450, 300, 60}},
              Call(&Puzzle::CloseSolvedDialog)},
             {"a hidden-object scene's display", "PondShed", "C1L4V1", On::Display, nullptr,
              {{"MENU", 10, 662, 100, 100}, {"HINT", 913, 662, 100, 100}},
              nullptr},
             {"its pause menu", "PondShed", "C1L4V1", On::Display,
              Call(&Level::OpenPauseMenu),
              {{"Resume Game", 362, 317, 300, 60}, {"Quit to Main Menu", 362, 400, 300, 60}},
              Call(&LevelCollect::ClosePauseMenu)},
             {"its hint", "PondShed", "C1L4V1", On::Display,
              Call(&Level::RequestHint),
              {{"Close", 412, 550, 200, 60}},
              Call(&LevelCollect::CloseHintWindow)},
             {"its end window", "PondShed", "C1L4V1", On::Display,
              Call(&LevelCollect::ShowEndWindow),
              {{"Close", 412, 540, 200, 60}},
              nullptr},
         }},
        {"LodgeGround",
         {
             {"a place scene's display", "Puzzle", "LodgeGroundView1", On::Display, nullptr,
              {{"MENU", 10, 662, 100, 100}, {"HINT", 913, 662, 100, 100}},
              nullptr},
             {"its pause menu", "Puzzle", "LodgeGroundView1", On::Display,
              Call(&Level::OpenPauseMenu),
              {{"Resume Game", 362, 317, 300, 60}, {"Quit to Main Menu", 362, 400, 300, 60}},
              Call(&LevelPlace::CloseWindow)},
             {"its skip offer", "Puzzle", "LodgeGroundView1", On::Display,
              Call(&Level::RequestHint),
              {{"Yes", 362, 350, 300, 60}, {"No", 362, 430, 300, 60}},
              Call(&LevelPlace::CloseSkipOffer)},
             {"its end window", "Puzzle", "LodgeGroundView1", On::Display,
              Call(&LevelPlace::ShowEndWindow),
              {{"Close", 412, 450, 200, 60}},
              nullptr},
         }},
        {"Church",
         {
             {"a match scene's intro", "ChapelAltar", "", On::Level, nullptr,
              {{"Close", 321, 440, 158, 45}, {"MENU", 10, 10, 75, 75}, {"HINT", 718, 515, 75, 75}},
              Call(&LevelMatch::CloseIntro)},
             {"its pause menu", "ChapelAltar", "", On::Level, Press(On::Level, "MENU"),
              {{"Resume Game", 278, 250, 244, 45}, {"Quit to Main Menu", 278, 310, 244, 45}},
              Press(On::Level, "Resume Game")},
             {"its hint", "ChapelAltar", "", On::Level, Press(On::Level, "HINT"),
              {{"Close", 321, 440, 158, 45}},
              Press(On::Level, "Close")},
             {"its short message", "ChapelAltar", "", On::Level,
              [](GameHarness&, Level* level) {
                  // Call takes only operations without arguments, and ShowPopup needs a text, so
                  // this row casts the level itself.
                  auto* match = dynamic_cast<LevelMatch*>(level);
                  ASSERT_NE(match, nullptr);
                  match->ShowPopup("Meow");
              },
              {{"Close", 321, 395, 158, 45}},
              Press(On::Level, "Close")},
             {"its end window", "ChapelAltar", "", On::Level,
              Call(&LevelMatch::ShowEndWindow),
              {{"Close", 321, 440, 158, 45}},
              nullptr},
         }},
        {"Cellar",
         {
             {"the box game's intro", "Level01", "", On::Level, nullptr,
              {{"Close", 321, 440, 158, 45}, {"MENU", 10, 10, 75, 75}, {"HINT", 718, 515, 75, 75}},
              Press(On::Level, "Close")},
             {"its pause menu", "Level01", "", On::Level, Press(On::Level, "MENU"),
              {{"Resume Game", 278, 250, 244, 45}, {"Quit to Main Menu", 278, 310, 244, 45}},
              Press(On::Level, "Resume Game")},
             {"its hint", "Level01", "", On::Level, Press(On::Level, "HINT"),
              {{"Close", 321, 440, 158, 45}},
              Press(On::Level, "Close")},
             {"its end window", "Level01", "", On::Level,
              Call(&LevelBoxAndKeys::ShowEndWindow),
              {{"Close", 321, 440, 158, 45}},
              nullptr},
         }},
        {"AnnaTeddys",
         {
             {"a hidden-object scene's intro", "Level05", "", On::Display, nullptr,
              {{"Close", 321, 433, 158, 60}},
              nullptr},
         }},
        {"Huts",
         {
             {"the letter grid's own buttons", "CRYPTOGRAM", "", On::Level, nullptr,
              {{"MENU", 10, 10, 75, 75}, {"HINT", 718, 515, 75, 75}},
              nullptr},
             {"its pause menu", "CRYPTOGRAM", "", On::Level, Press(On::Level, "MENU"),
              {{"Resume Game", 278, 250, 244, 45}, {"Quit to Main Menu", 278, 310, 244, 45}},
              Press(On::Level, "Resume Game")},
             {"its skip offer", "CRYPTOGRAM", "", On::Level, Press(On::Level, "HINT"),
              {{"Yes", 278, 300, 244, 45}, {"No", 278, 340, 244, 45}},
              Press(On::Level, "No")},
         }},
    };
    return table;
}

// Lists what was really drawn, for the failure message, so that a moved button shows its new place
// at once. The skip offer's first button would read: "Yes" (362, 350) 300 x 60.
std::string Describe(const std::vector<DrawnButton>& buttons)
{
    std::ostringstream out;
    for (const DrawnButton& b : buttons) {
        out << "\n  \"" << b.label << "\" (" << b.sprite.x0 << ", " << b.sprite.y0 << ") "
            << b.sprite.Width() << " x " << b.sprite.Height();
    }
    return out.str();
}

// True when the caption is the same and place and size agree to within 0.01: a button expected at
// x 362 passes at 362.005 and fails at 362.02. It must also be upright and not fully transparent,
// so a button faded out at the right place does not count.
bool Stands(const DrawnButton& button, const Place& place)
{
    const DrawnSprite& s = button.sprite;
    return button.label == place.label && std::fabs(s.x0 - place.x) < 0.01f &&
           std::fabs(s.y0 - place.y) < 0.01f && std::fabs(s.Width() - place.width) < 0.01f &&
           std::fabs(s.Height() - place.height) < 0.01f && s.angle == 0.0f && s.alpha > 0;
}

// Holds one game at a time. Begin may be called repeatedly in a test and replaces the game, so
// pointers taken from the harness before a call to Begin must not be used after it.
class ButtonPlacesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Null when no game was begun.
        if (harness) {
            harness->Close();
        }
    }

    // The game on the sample story, at the main menu or with the chapter's first level shown.
    void Begin(const char* chapter)
    {
        // The old game is closed and destroyed before the next is built. Assigning the new harness
        // straight over the old one would construct it first, and two games would exist at once on
        // the same profiles folder.
        if (harness) {
            harness->Close();
            harness.reset();
        }
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        // The main menu needs a player too, so "" seeds one in the Garden. This and the movies
        // come before Start, so the game finds both when it comes up.
        ASSERT_TRUE(harness->SeedPlayer("Ann", chapter[0] ? chapter : "Garden"));
        fixtures::AddEndlessSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        ASSERT_TRUE(harness->ToMainMenu());
        // An empty name stops at the main menu. Otherwise the player is put at the chapter first,
        // then the chapter loaded, then its story skipped until a level is shown. A failed
        // assertion returns from Begin only, so callers must test HasFatalFailure themselves.
        if (chapter[0]) {
            ASSERT_TRUE(harness->PutPlayerAtChapter(chapter));
            ASSERT_TRUE(harness->StartGameAndLoad());
            ASSERT_TRUE(harness->SkipChapterStoryToLevel());
        }
    }

    // Asked of the harness on each use, since Begin replaces it.
    Renderer* Pictures() { return harness->GetRenderer(); }
    LevelManager* Manager() { return harness->GetGame()->GetLevelManager(); }

    // Nothing of the display's HINT is seen: no button in the right half, no recharge ring,
    // no right cap of the bar.
    void ExpectTheCornerEmpty()
    {
        // The left edge decides: MENU at x 10 passes, while a HINT at x 913 would fail.
        for (const DrawnButton& button : DrawnButtons(Pictures(), Manager()->GetHud()->GetCanvas())) {
            EXPECT_LT(button.sprite.x0, 512.0f) << "\"" << button.label << "\" at ("
                                                << button.sprite.x0 << ", " << button.sprite.y0 << ")";
        }
        // These layers may hold sprites as long as none of them is on screen; they need not be
        // empty.
        for (const char* layer : {"HintRechargeLayer", "HintAvailableLayer"}) {
            for (const DrawnSprite& sprite : DrawnSprites(Pictures(), "GAMEHUD", layer)) {
                EXPECT_FALSE(IsOnScreen(sprite)) << layer << " at (" << sprite.x0 << ", "
                                                 << sprite.y0 << ")";
            }
        }
        DrawnSprite cap;
        // The cap has to be found among the drawn sprites before its place is judged. Without this
        // a wrong sprite id would leave nothing to look at and the check would prove nothing.
        ASSERT_TRUE(FindDrawnSprite(Pictures(), "INVENTORY", "AdventureUILayer",
                                    Manager()->GetInventory()->GetRightCap(), &cap));
        EXPECT_FALSE(IsOnScreen(cap)) << "the bar's right cap at (" << cap.x0 << ", " << cap.y0
                                      << ")";
    }

    // Declared before the harness so that it is destroyed after it: members go in reverse order,
    // and the game uses this folder until its end.
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
};

// For each row the level is entered if it is not current, open runs, a few frames pass, the drawn
// buttons are compared with the expected places, and close clears the way for the next row.
// Misplaced buttons are reported without stopping, so one run shows them together.
TEST_F(ButtonPlacesTest, EveryButtonIsDrawnWhereItBelongs)
{
    for (const Chapter& chapter : Table()) {
        SCOPED_TRACE(chapter.name[0] ? chapter.name : "main menu");
        Begin(chapter.name);
        // The assertions inside Begin end only Begin. Going on without a loaded chapter would make
        // the rows below use levels that are not there.
        if (HasFatalFailure()) {
            return;
        }
        if (!chapter.name[0]) {
            // The display buttons offer the modes other than the one the game runs in.
            ASSERT_TRUE(harness->GetGame()->IsFullscreen());
            // The table's captions "Fullscreen ON Widescreen OFF" and "Windowed Mode" hold only
            // when the game starts in fullscreen and widescreen.
            ASSERT_TRUE(harness->GetGame()->IsWidescreen());
        }
        for (const Screen& screen : chapter.screens) {
            SCOPED_TRACE(screen.what);
            // May be null at the main menu, whose actions do not use the level.
            Level* level = Manager() ? Manager()->GetCurrentLevel() : nullptr;
            if (screen.level[0]) {
                // A level that is already current is not entered again, which keeps its state
                // between rows: the four PondShed rows share one visit. The name is wrapped in a
                // string so that the text is compared and not the pointers.
                if (!level || std::string(level->name) != screen.level) {
                    const char* back = screen.backScene[0] ? screen.backScene : nullptr;
                    Manager()->GoToLevel(screen.level, back, TransitionMode::Immediate);
                    ASSERT_TRUE(harness->WaitForLevelShown(screen.level, 100));
                }
                // Read again because GoToLevel has changed the current level, and the pointer
                // taken above belongs to the one before.
                level = Manager()->GetCurrentLevel();
                ASSERT_NE(level, nullptr);
            }
            if (screen.open) {
                screen.open(*harness, level);
            }
            // What open has just brought up must be drawn before its sprites can be read.
            harness->StepFrames(5);
            const std::vector<DrawnButton> drawn =
                DrawnButtons(Pictures(), CanvasOf(*harness, screen.canvas));
            // The drawing order does not matter: a place is met by any drawn button that stands
            // there.
            for (const Place& place : screen.buttons) {
                bool found = false;
                for (const DrawnButton& button : drawn) {
                    found = found || Stands(button, place);
                }
                EXPECT_TRUE(found) << "\"" << place.label << "\" at (" << place.x << ", "
                                   << place.y << ") " << place.width << " x " << place.height
                                   << "; drawn:" << Describe(drawn);
            }
            if (screen.close) {
                // Gets the level that was current before open ran.
                screen.close(*harness, level);
                // Lets the closing take effect before the next row opens something else.
                harness->StepFrames(5);
            }
        }
    }
}

// A player who resumes in a chapter whose games bring HINT buttons of their own finds the
// display's lower-right corner empty: no HINT that does nothing, no recharge ring counting,
// and not the bar's right cap that frames the button.
TEST_F(ButtonPlacesTest, TheDisplaysCornerIsEmptyWhereNoLevelAnswersItsHint)
{
    // In these chapters the level's own canvas or puzzle carries the HINT, as the Church, Cellar
    // and Huts rows of the table show with a HINT at (718, 515).
    for (const char* chapter : {"Church", "Cellar", "Huts", "ControlRoom"}) {
        SCOPED_TRACE(chapter);
        Begin(chapter);
        ASSERT_FALSE(HasFatalFailure());
        // The corner is judged after the display has run for a while, so that a ring or cap
        // appearing late is caught as well.
        harness->StepFrames(60);
        ExpectTheCornerEmpty();
    }
}

// The menu's display-mode switch builds the bar again; back in such a chapter its right cap
// still goes with the hidden HINT.
TEST_F(ButtonPlacesTest, TheDisplaysCornerStaysEmptyAfterTheDisplayModeChanges)
{
    for (const char* chapter : {"Church", "Cellar"}) {
        SCOPED_TRACE(chapter);
        Begin(chapter);
        ASSERT_FALSE(HasFatalFailure());
        // The game's opening window is closed first: MENU waits behind it.
        Level* level = Manager()->GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        // Pressed on the level's own canvas, where the intro of both these chapters has its Close.
        ASSERT_TRUE(harness->ClickButton(level->GetCanvas(), "Close", 20));
        ASSERT_TRUE(harness->QuitToMainMenu());
        ASSERT_TRUE(harness->SwitchDisplayModeFromMenu());
        // The chapter is not set again here: the player is still in it after quitting, so starting
        // the game leads back to it.
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel());
        harness->StepFrames(60);
        ExpectTheCornerEmpty();
    }
}

// The bar's three pieces once it is open, and the name of the item under the pointer just
// above its slot.
TEST_F(ButtonPlacesTest, TheOpenBarAndAnItemsNameStandWhereTheyBelong)
{
    Begin("Garden");
    ASSERT_FALSE(HasFatalFailure());
    Inventory* bar = Manager()->GetInventory();
    // The item is put in the bar directly, without being picked up in a scene, so the test depends
    // only on the bar.
    InventoryItem* hammer = bar->FindItem("Hammer");
    ASSERT_NE(hammer, nullptr);
    bar->PutItemInBar(hammer);
    // The pointer's place and the name's place below are those of slot 0.
    ASSERT_EQ(hammer->GetBarSlot(), 0);
    // The bar button, in the middle of the closed bar.
    harness->ClickAt(507, 743);
    ASSERT_TRUE(harness->StepUntil([bar] { return bar->GetBarState() == BarState::Open; }, 200));

    // Given by two opposite corners, unlike Place, which has a corner and a size.
    struct Piece {
        int32_t sprite;
        float x0;
        float y0;
        float x1;
        float y1;
    };
    Layer* pictures = Pictures()->FindLayer("INVENTORY", "AdventureUILayer");
    // The bar runs from x 187 to 837, 650 wide, and starts 5 to the right of where the left cap
    // ends. The right cap begins at 1337, well past a screen whose middle is at 512.
    for (const Piece& piece : {Piece{bar->GetLeftCap(), 0, 640, 182, 768},
                               // A view has no HINT: the right cap stands off screen.
                               Piece{bar->GetRightCap(), 1337, 640, 1524, 768},
                               Piece{bar->GetBar(), 187, 640, 837, 768}}) {
        SCOPED_TRACE(piece.x0);
        DrawnSprite drawn;
        ASSERT_TRUE(FindDrawnSprite(Pictures(), pictures, piece.sprite, &drawn));
        EXPECT_FLOAT_EQ(drawn.x0, piece.x0);
        EXPECT_FLOAT_EQ(drawn.y0, piece.y0);
        EXPECT_FLOAT_EQ(drawn.x1, piece.x1);
        EXPECT_FLOAT_EQ(drawn.y1, piece.y1);
    }
    // Nothing else is drawn in the layer, such as a piece left over from the closed bar. The right
    // cap counts among the three although it stands off screen.
    EXPECT_EQ(DrawnSprites(Pictures(), pictures).size(), 3u);

    // Over slot 0 the name shows on the display's canvas from (192, 655).
    harness->MovePointerToLogical(250, 700);
    // The bar has to notice the pointer and lay out the name before either can be read.
    harness->StepFrames(5);
    // -1 means that no name is shown.
    ASSERT_NE(bar->GetTooltip(), -1);
    UICanvas* canvas = Manager()->GetHud()->GetCanvas();
    FontLayer* font = canvas->GetFontLayer();
    // The tooltip's number is the id of an element on the display's canvas, not on one of the
    // bar's own, so it is looked up there.
    const auto* tooltip = dynamic_cast<const UIText*>(canvas->FindElement(bar->GetTooltip()));
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(font, nullptr);
    // The element keeps only ids of its lines; the text and its sprites are in the font layer.
    const FontText* name = font->FindText(tooltip->GetLineTextId(0));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->text, hammer->GetDisplayName());
    // Guards the read of the first sprite id below.
    ASSERT_GT(name->spriteCount, 0);
    DrawnSprite first;
    ASSERT_TRUE(FindDrawnSprite(Pictures(), font, name->spriteIds[0], &first));
    // The first sprite marks where the name begins: 5 right of the bar's left edge at 187 and 15
    // below its top at 640.
    EXPECT_FLOAT_EQ(first.x0, 192.0f);
    EXPECT_FLOAT_EQ(first.y0, 655.0f);
}

}  // namespace
