/*
 * Runs the frame shared by the puzzles through a bare probe registered in place of a real one. The
 * tests enter it through the level manager, open its solved, pause and skip dialogs directly or
 * through the display, and press the buttons by calling their static callbacks, which act on the
 * current level. Results are read from the display's canvas, the requested or current level, the
 * retargeted links, the inventory and the progress log. A standing dialog blocks the others, so
 * tests that need a second one close the first or reload the chapter.
 */
#include "puzzles/puzzle.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sprite_animation.h"
#include "game/game.h"
#include "scenes/chapter_layers.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/scene_window.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

using puzzle_test::Shown;

constexpr const char* kProbePath = "./data/levels/LodgeUpper/AnnaBox.lvl";
constexpr const char* kProbeMessage = "The probe is solved.";

// The bare frame under the name of a puzzle of the scene table: the box on the landing, which
// leads back to "C2L5V1", renames it "C2L5V2" and goes on to "C2AnnaBoxOpen".
class ProbePuzzle : public Puzzle {
public:
    ProbePuzzle()
    {
        // The name ties the probe to its row in the scene table and is also what the tests enter
        // and look up, so it must match both.
        SetName("AnnaBox");
        SetSolvedMessage(kProbeMessage);
    }
    static Level* Make(const char* /*chapter*/, const char* /*path*/) { return new ProbePuzzle; }
};

class PuzzleTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        const std::string rope = "Rope Rope ./data/gfx/Inventory/Rope.png";
        WriteText("data/inventory/Rope.ivn", rope);
    }

    void Load(const std::vector<std::string>& views = {"C2L5V1", "C2L5V2", "C2AnnaBoxOpen"})
    {
        // Registered before the chapter is loaded, because loading builds the levels and the
        // probe's path must already lead to this maker.
        manager->GetSceneFactory().Register("AnnaBox", ProbePuzzle::Make);
        LoadChapter(views, {kProbePath});
    }

    Puzzle* Probe() { return dynamic_cast<Puzzle*>(manager->FindLevel("AnnaBox")); }

    // Stops after 200 updates, so a fade that never ends fails a later check instead of hanging
    // the test.
    void FinishFade()
    {
        for (int i = 0; i < 200 && manager->IsFading(); ++i) {
            manager->Update(1.0f);
        }
    }

    // The dialog the puzzle shows, without the display's own MENU and hint buttons.
    std::vector<Shown> Dialog()
    {
        // Elements are told apart by text alone and keep the order in which they were added; the
        // tests index the result by that order.
        std::vector<Shown> dialog;
        for (const Shown& element : HudElements()) {
            if (element.text != "MENU" && element.text != "HINT" && element.text != "SKIP") {
                dialog.push_back(element);
            }
        }
        return dialog;
    }

    // Takes a corner and a size, while the element holds two corners: x 210 with width 605 must
    // give x1 = 815.
    static void ExpectRect(const Shown& element, float x, float y, float w, float h)
    {
        EXPECT_FLOAT_EQ(element.rect.x0, x) << element.text;
        EXPECT_FLOAT_EQ(element.rect.y0, y) << element.text;
        EXPECT_FLOAT_EQ(element.rect.x1, x + w) << element.text;
        EXPECT_FLOAT_EQ(element.rect.y1, y + h) << element.text;
    }
};

TEST_F(PuzzleTest, EnteringSetsTheFrameAndForcesTheBackSceneLeavingUndoesIt)
{
    Load();
    // The back scene passed here is deliberately a different one; the table's C2L5V1 must replace
    // it.
    Puzzle* puzzle = Enter("AnnaBox", "C2AnnaBoxOpen");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_STREQ(puzzle->backScene, "C2L5V1");
    EXPECT_TRUE(Hud()->IsSkipMode());
    EXPECT_STREQ(Hud()->GetHintCaption(), "SKIP");
    EXPECT_TRUE(Hud()->IsHintButtonShown());
    EXPECT_FALSE(manager->GetInventory()->IsEnabled());

    Enter("C2L5V1");
    EXPECT_FALSE(Hud()->IsSkipMode());
    EXPECT_FALSE(Hud()->IsHintButtonShown());
    EXPECT_TRUE(manager->GetInventory()->IsEnabled());
}

// MENU or SKIP pressed just before the band: its window opens while the fade darkens, and the
// view faded to shows none of it.
TEST_F(PuzzleTest, APauseMenuOrSkipOfferOpenedAsTheBandFadesGoesWithThePuzzle)
{
    Load();
    // The label picks the window to open and is also the button that proves it stood.
    for (const char* label : {"Resume Game", "Yes"}) {
        SCOPED_TRACE(label);
        Puzzle* puzzle = Enter("AnnaBox");
        ASSERT_NE(puzzle, nullptr);
        // The point lies inside the bottom band, so the click starts the fade back before the
        // window is opened.
        Click(512, 720);
        ASSERT_TRUE(manager->IsFading());
        if (std::string(label) == "Yes") {
            puzzle->RequestHint();
        } else {
            puzzle->OpenPauseMenu();
        }
        ASSERT_TRUE(HasElement(UIElementType::Button, label));
        // Enough updates to pass the moment the levels are switched, which the next assertion
        // confirms.
        for (int frame = 0; frame < 40; ++frame) {
            manager->Update(1.0f);
        }
        ASSERT_STREQ(manager->GetCurrentLevel()->name, "C2L5V1");
        EXPECT_FALSE(HasElement(UIElementType::Button, label));
        EXPECT_FALSE(HasElement(UIElementType::Button, "Quit to Main Menu"));
        EXPECT_FALSE(HasElement(UIElementType::Button, "No"));
        EXPECT_EQ(puzzle->GetDialogWindow(), 0);
    }
}

TEST_F(PuzzleTest, OnlyAPressStrictlyInsideTheBottomBandLeadsBack)
{
    Load();
    struct Case {
        float x;
        float y;
        bool leads;
    };
    // The edges themselves do not count: x 200 and 825 and y 668 fail, while 201, 824 and 669 lead
    // back.
    for (const Case& c : {Case{200, 700, false}, Case{825, 700, false}, Case{500, 668, false},
                          Case{201, 669, true}, Case{824, 767, true}, Case{500, 600, false}}) {
        // A case that leads back leaves a fade running, which would spoil the next case's check.
        FinishFade();
        Enter("AnnaBox");
        Press(c.x, c.y);
        EXPECT_EQ(manager->IsFading(), c.leads) << c.x << "," << c.y;
        if (c.leads) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "C2L5V1");
            EXPECT_STREQ(manager->GetRequestedBackScene(), "");
        }
    }
    FinishFade();
    Enter("AnnaBox");
    Point(500, 700);
    Release();
    EXPECT_FALSE(manager->IsFading()) << "a release in the band";
    Probe()->OpenPauseMenu();
    // The same spot would lead back without the dialog.
    Press(500, 700);
    EXPECT_FALSE(manager->IsFading()) << "a press under a dialog";
}

TEST_F(PuzzleTest, TheCursorShowsTheWayBackOverTheBandAndIsLeftAloneUnderADialog)
{
    Load();
    Enter("AnnaBox");
    Point(500, 700);
    EXPECT_STREQ(game->GetCursorState(), "TRAVEL_SOUTH");
    Point(500, 300);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    // The cursor is NORMAL from the point above the band, so it would turn to TRAVEL_SOUTH here if
    // the dialog did not hold the band off.
    Probe()->RequestHint();
    Point(500, 700);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
}

TEST_F(PuzzleTest, TheThreeDialogsStandWhereTheyShould)
{
    Load();
    Puzzle* puzzle = Enter("AnnaBox");

    puzzle->ShowSolved();
    // The window comes first, then the button, then the text; the indices below depend on this
    // order.
    std::vector<Shown> solved = Dialog();
    ASSERT_EQ(solved.size(), 3u);
    EXPECT_EQ(solved[0].type, UIElementType::Window);
    ExpectRect(solved[0], 210, 212, 605, 345);
    EXPECT_EQ(solved[1].text, "Close");
    ExpectRect(solved[1], 362, 450, 300, 60);
    EXPECT_EQ(solved[2].type, UIElementType::Text);
    EXPECT_EQ(solved[2].text, kProbeMessage);
    ASSERT_NE(puzzle->GetWellAnimation(), nullptr);
    ASSERT_NE(puzzle->GetDoneAnimation(), nullptr);
    EXPECT_EQ(puzzle->GetWellAnimation()->GetLayer(),
              ManagerLayer(ChapterLayers::kWelldoneLayer1));
    EXPECT_EQ(puzzle->GetDoneAnimation()->GetLayer(),
              ManagerLayer(ChapterLayers::kWelldoneLayer2));
    manager->Update(1.0f);
    Layer* wellLayer = ManagerLayer(ChapterLayers::kWelldoneLayer1);
    Layer* doneLayer = ManagerLayer(ChapterLayers::kWelldoneLayer2);
    EXPECT_FLOAT_EQ(SpriteRect(wellLayer, puzzle->GetWellAnimation()->GetSprite()).x0, 390.0f);
    EXPECT_FLOAT_EQ(SpriteRect(doneLayer, puzzle->GetDoneAnimation()->GetSprite()).x0, 518.0f);
    EXPECT_FLOAT_EQ(SpriteRect(doneLayer, puzzle->GetDoneAnimation()->GetSprite()).y0, 225.0f);
    EXPECT_EQ(Starts(kWelldoneFrames), 1);

    // A second win while the dialog stands changes nothing.
    puzzle->ShowSolved();
    EXPECT_EQ(Dialog().size(), 3u);
    EXPECT_EQ(Starts(kWelldoneFrames), 1);

    // The pause menu and the skip offer, each on a fresh puzzle.
    manager->UnloadAllLevels();
    Load();
    puzzle = Enter("AnnaBox");
    puzzle->OpenPauseMenu();
    std::vector<Shown> pause = Dialog();
    ASSERT_EQ(pause.size(), 3u);
    ExpectRect(pause[0], 300, 234, 425, 300);
    EXPECT_EQ(pause[1].text, "Resume Game");
    ExpectRect(pause[1], 362, 317, 300, 60);
    EXPECT_EQ(pause[2].text, "Quit to Main Menu");
    ExpectRect(pause[2], 362, 400, 300, 60);
    Puzzle::OnResumeGameButton();
    EXPECT_TRUE(Dialog().empty());
    EXPECT_FALSE(puzzle->IsDialogOpen());

    // Asking the puzzle directly opens the offer without waiting for the display's recharge,
    // unlike a press on the display's own button.
    puzzle->RequestHint();
    std::vector<Shown> skip = Dialog();
    ASSERT_EQ(skip.size(), 4u);
    ExpectRect(skip[0], 300, 234, 425, 300);
    EXPECT_EQ(skip[1].text, kSkipOfferText);
    EXPECT_EQ(skip[2].text, "Yes");
    ExpectRect(skip[2], 362, 350, 300, 60);
    EXPECT_EQ(skip[3].text, "No");
    ExpectRect(skip[3], 362, 430, 300, 60);
    Puzzle::OnSkipNoButton();
    EXPECT_TRUE(Dialog().empty());
    EXPECT_FALSE(puzzle->IsDialogOpen());
    EXPECT_EQ(puzzle->GetDialogWindow(), 0);
}

TEST_F(PuzzleTest, ADialogStandingBlocksEveryOtherRequest)
{
    Load();
    using Open = void (Puzzle::*)();
    struct Case {
        const char* what;
        Open first;
        size_t firstElements;
    };
    // Holds the first request too, so repeating the same one is covered along with the other two.
    const std::vector<Open> all{&Puzzle::ShowSolved, &Puzzle::OpenPauseMenu,
                                &Puzzle::RequestHint};
    for (const Case& c : {Case{"solved", &Puzzle::ShowSolved, 3},
                          Case{"pause", &Puzzle::OpenPauseMenu, 3},
                          Case{"skip", &Puzzle::RequestHint, 4}}) {
        manager->UnloadAllLevels();
        Load();
        Puzzle* puzzle = Enter("AnnaBox");
        (puzzle->*c.first)();
        // The same window id afterwards shows that the first dialog was kept, not closed and
        // replaced by another of equal size.
        const int32_t window = puzzle->GetDialogWindow();
        for (Open second : all) {
            (puzzle->*second)();
        }
        EXPECT_EQ(puzzle->GetDialogWindow(), window) << c.what;
        EXPECT_EQ(Dialog().size(), c.firstElements) << c.what;
        // Catches a blocked win that leaves its pictures behind although its window never opened.
        EXPECT_EQ(puzzle->GetWellAnimation() != nullptr, c.first == &Puzzle::ShowSolved)
            << c.what;
    }
}

TEST_F(PuzzleTest, AWinAndASkipBothCloseIntoTheNextLevelWithOneLogRecord)
{
    struct Case {
        const char* how;
        bool skip;
    };
    for (const Case& c : {Case{"win", false}, Case{"skip", true}}) {
        manager->UnloadAllLevels();
        Load();
        InventoryItem* rope = manager->GetInventory()->FindItem("Rope");
        ASSERT_NE(rope, nullptr);
        // Placed in the view the puzzle renames, so that closing the dialog has an item to carry
        // over to C2L5V2.
        rope->SetScene("C2L5V1");
        Puzzle* puzzle = Enter("AnnaBox");
        if (c.skip) {
            const SpriteAnimation* before = Hud()->GetRechargeAnimation();
            // Long enough for the recharge to run out, so that the restart caused by Yes can be
            // seen.
            Hud()->Update(4000.0f);
            ASSERT_TRUE(before->IsFinished());
            puzzle->RequestHint();
            Puzzle::OnSkipYesButton();
            // In the same step: the offer gone, the solved dialog up, the recharge anew.
            const std::vector<Shown> dialog = Dialog();
            ASSERT_EQ(dialog.size(), 3u) << c.how;
            EXPECT_EQ(dialog[1].text, "Close");
            // Asked for again rather than read through the earlier pointer, since the restart may
            // have put another animation in its place.
            EXPECT_FALSE(Hud()->GetRechargeAnimation()->IsFinished());
        } else {
            puzzle->ShowSolved();
        }
        EXPECT_NE(puzzle->GetWellAnimation(), nullptr) << c.how;
        EXPECT_EQ(Starts(kWelldoneFrames), 1) << c.how;
        // Taken with the solved dialog already up, so the one new record must come from closing
        // it.
        const size_t logged = LogSize();

        Puzzle::OnSolvedCloseButton();
        EXPECT_TRUE(puzzle->completed) << c.how;
        EXPECT_STREQ(CurrentName(), "C2AnnaBoxOpen") << c.how;
        // The puzzle is marked completed, but the level now shown must not inherit that mark.
        EXPECT_FALSE(manager->IsCurrentLevelCompleted()) << c.how;
        EXPECT_EQ(Retargets("C2L5V2"), std::vector<std::string>{"C2L5V1>C2L5V2"}) << c.how;
        EXPECT_STREQ(rope->GetScene(), "C2L5V2") << c.how;
        ASSERT_EQ(LogSize(), logged + 1) << c.how;
        EXPECT_EQ(LastLogEntry()->kind, ProgressEventKind::Milestone);
        EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
        EXPECT_STREQ(LastLogEntry()->textB, "AnnaBox");
        EXPECT_TRUE(Dialog().empty()) << c.how;
        EXPECT_EQ(puzzle->GetWellAnimation(), nullptr);
        EXPECT_EQ(puzzle->GetWelldoneSound(), 0);
        // Solved, the puzzle stays inert should it be shown again.
        EXPECT_TRUE(puzzle->IsDialogOpen());
        EXPECT_FALSE(Hud()->IsSkipMode());
        EXPECT_TRUE(manager->GetInventory()->IsEnabled());
    }
}

TEST_F(PuzzleTest, ANextLevelMissingFromTheChapterNeverEndsIt)
{
    struct Case {
        std::vector<std::string> views;
        const char* current;
        bool completed;
    };
    // Without C2AnnaBoxOpen the way on falls back to C2L5V1. With Hall alone neither level exists,
    // so the puzzle stays current and is not marked completed. The log gains one record in both
    // cases.
    for (const Case& c : {Case{{"C2L5V1", "C2L5V2"}, "C2L5V1", true},
                          Case{{"Hall"}, "AnnaBox", false}}) {
        manager->UnloadAllLevels();
        Load(c.views);
        Puzzle* puzzle = Enter("AnnaBox");
        puzzle->ShowSolved();
        const size_t logged = LogSize();
        Puzzle::OnSolvedCloseButton();
        EXPECT_STREQ(CurrentName(), c.current);
        EXPECT_EQ(puzzle->completed, c.completed) << c.current;
        EXPECT_FALSE(manager->IsCurrentLevelCompleted()) << c.current;
        EXPECT_EQ(LogSize(), logged + 1) << c.current;
    }
}

TEST_F(PuzzleTest, ARechargeFinishedBeforeEnteringOffersTheSkipAtOnce)
{
    Load();
    Enter("AnnaBox");
    // Still recharging: the entry starts it over and SKIP offers nothing yet.
    Hud()->Update(200.0f);
    Enter("C2L5V1");
    Puzzle* puzzle = Enter("AnnaBox");
    EXPECT_EQ(Hud()->GetRechargeAnimation()->GetFrame(), 0);
    // Goes through the display's button, which passes the request on once the recharge has run
    // out; 200 is too short for that, 4000 is enough.
    GameHud::OnHintButton();
    EXPECT_EQ(puzzle->GetDialogWindow(), 0);

    // Run out while shown, then left and entered again: the display shows the hint ready,
    // so SKIP answers at once.
    Hud()->Update(4000.0f);
    Enter("C2L5V1");
    puzzle = Enter("AnnaBox");
    GameHud::OnHintButton();
    EXPECT_NE(puzzle->GetDialogWindow(), 0);
    EXPECT_EQ(Dialog().size(), 4u);
}

TEST_F(PuzzleTest, TheButtonsDoNothingWhenTheCurrentLevelIsNoPuzzle)
{
    Load();
    Puzzle* puzzle = Probe();
    // Opens a dialog on the probe while a view is current, so the callbacks have something they
    // could wrongly close or complete.
    puzzle->RequestHint();
    const int32_t window = puzzle->GetDialogWindow();
    Enter("C2L5V1");
    // The callbacks find their puzzle through the current level; with a plain view there they must
    // return without touching the probe.
    for (UIButtonCallback button : {&Puzzle::OnSolvedCloseButton, &Puzzle::OnResumeGameButton,
                                    &Puzzle::OnSkipNoButton, &Puzzle::OnSkipYesButton}) {
        button();
    }
    EXPECT_EQ(puzzle->GetDialogWindow(), window);
    EXPECT_FALSE(puzzle->completed);
    EXPECT_STREQ(CurrentName(), "C2L5V1");
}

// As when the player quits to the menu from inside the puzzle: the chapter goes, the display
// and the bar stay for the next one.
TEST_F(PuzzleTest, UnloadingWhileCurrentTakesTheDialogTheSoundAndTheFrame)
{
    Load();
    Enter("AnnaBox")->ShowSolved();
    // Counted after the win sound has started, so the difference of one below is what unloading
    // releases.
    const int32_t released = harness->sound.ReleasedCount();
    manager->UnloadAllLevels();
    // The display outlives the chapter, so it can still be updated and asked for its elements,
    // mode and caption.
    manager->GetHud()->Update(1.0f);
    EXPECT_TRUE(Dialog().empty());
    EXPECT_EQ(harness->sound.ReleasedCount(), released + 1);
    EXPECT_FALSE(Hud()->IsSkipMode());
    EXPECT_STREQ(Hud()->GetHintCaption(), "HINT");
    EXPECT_TRUE(manager->GetInventory()->IsEnabled());
}

TEST_F(PuzzleTest, WithoutTheWelldonePicturesTheDialogOpensPlain)
{
    Load();
    // Taking away one of the two layers is enough to drop both pictures: they appear as a pair or
    // not at all. Window, sound and closing must work without them.
    game->GetRenderer()->RemoveLayer(ChapterLayers::kGroup, ChapterLayers::kWelldoneLayer2);
    Puzzle* puzzle = Enter("AnnaBox");
    puzzle->ShowSolved();
    EXPECT_EQ(puzzle->GetWellAnimation(), nullptr);
    EXPECT_EQ(puzzle->GetDoneAnimation(), nullptr);
    EXPECT_EQ(Dialog().size(), 3u);
    EXPECT_EQ(Starts(kWelldoneFrames), 1);
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C2AnnaBoxOpen");
}

}  // namespace
