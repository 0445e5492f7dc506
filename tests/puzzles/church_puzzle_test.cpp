/*
 * Checks a game of twelve picture tiles in which two that belong together stay open and two others
 * are covered again. Two plain tests cover the hit-testing and the table of pairs; the rest load
 * the level, press tiles through Turn() and move time on with ticks, each counted as 16 ms. They
 * look at the covers, the flip animations, the fading pictures and the sounds. Turns are refused
 * while two wrong tiles wait or a found pair fades in, so a test has to let these end before it
 * goes on.
 */
#include "puzzles/church_puzzle.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/puzzles/timed_puzzle_fixture.h"

namespace {

// Each sound file gets a length of its own, since the start counts are looked up by length.
constexpr uint32_t kFlipFrames = 4201;
constexpr uint32_t kCorrectFrames = 4202;
constexpr const char* kFlips = "PuzzleAnim";

TEST(ChurchPuzzleRules, APointFindsItsTileAndTheFarEdgesFindNone)
{
    struct Case {
        int32_t x;
        int32_t y;
        int32_t cell;
    };
    // Tiles are 202 pixels apart from 106, 51, four to a row in three rows, so the field ends
    // before 914, 657. For 711, 454 the offsets 605 and 403 give column 2 and row 1, cell 1 * 4 +
    // 2 = 6; one pixel further each way is column 3 and row 2, cell 11.
    for (const Case& c : {Case{106, 51, 0}, Case{307, 252, 0}, Case{308, 253, 5},
                          Case{913, 656, 11}, Case{914, 300, -1}, Case{500, 657, -1},
                          Case{500, 50, -1}, Case{105, 300, -1}, Case{712, 455, 11},
                          Case{711, 454, 6}}) {
        EXPECT_EQ(ChurchPuzzle::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST(ChurchPuzzleRules, TheSixPairsCoverEveryTileOnce)
{
    std::vector<int> seen(ChurchPuzzle::kCells, 0);
    for (const auto& pair : puzzle_solutions::kChurchPairs) {
        ASSERT_GE(pair.first, 0);
        ASSERT_LT(pair.second, ChurchPuzzle::kCells);
        ++seen[pair.first];
        ++seen[pair.second];
    }
    // A tile left out would count 0 and one used twice 2, so ones throughout mean that every tile
    // has exactly one partner.
    EXPECT_EQ(seen, std::vector<int>(ChurchPuzzle::kCells, 1));
}

class ChurchPuzzleTest : public puzzle_test::TimedPuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WritePictures({"data/gfx/Puzzles/Church_Puzzle/Background.png",
                       "data/gfx/Puzzles/Church_Puzzle/layer1.png",
                       "data/gfx/Puzzles/Church_Puzzle/layer2.png",
                       "data/gfx/Puzzles/Church_Puzzle/fixed.png", "data/gfx/Anim/flip.png"});
        WriteSound("data/sfx/Church/TileFlip.ogg", kFlipFrames);
        WriteSound("data/sfx/Church/puzzle_correct.ogg", kCorrectFrames);
    }

    // C3L6V4 and ChurchPuzzleCabinet are loaded because the solved puzzle leads on to them. The
    // result is null if the level is of another class.
    ChurchPuzzle* Load()
    {
        LoadChapter({"C3L6V3", "C3L6V4", "ChurchPuzzleCabinet"},
                    {"./data/levels/Church/ChurchPuzzle.lvl"});
        return dynamic_cast<ChurchPuzzle*>(Enter("ChurchPuzzle"));
    }

    Layer* Group(const char* layer)
    {
        return game->GetRenderer()->FindLayer("ChurchPuzzle", layer);
    }

    // Presses near the middle of the tile: cell 5 is column 1, row 1, so the pointer goes to 408,
    // 353. A turn may be refused, so callers check IsOpen() where it matters.
    void Turn(int32_t cell)
    {
        Press(static_cast<float>(106 + 202 * (cell % 4) + 100),
              static_cast<float>(51 + 202 * (cell / 4) + 100));
        Release();
    }

    // Turns both tiles of a pair and waits for its picture to be in.
    void FindPair(ChurchPuzzle* church, const puzzle_solutions::ChurchPair& pair)
    {
        Turn(pair.first);
        Turn(pair.second);
        // The match is known at the second press, before any time passes; only the picture's fade
        // has to be waited for.
        ASSERT_TRUE(church->IsMatched(pair.first));
        ASSERT_GT(TicksUntil([church] { return !church->IsFadeRunning(); }), 0);
    }

    // The top-left corners of the flips drawn now, "x,y" each: a flip is 256 pixels square
    // and stands 26 left of and 24 above its 202-pixel tile.
    std::vector<std::string> Flips()
    {
        // Corners are cut to whole numbers and written as text, so lists compare simply and print
        // readably on failure. A caller that does not care about the order of drawing has to sort
        // them.
        std::vector<std::string> corners;
        for (const DrawnSprite& s : DrawnSprites(game->GetRenderer(), "ChurchPuzzle", kFlips)) {
            EXPECT_FLOAT_EQ(s.Width(), 256.0f);
            EXPECT_FLOAT_EQ(s.Height(), 256.0f);
            corners.push_back(std::to_string(static_cast<int>(s.x0)) + "," +
                              std::to_string(static_cast<int>(s.y0)));
        }
        return corners;
    }

    // The corner Flips() should give for a cell: for cell 0 it is 106 - 26 and 51 - 24, so
    // "80,27".
    static std::string FlipCorner(int32_t cell)
    {
        return std::to_string(106 + 202 * (cell % 4) - 26) + "," +
               std::to_string(51 + 202 * (cell / 4) - 24);
    }

    // Some other cell that does not pair with this one and is not matched.
    static int32_t Stranger(const ChurchPuzzle* church, int32_t cell)
    {
        // Takes the lowest cell that fits. Each pair is listed once, so the partner is looked for
        // in both directions; -1 means none is left.
        for (int32_t other = 0; other < ChurchPuzzle::kCells; ++other) {
            bool partner = false;
            for (const auto& pair : puzzle_solutions::kChurchPairs) {
                partner = partner || (pair.first == cell && pair.second == other) ||
                          (pair.second == cell && pair.first == other);
            }
            if (other != cell && !partner && !church->IsMatched(other)) {
                return other;
            }
        }
        return -1;
    }
};

TEST_F(ChurchPuzzleTest, TwoTilesThatDoNotPairWaitASecondThenAreCoveredWithFlips)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    const int32_t first = puzzle_solutions::kChurchPairs[0].first;
    const int32_t second = Stranger(church, first);
    Turn(first);
    EXPECT_TRUE(church->IsOpen(first));
    EXPECT_EQ(SpriteAlpha(Group("UpperLayer"), church->GetCover(first)), 0);
    // AllStarts() adds up the copies of the sound while Starts() reads the first one, so the two
    // checks together show which copy played.
    EXPECT_EQ(AllStarts(kFlipFrames), 1);
    EXPECT_EQ(Starts(kFlipFrames), 0) << "the turn moves on before it plays: the second copy";
    ASSERT_NE(church->GetFlip(0), nullptr);
    Tick(1);
    EXPECT_EQ(Flips(), std::vector<std::string>{FlipCorner(first)});
    // The first flip still runs: the second tile shows at once, without a flip or a sound.
    const SpriteAnimation* flip = church->GetFlip(0);
    Turn(second);
    EXPECT_TRUE(church->IsOpen(second));
    // The same animation object still being there shows that the second turn started no flip of
    // its own.
    EXPECT_EQ(church->GetFlip(0), flip);
    EXPECT_EQ(AllStarts(kFlipFrames), 1);
    EXPECT_TRUE(church->IsCoverBackPending());

    int32_t third = 0;
    while (third == first || third == second) {
        ++third;
    }
    Turn(third);
    EXPECT_FALSE(church->IsOpen(third)) << "no third tile while two wait";

    const int ticks = TicksUntil([church] { return !church->IsCoverBackPending(); });
    // Allows 61 to 64 ticks, 976 to 1024 ms, around the one second.
    EXPECT_NEAR(ticks * 16, 1000, 32);
    EXPECT_FALSE(church->IsOpen(first));
    EXPECT_FALSE(church->IsOpen(second));
    EXPECT_EQ(SpriteAlpha(Group("UpperLayer"), church->GetCover(first)), 255);
    EXPECT_EQ(SpriteAlpha(Group("UpperLayer"), church->GetCover(second)), 255);
    ASSERT_NE(church->GetFlip(0), nullptr);
    ASSERT_NE(church->GetFlip(1), nullptr);
    EXPECT_FALSE(church->GetFlip(0)->IsFinished());
    EXPECT_FALSE(church->GetFlip(1)->IsFinished());
    // A tick has to pass for the new flips to be drawn before Flips() reads them.
    Tick(1);
    std::vector<std::string> covering = Flips();
    std::sort(covering.begin(), covering.end());
    std::vector<std::string> tiles{FlipCorner(first), FlipCorner(second)};
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(covering, tiles);
    EXPECT_EQ(AllStarts(kFlipFrames), 2) << "one sound for the two flips back";
    EXPECT_EQ(Starts(kFlipFrames), 1) << "the first copy's turn";
}

// With a pair already open for good, the flips back play over the two wrong tiles, not over
// the pair that lies before them.
TEST_F(ChurchPuzzleTest, AfterAPairTheFlipsBackStandOverTheTwoWrongTiles)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    FindPair(church, puzzle_solutions::kChurchPairs[0]);
    const int32_t pairFirst = puzzle_solutions::kChurchPairs[0].first;
    const int32_t first = Stranger(church, pairFirst);
    // The found pair is matched by now and passed over, so this cannot pick it.
    const int32_t second = Stranger(church, first);
    ASSERT_LT(pairFirst, first);
    Turn(first);
    Turn(second);
    ASSERT_TRUE(church->IsCoverBackPending());
    TicksUntil([church] { return !church->IsCoverBackPending(); });

    Layer* flips = Group("PuzzleAnim");
    for (int i = 0; i < 2; ++i) {
        // Flip 0 belongs to the tile turned first and flip 1 to the second, so each slot is
        // checked against its own tile.
        const int32_t cell = i == 0 ? first : second;
        const SpriteAnimation* flip = church->GetFlip(i);
        ASSERT_NE(flip, nullptr) << i;
        EXPECT_FALSE(flip->IsFinished()) << i;
        const puzzle_test::Rect r = SpriteRect(flips, flip->GetSprite());
        EXPECT_FLOAT_EQ(r.x0, 106.0f + 202.0f * static_cast<float>(cell % 4) - 26.0f) << cell;
        EXPECT_FLOAT_EQ(r.y0, 51.0f + 202.0f * static_cast<float>(cell / 4) - 24.0f) << cell;
        EXPECT_EQ(SpriteAlpha(Group("UpperLayer"), church->GetCover(cell)), 255) << cell;
    }
    for (const int32_t cell : {puzzle_solutions::kChurchPairs[0].first,
                               puzzle_solutions::kChurchPairs[0].second}) {
        EXPECT_TRUE(church->IsOpen(cell)) << cell;
        EXPECT_EQ(SpriteAlpha(Group("UpperLayer"), church->GetCover(cell)), 0) << cell;
    }
}

// Once a flip has played out, every step gives the normal cursor, even over the way back.
TEST_F(ChurchPuzzleTest, AfterTheFirstFinishedFlipTheBandShowsTheNormalCursor)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    Point(500, 720);
    Point(502, 722);
    EXPECT_STREQ(game->GetCursorState(), "TRAVEL_SOUTH");
    Turn(0);
    ASSERT_NE(church->GetFlip(0), nullptr);
    ASSERT_GT(TicksUntil([church] { return church->GetFlip(0)->IsFinished(); }), 0);
    // The same two points gave TRAVEL_SOUTH before the flip, so the finished flip is what makes
    // the difference.
    Point(500, 720);
    Point(502, 722);
    Tick(1);
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");
}

TEST_F(ChurchPuzzleTest, APairStaysOpenAndItsPictureFadesInBeforeTheNextTurn)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    const auto& pair = puzzle_solutions::kChurchPairs[1];
    Turn(pair.first);
    Turn(pair.second);
    EXPECT_EQ(church->GetPairsFound(), 1);
    EXPECT_TRUE(church->IsFadeRunning());
    EXPECT_EQ(Starts(kCorrectFrames), 1);
    Layer* solved = Group("SolvedLayer");
    const int32_t other = Stranger(church, pair.first);
    Turn(other);
    EXPECT_FALSE(church->IsOpen(other)) << "no turn while the pair fades in";
    // 43 ticks are 688 ms, just short of the 700 at which the fade begins.
    Tick(43);
    EXPECT_EQ(SpriteAlpha(solved, church->GetSolvedTile(pair.first)), 0) << "until 700 ms";
    // Now at 75 ticks, 1200 ms, half of the way from 700 to 1700, so the picture must be partly
    // in; the bounds are wide enough not to fix the exact curve.
    Tick(32);
    EXPECT_GT(SpriteAlpha(solved, church->GetSolvedTile(pair.second)), 100);
    EXPECT_LT(SpriteAlpha(solved, church->GetSolvedTile(pair.second)), 255);
    const int rest = TicksUntil([church] { return !church->IsFadeRunning(); });
    EXPECT_NEAR((75 + rest) * 16, 1700, 32);
    EXPECT_EQ(SpriteAlpha(solved, church->GetSolvedTile(pair.first)), 255);
    // Matched tiles leave the count of open ones, which makes room for the next two.
    EXPECT_EQ(church->GetOpenCount(), 0);
    EXPECT_FALSE(church->IsCoverBackPending());
    // Matched tiles turn no more.
    Turn(pair.first);
    EXPECT_EQ(church->GetOpenCount(), 0);
}

TEST_F(ChurchPuzzleTest, TheSixthPairOpensTheCabinetAndCloseMovesTheChurchOn)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    // Stops one short of the end, so the last pair can be turned without FindPair() waiting out
    // its fade.
    for (size_t i = 0; i + 1 < puzzle_solutions::kChurchPairs.size(); ++i) {
        FindPair(church, puzzle_solutions::kChurchPairs[i]);
        ASSERT_TRUE(Dialog().empty());
    }
    const auto& last = puzzle_solutions::kChurchPairs.back();
    Turn(last.first);
    Turn(last.second);
    // At once, while the last picture still fades in.
    EXPECT_TRUE(church->IsFadeRunning());
    ASSERT_TRUE(HasElement(UIElementType::Text, church->GetSolvedMessage()));
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "ChurchPuzzleCabinet");
    // Two ways are redirected: the one to the puzzle now leads to the cabinet, and the one to
    // C3L6V3 to C3L6V4.
    EXPECT_EQ(Retargets("C3L6V4"),
              (std::vector<std::string>{"ChurchPuzzle>ChurchPuzzleCabinet", "C3L6V3>C3L6V4"}));
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textB, "ChurchPuzzle");
    for (const char* layer : {"UpperLayer", "BelowLayer", "SolvedLayer", "TB_Background",
                              "PuzzleAnim"}) {
        EXPECT_FALSE(Group(layer)->IsVisible()) << layer;
    }
}

TEST_F(ChurchPuzzleTest, ASixthPairFoundUnderThePauseMenuOpensNoDialogAndTheSkipIsTheWayOn)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    for (size_t i = 0; i + 1 < puzzle_solutions::kChurchPairs.size(); ++i) {
        FindPair(church, puzzle_solutions::kChurchPairs[i]);
    }
    church->OpenPauseMenu();
    const auto& last = puzzle_solutions::kChurchPairs.back();
    // The pause menu does not stop the tiles here, so the sixth pair counts, yet no solved window
    // opens over the menu.
    Turn(last.first);
    Turn(last.second);
    EXPECT_EQ(church->GetPairsFound(), 6);
    EXPECT_FALSE(HasElement(UIElementType::Text, church->GetSolvedMessage()));
    Puzzle::OnResumeGameButton();
    // With all the pairs found there is no turn left that could open the window, so the skip has
    // to do it.
    church->RequestHint();
    Puzzle::OnSkipYesButton();
    EXPECT_TRUE(HasElement(UIElementType::Text, church->GetSolvedMessage()));
}

// Without its pictures the panel turns nothing, but the skip still opens the cabinet.
class ChurchPuzzleBareTest : public ChurchPuzzleTest {
protected:
    // Neither the pictures nor the two sounds are written, so the puzzle has to cope without both.
    void WritePuzzleFiles() override {}
};

TEST_F(ChurchPuzzleBareTest, WithoutPicturesNoTileTurnsAndTheSkipStillMovesOn)
{
    ChurchPuzzle* church = Load();
    ASSERT_NE(church, nullptr);
    Turn(0);
    EXPECT_FALSE(church->IsOpen(0));
    Tick(5);
    church->RequestHint();
    Puzzle::OnSkipYesButton();
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "ChurchPuzzleCabinet");
}

}  // namespace
