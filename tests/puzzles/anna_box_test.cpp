#include "puzzles/anna_box.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/puzzle_solutions.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

using puzzle_test::Rect;

// TypingSound1 to 3, then the piano, told apart by their lengths.
constexpr std::array<uint32_t, 3> kTypingFrames{1101, 1102, 1103};
constexpr uint32_t kPianoFrames = 1201;

// The picture covers x 212 to 812 and y 134 to 634: six columns and five rows of 100 pixel tiles.
// Tiles only ever change places within their own column, so a layout is fully described by one
// list of home rows per column.
class AnnaBoxTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        // File names count from 1 while the index counts from 0, so index 0 is TypingSound1 with
        // 1101 frames.
        for (size_t i = 0; i < kTypingFrames.size(); ++i) {
            WriteSound("data/sfx/Common/TypingSound" + std::to_string(i + 1) + ".ogg",
                       kTypingFrames[i]);
        }
        WriteSound("data/sfx/Ambient/MediumPiano.ogg", kPianoFrames);
        // 600 x 500 is exactly six by five tiles of 100 pixels. Without this picture the box has
        // no tiles to move.
        if (withTiles) {
            ASSERT_TRUE(tools::WriteAsset(
                data / "data/gfx/puzzles/AnnaBox/BoxPicture.jpg",
                tools::EncodeJpeg(600, 500, std::vector<uint32_t>(600 * 500, 0xFF806040u))));
        }
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/puzzles/AnnaBox/Grid.png",
                                      tools::EncodePng(16, 16, std::vector<uint32_t>(256, 0u))));
        ASSERT_TRUE(tools::WriteAsset(
            data / "data/gfx/puzzles/AnnaBox/Background.jpg",
            tools::EncodeJpeg(64, 48, std::vector<uint32_t>(64 * 48, 0xFF303030u))));
    }

    // Adds no movie; the hook is used to make the graphics refuse hardware. It reads the flag
    // here, so the flag must already be set by then.
    void AddMovies() override { harness->graphics.refuseHardware = software; }

    void SetUp() override
    {
        // The base goes first, since loading the chapter needs what it sets up.
        PuzzleFixture::SetUp();
        LoadChapter({"C2L5V1", "C2L5V2", "C2AnnaBoxOpen"},
                    {"./data/levels/LodgeUpper/AnnaBox.lvl"});
    }

    // Null when the level entered is not an AnnaBox, which the tests that depend on it assert
    // first.
    AnnaBox* Enter() { return dynamic_cast<AnnaBox*>(PuzzleFixture::Enter("AnnaBox")); }

    // A press in the middle of the tile now in that cell.
    void PressCell(int32_t row, int32_t column)
    {
        // The first tile's centre is 212 + 50, 134 + 50. Row 3, column 5 is pressed at 762, 484. A
        // press on row 4, the last, exchanges it with row 3, as it has no neighbour below.
        Press(262.0f + 100.0f * column, 184.0f + 100.0f * row);
        Release();
    }

    // For each column, the home row of the tile shown in rows 0 to 4.
    std::array<std::array<int32_t, 5>, 6> HomeRows(const AnnaBox& box)
    {
        std::array<std::array<int32_t, 5>, 6> rows{};
        for (int32_t c = 0; c < AnnaBox::kColumns; ++c) {
            for (int32_t r = 0; r < AnnaBox::kRows; ++r) {
                // Stays -1 when no tile of this column matches, so a tile that strayed into
                // another column would show up in the comparison.
                rows[c][r] = -1;
                for (int32_t home = 0; home < AnnaBox::kRows; ++home) {
                    if (box.GetHomeTile(home, c) == box.GetTile(r, c)) {
                        rows[c][r] = home;
                    }
                }
            }
        }
        return rows;
    }

    // The typing sounds set going since the last call, by index.
    std::vector<int> Typed()
    {
        // Frames pass before the counts are read, so that a start coming shortly after the press
        // is still included.
        harness->StepFrames(4);
        std::vector<int> played;
        for (size_t i = 0; i < kTypingFrames.size(); ++i) {
            const int32_t starts = Starts(kTypingFrames[i]);
            // One entry per new start: with 1 seen and 3 counted now, the index is added twice.
            // Entries are ordered by sound, not by time, so call this after each press when the
            // order matters.
            for (int32_t n = seen[i]; n < starts; ++n) {
                played.push_back(static_cast<int>(i));
            }
            seen[i] = starts;
        }
        return played;
    }

    // Holds only from the start layout; any earlier exchange has to be undone before calling it.
    void PlayShortestWay()
    {
        for (const auto& press : puzzle_solutions::kAnnaBoxShortestPresses) {
            PressCell(press.row, press.column);
        }
    }

    bool withTiles = true;
    bool software = false;
    std::array<int32_t, 3> seen{};
};

TEST_F(AnnaBoxTest, APressExchangesTheTileWithItsNeighbourBelowAndTheGridEdgesCountAsInside)
{
    struct Case {
        int x;
        int y;
        // The rows exchanged in the column, or -1 for no change.
        int32_t row;
        int32_t column;
    };
    // The left and top edges (212, 134) and the bottom edge (634) hit a tile, while x 812 is
    // already outside. 811, 633 falls in column 5, row 4, which exchanges with row 3. 312, 250 is
    // the first pixel of column 1, in row 1.
    for (const Case& c : {Case{212, 134, 0, 0}, Case{811, 633, 3, 5}, Case{300, 634, 3, 0},
                          Case{262, 584, 3, 0}, Case{262, 484, 3, 0}, Case{312, 250, 1, 1},
                          Case{812, 300, -1, 0}, Case{211, 300, -1, 0}, Case{500, 133, -1, 0},
                          Case{500, 635, -1, 0}}) {
        AnnaBox* box = Enter();
        ASSERT_NE(box, nullptr);
        std::array<std::array<int32_t, 5>, 6> before = HomeRows(*box);
        Press(static_cast<float>(c.x), static_cast<float>(c.y));
        Release();
        std::array<std::array<int32_t, 5>, 6> expected = before;
        // Only two entries of one column may change; the comparison covers all thirty, so a side
        // effect elsewhere fails too.
        if (c.row >= 0) {
            std::swap(expected[c.column][c.row], expected[c.column][c.row + 1]);
        }
        EXPECT_EQ(HomeRows(*box), expected) << c.x << "," << c.y;
        // Undo, so every case starts from the same layout.
        if (c.row >= 0) {
            // An exchange is its own inverse, so repeating it restores the column.
            box->SwapCells(c.row, c.row + 1, c.column);
        }
    }
}

TEST_F(AnnaBoxTest, TheTwelveStartExchangesGiveTheSameLayoutEveryGameAndItIsNotWhole)
{
    AnnaBox* box = Enter();
    // Outer index is the column. Column 1 reads 0, 2, 1, 4, 3: two neighbour exchanges, rows 1
    // with 2 and 3 with 4, would put it right.
    const std::array<std::array<int32_t, 5>, 6> start{{{2, 1, 0, 3, 4},
                                                       {0, 2, 1, 4, 3},
                                                       {2, 1, 3, 4, 0},
                                                       {1, 0, 2, 3, 4},
                                                       {2, 1, 4, 3, 0},
                                                       {3, 4, 1, 0, 2}}};
    EXPECT_EQ(HomeRows(*box), start);
    EXPECT_FALSE(box->IsWhole());
    EXPECT_EQ(box->GetDialogWindow(), 0);
}

TEST_F(AnnaBoxTest, EachTileShowsItsOwnPartOfThePictureAndStandsInTheCellItIsShownIn)
{
    AnnaBox* box = Enter();
    Layer* tiles = harness->FindLayer(AnnaBox::kLevelName, AnnaBox::kTileLayer);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(LiveSprites(tiles), 30);
    for (int32_t r = 0; r < AnnaBox::kRows; ++r) {
        for (int32_t c = 0; c < AnnaBox::kColumns; ++c) {
            // Vertex 0 is the top left corner and vertex 4 the bottom right. The texture part
            // belongs to the tile's home, wherever it is shown: home row 1, column 2 has u from
            // 1/3 to 1/2 and v from 0.2 to 0.4.
            const SpriteVertex* home = tiles->GetSpriteVertices(box->GetHomeTile(r, c));
            ASSERT_NE(home, nullptr);
            EXPECT_NEAR(home[0].u, c / 6.0f, 1e-5) << r << "," << c;
            EXPECT_NEAR(home[0].v, r / 5.0f, 1e-5) << r << "," << c;
            EXPECT_NEAR(home[4].u, (c + 1) / 6.0f, 1e-5) << r << "," << c;
            EXPECT_NEAR(home[4].v, (r + 1) / 5.0f, 1e-5) << r << "," << c;
            // The position, by contrast, follows the cell: whichever tile is in row 1, column 2
            // covers 412 to 512 by 234 to 334.
            const Rect shown = SpriteRect(tiles, box->GetTile(r, c));
            EXPECT_FLOAT_EQ(shown.x0, 212.0f + 100.0f * c);
            EXPECT_FLOAT_EQ(shown.y0, 134.0f + 100.0f * r);
            EXPECT_FLOAT_EQ(shown.x1, 312.0f + 100.0f * c);
            EXPECT_FLOAT_EQ(shown.y1, 234.0f + 100.0f * r);
        }
    }
}

TEST_F(AnnaBoxTest, TheShortestWayOpensTheSolvedDialogOnItsLastPressAndNotBefore)
{
    AnnaBox* box = Enter();
    const auto& presses = puzzle_solutions::kAnnaBoxShortestPresses;
    // Stops one press short, so that the last one can be checked on its own.
    for (size_t i = 0; i + 1 < presses.size(); ++i) {
        PressCell(presses[i].row, presses[i].column);
        ASSERT_FALSE(box->IsWhole()) << i;
        ASSERT_EQ(box->GetDialogWindow(), 0) << i;
    }
    // Counted right before the last press, so the one extra start can only come from it.
    const int32_t welldone = Starts(kWelldoneFrames);
    PressCell(presses.back().row, presses.back().column);
    EXPECT_TRUE(box->IsWhole());
    EXPECT_NE(box->GetDialogWindow(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Text, AnnaBox::kSolved));
    harness->StepFrames(2);
    EXPECT_EQ(Starts(kWelldoneFrames), welldone + 1);
}

TEST_F(AnnaBoxTest, SwapsTakeTheThreeTypingSoundsInTurn)
{
    Enter();
    // Discards whatever has started so far and sets the baseline.
    Typed();
    for (const std::vector<int>& expected :
         {std::vector<int>{0}, std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{0}}) {
        // The same two tiles go back and forth, so the turn of the sounds depends on the number of
        // presses and not on the layout.
        PressCell(0, 0);
        EXPECT_EQ(Typed(), expected);
    }
    // A press off the picture plays nothing.
    Press(100, 100);
    Release();
    EXPECT_TRUE(Typed().empty());
}

TEST_F(AnnaBoxTest, UnderADialogTheTilesStillMoveAndAWinThereIsOnlyTakenOnceTheDialogIsGone)
{
    AnnaBox* box = Enter();
    box->OpenPauseMenu();
    const int32_t pause = box->GetDialogWindow();
    PlayShortestWay();
    EXPECT_TRUE(box->IsWhole());
    // The pause window keeps its id: the win neither replaced it nor opened a second window.
    EXPECT_EQ(box->GetDialogWindow(), pause);
    EXPECT_FALSE(HasElement(UIElementType::Text, AnnaBox::kSolved));
    Puzzle::OnResumeGameButton();
    // Break the picture and mend it again.
    PressCell(0, 0);
    // Zero here also shows that resuming did not open the solved dialog late; the win is noticed
    // by a press that leaves the picture whole.
    EXPECT_EQ(box->GetDialogWindow(), 0);
    PressCell(0, 0);
    EXPECT_NE(box->GetDialogWindow(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Text, AnnaBox::kSolved));
}

TEST_F(AnnaBoxTest, TheLayoutStaysAsItWasLeftAndClosingTheOpenedBoxMovesTheStoryOn)
{
    AnnaBox* box = Enter();
    PressCell(0, 0);
    const auto left = HomeRows(*box);
    // Below the picture's bottom edge of 634, so this press leaves the box instead of moving a
    // tile.
    Press(500, 700);
    Tick(200);
    EXPECT_STREQ(CurrentName(), "C2L5V1");
    box = Enter();
    EXPECT_EQ(HomeRows(*box), left);
    // Undoes the first exchange, because the shortest way starts from the start layout.
    PressCell(0, 0);
    PlayShortestWay();
    ASSERT_NE(box->GetDialogWindow(), 0);
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_TRUE(box->completed);
    EXPECT_STREQ(CurrentName(), "C2AnnaBoxOpen");
    EXPECT_EQ(Retargets("C2AnnaBoxOpen"), std::vector<std::string>{"C2L5V1>C2L5V2"});
    // Exactly one entry was added, so the last entry is the one that closing the dialog wrote.
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "AnnaBox");
}

TEST_F(AnnaBoxTest, ThePianoLoopsFromTheBuildingOfTheBoxUntilItIsDeleted)
{
    const platform::HeadlessSound::Buffer* piano = harness->sound.FindByFrames(kPianoFrames);
    ASSERT_NE(piano, nullptr);
    EXPECT_TRUE(piano->playing);
    EXPECT_TRUE(piano->looping);
    // The box has not been entered, yet its piano is already playing.
    EXPECT_STREQ(CurrentName(), "C2L5V1");
    manager->UnloadAllLevels();
    EXPECT_EQ(harness->sound.FindByFrames(kPianoFrames), nullptr);
}

class AnnaBoxOnSoftwareTest : public AnnaBoxTest {
protected:
    void WritePuzzleFiles() override
    {
        // Set before the base writes its files, so that it is in place when AddMovies reads it.
        software = true;
        AnnaBoxTest::WritePuzzleFiles();
    }
};

TEST_F(AnnaBoxOnSoftwareTest, NoPianoIsLoaded)
{
    AnnaBox* box = Enter();
    ASSERT_NE(box, nullptr);
    // Without this check a hardware renderer would make the missing piano below a misleading
    // failure.
    ASSERT_FALSE(game->GetRenderer()->IsHardware());
    EXPECT_EQ(box->GetPianoSound(), -1);
    EXPECT_EQ(harness->sound.FindByFrames(kPianoFrames), nullptr);
}

class AnnaBoxWithoutTilesTest : public AnnaBoxTest {
protected:
    void WritePuzzleFiles() override
    {
        // Has to come before the base call, which decides by it whether to write the picture.
        withTiles = false;
        AnnaBoxTest::WritePuzzleFiles();
    }
};

// A missing picture must not trap the player: presses change nothing and make no sound, but
// accepting the skip still opens the solved dialog, and closing that moves on as after a real win.
TEST_F(AnnaBoxWithoutTilesTest, PressesDoNothingButTheBoxCanStillBeSkippedOrLeft)
{
    AnnaBox* box = Enter();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->HasTiles());
    Typed();
    PressCell(0, 0);
    EXPECT_TRUE(Typed().empty());
    box->RequestHint();
    Puzzle::OnSkipYesButton();
    ASSERT_NE(box->GetDialogWindow(), 0);
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C2AnnaBoxOpen");
}

}  // namespace
