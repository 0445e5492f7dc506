/*
 * Checks a grid of five rows and seven columns of letters in which a press exchanges two letters
 * of one column, until the rows spell the words. The fixture writes pictures, sounds and a
 * chapter, starts the game from that chapter and presses by moving the pointer and calling the
 * button handler. The tests read the rows back as text and follow the tiles, the sounds and the
 * dialog windows. Derived fixtures change the first level or leave out the letter picture.
 */
#include "puzzles/cryptogram.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/mouse.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/scenes/level_manager_fixture.h"

namespace {

using level_manager_test::LevelManagerFixture;

constexpr uint32_t kPianoFrames = 4100;
constexpr uint32_t kWelldoneFrames = 4200;
constexpr std::array<uint32_t, 3> kTypingFrames{4301, 4302, 4303};

// The shortest way back: each press (row, column) exchanges that row with the one below.
const std::vector<std::pair<int, int>> kSolvingPresses{
    {0, 0}, {1, 0}, {0, 0}, {1, 1}, {3, 1}, {0, 2}, {3, 2}, {2, 2}, {1, 2},
    {0, 2}, {0, 3}, {0, 4}, {2, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {1, 5},
    {2, 5}, {3, 5}, {0, 5}, {1, 5}, {2, 5}, {0, 5}, {0, 6}};

class CryptogramTest : public LevelManagerFixture {
protected:
    void WriteExtraFiles() override
    {
        for (const char* picture : {"data/gfx/puzzles/Cryptogram/Background.png",
                                    "data/gfx/puzzles/Cryptogram/Foreground.png"}) {
            WritePicture(picture, 16, 16);
        }
        if (withLetters) {
            // Seven letters of 55 by five of 40 pixels, one for each cell of the grid.
            WritePicture("data/gfx/puzzles/Cryptogram/Text.png", 385, 200);
        }
        WriteSound("data/sfx/Ambient/MediumPiano.ogg", kPianoFrames);
        WriteSound("data/sfx/Common/Welldone.ogg", kWelldoneFrames);
        for (size_t i = 0; i < kTypingFrames.size(); ++i) {
            WriteSound("data/sfx/Common/TypingSound" + std::to_string(i + 1) + ".ogg",
                       kTypingFrames[i]);
        }
        std::string chapter = "Huts DUMMY " + firstLevel + "\n";
        // With V1 in front a scene level is the current one after the start, and the puzzle is
        // loaded but not entered.
        if (firstLevel == "V1") {
            ASSERT_TRUE(tools::WriteAsset(data / "data/levels/Huts/V1.lvl",
                                          fixtures::SceneFileOfType(4), false));
            chapter += "./data/levels/Huts/V1.lvl\n";
        }
        WriteText("data/Chapters/Huts.chp", chapter + "./data/levels/Cryptogram.lvl\n");
    }

    void SetUp() override
    {
        LevelManagerFixture::SetUp();
        LoadAndRun("./data/Chapters/Huts.chp");
        ASSERT_NE(manager->FindLevel("CRYPTOGRAM"), nullptr);
    }

    void WritePicture(const std::string& rel, int w, int h)
    {
        ASSERT_TRUE(tools::WriteAsset(
            data / rel, tools::EncodePng(w, h, std::vector<uint32_t>(size_t(w) * h, ~0u))));
    }

    // Null while a level of another class is current, so the test behind V1 finds the puzzle by
    // name instead.
    Cryptogram* Puzzle() { return dynamic_cast<Cryptogram*>(manager->GetCurrentLevel()); }

    void Press(int x, int y)
    {
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        // The frame lets the mouse take up the new position before the handler reads it.
        harness->Step();
        Puzzle()->OnLeftButton(game->GetMouse(), 1);
        Puzzle()->OnLeftButton(game->GetMouse(), 0);
    }

    // Aims at the middle of a cell: the grid starts at 207, 200, so cell (3, 1) is pressed at 289,
    // 340.
    void PressCell(int row, int column) { Press(234 + 55 * column, 220 + 40 * row); }

    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int32_t r = 0; r < Cryptogram::kRows; ++r) {
            rows.emplace_back(Puzzle()->GetRow(r));
        }
        return rows;
    }

    // Returns the start count of the first buffer with this length. -1 means that no such sound is
    // loaded, which differs from 0, loaded but not started.
    int32_t Starts(uint32_t frames)
    {
        for (platform::SoundHandle handle = 1; handle < 256; ++handle) {
            const platform::HeadlessSound::Buffer* b = harness->sound.Find(handle);
            if (b && b->frames == frames) {
                return b->starts;
            }
        }
        return -1;
    }

    bool withLetters = true;
    std::string firstLevel = "CRYPTOGRAM";
};

// The words as the start exchanges leave them: letter c of row r comes from the word of the
// row that column's table names.
std::vector<std::string> StartRows()
{
    // Indexed by column, then row. In column 0 the letters of rows 0 and 2 have changed places.
    // Column 2 has 2, 1, 3, 4, 0: five pairs stand out of order, so it takes five exchanges of
    // neighbours, the number kSolvingPresses spends on it.
    const int from[7][5] = {{2, 1, 0, 3, 4}, {0, 2, 1, 4, 3}, {2, 1, 3, 4, 0}, {1, 0, 2, 3, 4},
                            {2, 1, 4, 3, 0}, {3, 4, 1, 0, 2}, {1, 0, 2, 3, 4}};
    std::vector<std::string> rows(5, std::string(7, ' '));
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 5; ++r) {
            rows[size_t(r)][size_t(c)] = puzzle_solutions::kCryptogramWords[size_t(from[c][r])][c];
        }
    }
    return rows;
}

TEST_F(CryptogramTest, ShowsItsLayersAndShuffledLettersFromConstruction)
{
    Renderer* renderer = game->GetRenderer();
    struct Row {
        const char* layer;
        int32_t depth;
    };
    for (Row row : {Row{"CryptogramBG", 1497}, Row{"Text", 1498}, Row{"Cryptogram", 1499}}) {
        Layer* layer = renderer->FindLayer("CRYPTOGRAM", row.layer);
        ASSERT_NE(layer, nullptr) << row.layer;
        EXPECT_EQ(layer->GetDepth(), row.depth) << row.layer;
        EXPECT_TRUE(layer->IsVisible()) << row.layer;
    }
    EXPECT_EQ(LiveSprites(renderer->FindLayer("CRYPTOGRAM", "Text")), 35);
    EXPECT_EQ(Rows(), StartRows());
    EXPECT_FALSE(Puzzle()->CheckSolved());
    // Each tile stands in the cell it was moved to.
    Layer* letters = renderer->FindLayer("CRYPTOGRAM", "Text");
    // Row 1, column 6 starts at 200 + 40 = 240 down and 207 + 6 * 55 = 537 across.
    EXPECT_FLOAT_EQ(SpriteRect(letters, Puzzle()->GetTile(1, 6)).y0, 240.0f);
    EXPECT_FLOAT_EQ(SpriteRect(letters, Puzzle()->GetTile(1, 6)).x0, 537.0f);
    // The piano loops from construction on a hardware device.
    ASSERT_TRUE(renderer->IsHardware());
    EXPECT_NE(Puzzle()->GetPianoSound(), -1);
    EXPECT_EQ(Starts(kPianoFrames), 1);
}

TEST_F(CryptogramTest, APressExchangesTheLettersOfTwoRowsAndNothingElseDoes)
{
    const std::vector<std::string> start = Rows();
    struct Case {
        int x;
        int y;
        int rowA;
        int column;
    };
    // The column changes between x 261 and 262, since 207 + 55 = 262. At y 390 and 400 the press
    // is in the bottom row, which has none below it, so it exchanges with row 3 just as a press in
    // row 3 does.
    for (const Case& c : {Case{261, 220, 0, 0}, Case{262, 220, 0, 1}, Case{300, 400, 3, 1},
                          Case{300, 390, 3, 1}, Case{591, 330, 3, 6}}) {
        // Taken from the grid as it stands, since the cases build on each other and are not reset.
        std::vector<std::string> want = Rows();
        std::swap(want[size_t(c.rowA)][size_t(c.column)],
                  want[size_t(c.rowA + 1)][size_t(c.column)]);
        // The sprite has to travel with its letter, or picture and text would part.
        const int32_t upper = Puzzle()->GetTile(c.rowA, c.column);
        Press(c.x, c.y);
        EXPECT_EQ(Rows(), want) << c.x << "," << c.y;
        EXPECT_EQ(Puzzle()->GetTile(c.rowA + 1, c.column), upper) << c.x << "," << c.y;
    }
    const std::vector<std::string> before = Rows();
    // One pixel beyond each side: the columns begin at 207 and end before 592, the rows go from
    // 200 to 400 inclusive.
    for (std::pair<int, int> p : {std::pair{592, 220}, std::pair{206, 220}, std::pair{300, 401},
                                  std::pair{300, 199}}) {
        Press(p.first, p.second);
        EXPECT_EQ(Rows(), before) << p.first << "," << p.second;
    }
    // A release alone changes nothing.
    Puzzle()->OnLeftButton(game->GetMouse(), 0);
    EXPECT_EQ(Rows(), before);
    EXPECT_NE(start, before);
}

TEST_F(CryptogramTest, EachExchangePlaysTheNextOfTheThreeTypingSounds)
{
    const std::vector<std::array<int32_t, 3>> after{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
    for (const std::array<int32_t, 3>& starts : after) {
        // Time enough for the last sound to end, so each play sets its sound going anew.
        harness->StepFrames(30);
        // Pressing one cell over and over only moves two letters back and forth, so the grid is
        // not solved on the way.
        PressCell(0, 0);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Starts(kTypingFrames[i]), starts[i]) << "sound " << i + 1;
        }
    }
    // A press beside the grid plays nothing.
    Press(600, 220);
    EXPECT_EQ(Starts(kTypingFrames[1]), 1);
}

TEST_F(CryptogramTest, TheShortestPressesSpellTheWordsAndOpenTheSolvedWindowAtTheLast)
{
    for (size_t i = 0; i < kSolvingPresses.size(); ++i) {
        // Checked before each of the 25 presses, so a window that opens too early is noticed at
        // the following one.
        EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen()) << "press " << i;
        PressCell(kSolvingPresses[i].first, kSolvingPresses[i].second);
    }
    std::vector<std::string> words(puzzle_solutions::kCryptogramWords.begin(),
                                   puzzle_solutions::kCryptogramWords.end());
    EXPECT_EQ(Rows(), words);
    EXPECT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_EQ(Starts(kWelldoneFrames), 1);
    // Solving alone does not complete the level; closing the window does.
    EXPECT_FALSE(Puzzle()->completed);
    // Under the window the grid is still.
    PressCell(0, 0);
    EXPECT_EQ(Rows(), words);

    Cryptogram::Buttons::OnSolvedCloseButton();
    EXPECT_TRUE(Puzzle()->completed);
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
}

TEST_F(CryptogramTest, RowsSpellingTheWordsInAnotherOrderAlsoSolve)
{
    for (std::pair<int, int> p : kSolvingPresses) {
        // Exchanges directly; unlike a press, this can also reach rows that are not neighbours, as
        // 2 and 4 below.
        Puzzle()->SwapCells(p.first, p.first + 1, p.second);
    }
    for (int32_t c = 0; c < Cryptogram::kColumns; ++c) {
        // Exchanging the same two rows in every column moves whole words, so each row still spells
        // one. Word 1 ends in row 0 and word 2 in row 4.
        Puzzle()->SwapCells(0, 1, c);
        Puzzle()->SwapCells(2, 4, c);
    }
    EXPECT_EQ(Rows()[0], puzzle_solutions::kCryptogramWords[1]);
    EXPECT_EQ(Rows()[4], puzzle_solutions::kCryptogramWords[2]);
    EXPECT_TRUE(Puzzle()->CheckSolved());
    // One letter out of place is not enough.
    Puzzle()->SwapCells(0, 1, 3);
    EXPECT_FALSE(Puzzle()->CheckSolved());
}

TEST_F(CryptogramTest, TheSkipCompletesAtOnceAndADialogBlocksTheGridAndTheOthers)
{
    Cryptogram::Buttons::OnHintButton();
    ASSERT_TRUE(Puzzle()->GetDialogs().IsDialogOpen());
    const int32_t window = Puzzle()->GetDialogs().GetWindowId();
    Cryptogram::Buttons::OnMenuButton();
    // An unchanged window id shows that the menu did not replace the open skip offer.
    EXPECT_EQ(Puzzle()->GetDialogs().GetWindowId(), window);
    const std::vector<std::string> before = Rows();
    PressCell(0, 0);
    EXPECT_EQ(Rows(), before);

    Cryptogram::Buttons::OnSkipNoButton();
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    EXPECT_FALSE(Puzzle()->completed);
    Cryptogram::Buttons::OnMenuButton();
    Cryptogram::Buttons::OnResumeGameButton();
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());

    Cryptogram::Buttons::OnHintButton();
    Cryptogram::Buttons::OnSkipYesButton();
    EXPECT_TRUE(Puzzle()->completed);
    EXPECT_FALSE(Puzzle()->GetDialogs().IsDialogOpen());
    // The sound was not even loaded, so the skip passes over the solved window and its animation.
    EXPECT_EQ(Starts(kWelldoneFrames), -1);
    EXPECT_EQ(Puzzle()->GetDialogs().GetWellAnimation(), nullptr);
}

class CryptogramBehindAViewTest : public CryptogramTest {
protected:
    // Set in the constructor because SetUp() already builds the chapter from it.
    CryptogramBehindAViewTest() { firstLevel = "V1"; }
};

TEST_F(CryptogramBehindAViewTest, ItsButtonActionsLeaveALevelOfAnotherClassAlone)
{
    // Every mini-game shares the type; the actions look at the class of the current level.
    ASSERT_NE(Current(), nullptr);
    auto* puzzle = dynamic_cast<Cryptogram*>(manager->FindLevel("CRYPTOGRAM"));
    ASSERT_NE(puzzle, nullptr);
    using Buttons = Cryptogram::Buttons;
    // These run while V1 is current, so each has to notice the other class and do nothing, neither
    // to V1 nor to the waiting puzzle.
    for (UIButtonCallback action : {Buttons::OnHintButton, Buttons::OnSkipYesButton,
                                    Buttons::OnMenuButton, Buttons::OnSolvedCloseButton}) {
        action();
    }
    EXPECT_FALSE(puzzle->GetDialogs().IsDialogOpen());
    EXPECT_FALSE(puzzle->completed);
    EXPECT_FALSE(Current()->completed);
}

class CryptogramWithoutLettersTest : public CryptogramTest {
protected:
    CryptogramWithoutLettersTest() { withLetters = false; }
};

TEST_F(CryptogramWithoutLettersTest, StillOffersItsButtonsSoThePlayerCanSkipOrLeave)
{
    EXPECT_EQ(game->GetRenderer()->FindLayer("CRYPTOGRAM", "Text"), nullptr);
    EXPECT_EQ(Puzzle()->GetTile(0, 0), -1);
    PressCell(0, 0);
    // Row 0 still spells the first word: without its letter picture the grid is not shuffled, and
    // the press does not change it.
    EXPECT_EQ(Rows()[0], puzzle_solutions::kCryptogramWords[0]);
    EXPECT_GT(Puzzle()->GetDialogs().GetMenuButtonId(), 0);
    EXPECT_GT(Puzzle()->GetDialogs().GetHintButtonId(), 0);
    Cryptogram::Buttons::OnHintButton();
    Cryptogram::Buttons::OnSkipYesButton();
    EXPECT_TRUE(Puzzle()->completed);
}

}  // namespace
