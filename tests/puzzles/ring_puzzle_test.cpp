/*
 * Drives the ring puzzle with pointer input and frames, and checks the rings, the lock's angle,
 * the sound and the ways in and out. The fixture writes plain pictures and a sound of known length
 * and loads one chapter, and Enter() hands the puzzle to a test. Drag() takes, moves and normally
 * releases one ring, while SetRings() places all five and leaves the last one held. Order matters:
 * a held ring follows the pointer when a frame runs, and the lock is tested on a release. The last
 * fixture repeats the steps with the ring picture left out.
 */
#include "puzzles/ring_puzzle.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

using puzzle_test::Rect;

// RingSound() finds the buffer by this length, so no other sound loaded in these tests should have
// the same frame count.
constexpr uint32_t kRingSoundFrames = 1301;
// Taken from the solution table instead of copied, so offsets given to SetRings() stay relative to
// the marks if the marks change.
constexpr auto& kTargets = puzzle_solutions::kRingTargetX;

class RingPuzzleTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WriteSound("data/sfx/Events/RingMoving.ogg", kRingSoundFrames);
        std::vector<const char*> pictures{"Background.png", "Foreground.png", "Lock.png",
                                          "Lock_Top.png"};
        if (withRings) {
            pictures.push_back("Rings.png");
        }
        for (const char* picture : pictures) {
            // The vector has to hold 16 x 16 = 256 pixels. A failed ASSERT_TRUE returns from this
            // function only; it does not by itself stop the caller.
            ASSERT_TRUE(tools::WriteAsset(
                data / (std::string("data/gfx/Puzzles/RingPuzzle/") + picture),
                tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"C2L1V1", "C2L1V2"}, {"./data/levels/LodgeUpper/RingPuzzle.lvl"});
    }

    // Hides the base class's Enter(name), which is why other views are entered through
    // PuzzleFixture::Enter(). The result is null if the level reached is not a RingPuzzle.
    RingPuzzle* Enter()
    {
        return dynamic_cast<RingPuzzle*>(PuzzleFixture::Enter("RingPuzzle"));
    }

    // The pointer moved, then one frame of the puzzle.
    void Move(float x, float y)
    {
        Point(x, y);
        Tick(1);
    }

    // The middle of a ring, whatever its x.
    static float RingY(int32_t ring) { return 238.0f + 87.0f * ring + 43.0f; }

    // Takes the ring at the pointer's x and moves the pointer sideways by dx, one frame.
    void Drag(int32_t ring, float dx, bool release = true)
    {
        // The press fixes the starting x at 500, so the ring moves by dx itself: Drag(3, 77) takes
        // ring 3 from 0 to 77.
        Press(500.0f, RingY(ring));
        Move(500.0f + dx, RingY(ring));
        if (release) {
            Release();
        }
    }

    // Every ring onto its mark plus the offsets, each with one drag from where it stands.
    void SetRings(RingPuzzle& puzzle, const std::array<int32_t, 5>& offsets)
    {
        // Each press takes the next ring with no release in between. On return ring 4 is still
        // held, and the caller's Release() is what tests the lock.
        for (int32_t i = 0; i < RingPuzzle::kRingCount; ++i) {
            const int32_t want = kTargets[i] + offsets[i];
            // The pointer travels the distance still to go: a ring at 40 that must reach 100 is
            // dragged from 500 to 560. This works from any starting place, as long as the wanted x
            // is within the ring's limits.
            Press(500.0f, RingY(i));
            Move(500.0f + static_cast<float>(want - puzzle.GetRingX(i)), RingY(i));
            // Not released here: a release near the marks would open the lock early.
            ASSERT_EQ(puzzle.GetRingX(i), want) << i;
        }
    }

    const platform::HeadlessSound::Buffer* RingSound()
    {
        return harness->sound.FindByFrames(kRingSoundFrames);
    }

    // The lock as it is drawn now.
    DrawnSprite DrawnLock(const RingPuzzle& puzzle)
    {
        DrawnSprite lock;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(FindDrawnSprite(game->GetRenderer(), RingPuzzle::kLevelName,
                                    RingPuzzle::kLockLayer, puzzle.GetLockSprite(), &lock));
        return lock;
    }

    // WritePuzzleFiles() reads this, so it has to be changed before the pictures are written.
    bool withRings = true;
};

TEST_F(RingPuzzleTest, FiveRingsStackedEachShowingItsBandAndTheLockStartsUnturned)
{
    RingPuzzle* puzzle = Enter();
    ASSERT_NE(puzzle, nullptr);
    Layer* rings = harness->FindLayer(RingPuzzle::kLevelName, RingPuzzle::kRingLayer);
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(LiveSprites(rings), 5);
    for (int32_t i = 0; i < RingPuzzle::kRingCount; ++i) {
        // Ring i starts at y = 238 + 87i, so ring 4 spans 586 to 673.
        const Rect rect = SpriteRect(rings, puzzle->GetRingSprite(i));
        EXPECT_FLOAT_EQ(rect.x0, 0.0f);
        EXPECT_FLOAT_EQ(rect.y0, 238.0f + 87.0f * i);
        EXPECT_FLOAT_EQ(rect.x1, 1024.0f);
        EXPECT_FLOAT_EQ(rect.y1, 325.0f + 87.0f * i);
        const SpriteVertex* v = rings->GetSpriteVertices(puzzle->GetRingSprite(i));
        // Vertices 0 and 4 are opposite corners. The picture is cut into five equal bands: ring 2
        // shows v from 0.4 to 0.6.
        EXPECT_NEAR(v[0].v, i / 5.0f, 1e-5);
        EXPECT_NEAR(v[4].v, (i + 1) / 5.0f, 1e-5);
    }
    EXPECT_EQ(puzzle->GetLockAngle(), 0.0f);
    const Rect lock = SpriteRect(harness->FindLayer(RingPuzzle::kLevelName, RingPuzzle::kLockLayer),
                                 puzzle->GetLockSprite());
    EXPECT_FLOAT_EQ(lock.x0, 196.0f);
    EXPECT_FLOAT_EQ(lock.y1, 337.0f);
}

TEST_F(RingPuzzleTest, APressTakesTheFirstRingHoldingThePointStrictlyInside)
{
    struct Case {
        float x;
        float y;
        int32_t ring;
    };
    // Edges do not count. Ring 0 spans y 238 to 325, so 239 and 324 take it, while 325, where ring
    // 1 begins, takes neither. The same goes for x = 0 on the left.
    for (const Case& c : {Case{500, 238, -1}, Case{500, 239, 0}, Case{500, 324, 0},
                          Case{500, 325, -1}, Case{500, 326, 1}, Case{0, 300, -1},
                          Case{1, 300, 0}, Case{500, 672, 4}, Case{500, 673, -1}}) {
        RingPuzzle* puzzle = Enter();
        Press(c.x, c.y);
        EXPECT_EQ(puzzle->GetDraggedRing(), c.ring) << c.x << "," << c.y;
        Release();
        // A press in the band has started the way back; come back in for the next case.
        Tick(100);
    }
}

TEST_F(RingPuzzleTest, ADraggedRingFollowsThePointerSidewaysUpToItsLimits)
{
    RingPuzzle* puzzle = Enter();
    struct Step {
        float px;
        float py;
        int32_t x;
    };
    Press(500, RingY(2));
    // Movement is the difference from the last pointer position, and what goes past a limit is
    // lost. From -50 a move of -350 stops at -295, going on to 20 changes nothing, and turning
    // back to 30 moves the ring at once to -285. The pointer's y plays no part while the ring is
    // held, as 700 shows.
    for (const Step& s : {Step{450, 400, -50}, Step{450, 700, -50}, Step{100, 420, -295},
                          Step{20, 420, -295}, Step{30, 420, -285}, Step{1000, 420, 406},
                          Step{1020, 420, 406}, Step{1010, 420, 396}}) {
        Move(s.px, s.py);
        EXPECT_EQ(puzzle->GetRingX(2), s.x) << s.px;
        const Rect rect = SpriteRect(harness->FindLayer(RingPuzzle::kLevelName, "Rings"),
                                     puzzle->GetRingSprite(2));
        EXPECT_FLOAT_EQ(rect.x0, static_cast<float>(s.x)) << s.px;
        EXPECT_FLOAT_EQ(rect.y0, 238.0f + 87.0f * 2) << s.px;
    }
    Release();
    Move(600, RingY(2));
    EXPECT_EQ(puzzle->GetRingX(2), 396);
    EXPECT_EQ(puzzle->GetRingX(1), 0);
}

TEST_F(RingPuzzleTest, TheLockTurnsADegreeLessPerThirteenPixelsFromTheMarks)
{
    struct Case {
        int32_t distance;
        float angle;
    };
    // The angle falls almost evenly from 0.785 on the marks to 0 at a distance of 600, and stays 0
    // beyond. At 133 that is about 0.785 x 467 / 600 = 0.611.
    for (const Case& c : {Case{0, 0.785f}, Case{1, 0.7841f}, Case{133, 0.6112f},
                          Case{400, 0.2616f}, Case{599, 0.0011f}, Case{600, 0.0f},
                          Case{900, 0.0f}}) {
        EXPECT_NEAR(RingPuzzle::LockAngleFor(c.distance), c.angle, 2e-4) << c.distance;
    }
    RingPuzzle* puzzle = Enter();
    ASSERT_NE(puzzle, nullptr);
    const DrawnSprite unturned = DrawnLock(*puzzle);
    EXPECT_FLOAT_EQ(unturned.angle, 0.0f);
    // The distance adds up absolute offsets, so left and right do not cancel: 40 + 30 + 0 + 0 + 63
    // = 133.
    SetRings(*puzzle, {40, -30, 0, 0, 63});
    EXPECT_EQ(puzzle->GetDistance(), 133);
    // The lock picture turns about its own middle, which stays put.
    const DrawnSprite turned = DrawnLock(*puzzle);
    EXPECT_NEAR(turned.angle, 0.6112f, 2e-4);
    EXPECT_NEAR(turned.CentreX(), unturned.CentreX(), 1e-3);
    EXPECT_NEAR(turned.CentreY(), unturned.CentreY(), 1e-3);
    EXPECT_NEAR(turned.Width(), unturned.Width(), 1e-3);
}

TEST_F(RingPuzzleTest, LettingGoBelowTheBoundFromTheMarksOpensTheLockOnce)
{
    const int32_t bound = puzzle_solutions::kRingOpenDistance;
    RingPuzzle* puzzle = Enter();
    // The bound itself still counts as closed; the distance must be below it at the release. The
    // drag by -1 further down makes just that difference.
    SetRings(*puzzle, {bound, 0, 0, 0, 0});
    Release();
    EXPECT_EQ(puzzle->GetDistance(), bound);
    EXPECT_EQ(puzzle->GetDialogWindow(), 0);
    EXPECT_EQ(puzzle->GetDraggedRing(), -1);
    Drag(0, -1);
    EXPECT_EQ(puzzle->GetDistance(), bound - 1);
    EXPECT_NE(puzzle->GetDialogWindow(), 0);
    EXPECT_TRUE(HasElement(UIElementType::Text, RingPuzzle::kSolved));
    EXPECT_TRUE(puzzle->IsSolvedOnce());
    // The open dialog freezes the rings, though the ring is still held.
    EXPECT_EQ(puzzle->GetDraggedRing(), 0);
    Move(300, RingY(0));
    EXPECT_EQ(puzzle->GetDistance(), bound - 1);
}

// A ring taken just before the menu opens is let go by the release under the menu: after
// "Resume Game" it stays where it was drawn while the pointer moves with the button up.
TEST_F(RingPuzzleTest, AReleaseUnderTheMenuLetsGoOfTheRing)
{
    RingPuzzle* puzzle = Enter();
    Press(500.0f, RingY(2));
    Move(520.0f, RingY(2));
    puzzle->OpenPauseMenu();
    Release();
    Puzzle::OnResumeGameButton();
    Tick(1);
    ASSERT_EQ(puzzle->GetDialogWindow(), 0);
    Layer* rings = game->GetRenderer()->FindLayer(puzzle->name, RingPuzzle::kRingLayer);
    ASSERT_NE(rings, nullptr);
    // The vertex is copied, so it keeps the old position whatever happens to the layer's vertices
    // later.
    const SpriteVertex before = rings->GetSpriteVertices(puzzle->GetRingSprite(2))[0];
    // One position lies on each side of 520. A ring still held would shift by +80 and then by
    // -220, which cannot cancel out.
    for (float x : {600.0f, 380.0f}) {
        Move(x, RingY(2));
    }
    const SpriteVertex after = rings->GetSpriteVertices(puzzle->GetRingSprite(2))[0];
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(puzzle->GetDraggedRing(), -1);
}

TEST_F(RingPuzzleTest, TheRingSoundRunsOnlyWhileAHeldRingMoves)
{
    RingPuzzle* puzzle = Enter();
    ASSERT_NE(RingSound(), nullptr);
    Press(500, RingY(1));
    Move(520, RingY(1));
    EXPECT_TRUE(RingSound()->playing);
    EXPECT_TRUE(RingSound()->looping);
    // A frame in which the pointer stays put stops the sound although the ring is still held; the
    // next sideways step starts it again.
    Move(520, RingY(1));
    EXPECT_FALSE(RingSound()->playing);
    Move(540, RingY(1));
    EXPECT_TRUE(RingSound()->playing);
    Release();
    Move(560, RingY(1));
    EXPECT_FALSE(RingSound()->playing);
    // 20 pixels from each of the two steps made while holding; the move to 560 came after the
    // release.
    EXPECT_EQ(puzzle->GetRingX(1), 40);

    // Leaving with a ring on the move silences it.
    Press(500, RingY(2));
    Move(530, RingY(2));
    ASSERT_TRUE(RingSound()->playing);
    // No release is sent first, so leaving has to stop the looping sound on its own.
    PuzzleFixture::Enter("C2L1V1");
    Tick(2);
    EXPECT_FALSE(RingSound()->playing);
    puzzle = Enter();
    ASSERT_NE(puzzle, nullptr);

    // Letting go on the marks while moving: the sound does not run on under the dialog.
    SetRings(*puzzle, {0, 0, 0, 0, 0});
    EXPECT_TRUE(RingSound()->playing);
    Release();
    ASSERT_NE(puzzle->GetDialogWindow(), 0);
    Tick(2);
    EXPECT_FALSE(RingSound()->playing);
}

TEST_F(RingPuzzleTest, ARingTakenByThePressThatLeavesIsNotStillHeldOnTheWayBackIn)
{
    RingPuzzle* puzzle = Enter();
    // The lowest ring reaches into the band: one press takes it and starts the fade.
    Press(500, 670);
    EXPECT_EQ(puzzle->GetDraggedRing(), 4);
    EXPECT_STREQ(manager->GetRequestedLevel(), "C2L1V1");
    Tick(200);
    EXPECT_STREQ(CurrentName(), "C2L1V1");
    puzzle = Enter();
    // No Release() was sent, so the puzzle itself must have let go by now. Otherwise the two moves
    // below would drag ring 4 away from 0.
    EXPECT_EQ(puzzle->GetDraggedRing(), -1);
    Move(300, 500);
    Move(200, 500);
    EXPECT_EQ(puzzle->GetRingX(4), 0);
}

TEST_F(RingPuzzleTest, TheRingsKeepTheirPlacesAcrossVisitsAndClosingTheOpenLockGoesDownstairs)
{
    RingPuzzle* puzzle = Enter();
    Drag(3, 77);
    PuzzleFixture::Enter("C2L1V1");
    puzzle = Enter();
    // Entering again does not reset the rings. SetRings() copes with that because it measures from
    // each ring's present x.
    EXPECT_EQ(puzzle->GetRingX(3), 77);
    SetRings(*puzzle, {0, 0, 0, 0, 0});
    Release();
    ASSERT_NE(puzzle->GetDialogWindow(), 0);
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_TRUE(puzzle->completed);
    EXPECT_STREQ(CurrentName(), "C2L1V2");
    // Closing the dialog changes the level directly and rewrites no link in either view.
    EXPECT_TRUE(Retargets("C2L1V1").empty());
    EXPECT_TRUE(Retargets("C2L1V2").empty());
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "RingPuzzle");
}

class RingPuzzleWithoutRingsTest : public RingPuzzleTest {
protected:
    // The flag is cleared first because the base version reads it while choosing the pictures.
    void WritePuzzleFiles() override
    {
        withRings = false;
        RingPuzzleTest::WritePuzzleFiles();
    }
};

TEST_F(RingPuzzleWithoutRingsTest, TheUnseenRingsStillHaveToBeSetBeforeTheLockOpens)
{
    RingPuzzle* puzzle = Enter();
    ASSERT_NE(puzzle, nullptr);
    // -1 stands for a ring without a sprite. Positions and the lock test do not depend on sprites,
    // so ring 0 still goes to 10 with nothing drawn.
    EXPECT_EQ(puzzle->GetRingSprite(0), -1);
    Drag(0, 10);
    EXPECT_EQ(puzzle->GetDialogWindow(), 0);
    EXPECT_EQ(puzzle->GetRingX(0), 10);
    SetRings(*puzzle, {0, 0, 0, 0, 0});
    Release();
    EXPECT_NE(puzzle->GetDialogWindow(), 0);
}

}  // namespace
