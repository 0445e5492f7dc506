/*
 * Plays the telescope puzzle as a level: knob drags, the cursor, the sprites, the dialogs and the
 * ways in and out. The fixture loads the chapter and keeps a pointer to the puzzle, whose layers
 * are built hidden before it is entered. A press takes a knob, Update() turns it one step when the
 * pointer has moved sideways from the previous x, and a release lets go and tests for the
 * solution. Turn() packs that order into one call. The last fixture leaves the pictures out to
 * show that the lenses work without them.
 */
#include "puzzles/telescope.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

constexpr const char* kPath = "./data/levels/ControlRoom/Telescope.lvl";

// A point inside each knob's press box, off its middle row.
constexpr float kGrip[4][2] = {{170, 230}, {170, 380}, {90, 540}, {230, 540}};

class TelescopeTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        for (const char* picture : {"background.jpg", "lens.png", "foreground.png", "Knobs.png"}) {
            const std::string rel = std::string("data/gfx/Puzzles/Telescope/") + picture;
            ASSERT_TRUE(tools::WriteAsset(
                data / rel, tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"C6L4V1", "C6Telescope"}, {kPath});
        // Looked up after LoadChapter(), which brings in the level. The fixture borrows the
        // pointer and never deletes it.
        scope = dynamic_cast<Telescope*>(manager->FindLevel("Telescope"));
        ASSERT_NE(scope, nullptr);
    }

    Layer* PuzzleLayer(const char* name)
    {
        // Gives null if the layer was not made, as happens in the fixture without pictures.
        return game->GetRenderer()->FindLayer(Telescope::kGroup, name);
    }

    // Holds a knob and runs frames with the pointer stepping sideways from where the last drag
    // ended, so that every frame turns it once; then lets go.
    void Turn(int32_t knob, int frames, int32_t direction = 1, bool release = true)
    {
        const float y = kGrip[knob][1];
        Press(kGrip[knob][0], y);
        // The previous x outlives a drag, so the pointer first returns to it for one frame in
        // which nothing turns. Going straight on from the grip could make that frame a sideways
        // step of its own and put the count of turns one too high.
        float x = static_cast<float>(scope->GetPreviousX());
        Point(x, y);
        scope->Update(1.0f);
        for (int frame = 0; frame < frames; ++frame) {
            // The sign of the step sets the direction; its size does not matter. A frame turns the
            // knob once for 3 pixels here, just as it does for 5 in the test of knob zero.
            x += 3.0f * direction;
            Point(x, y);
            scope->Update(1.0f);
        }
        // With release set to false the knob stays held, which lets a test look at the state
        // before the solution is judged.
        if (release) {
            Release();
        }
    }

    static float SpriteAngle(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(sprite);
        // The direction of the edge from vertex 0 to vertex 1, which atan2 gives between -pi and
        // pi. 99 lies outside that range, so a missing sprite cannot match an expected angle.
        return v ? std::atan2(v[1].y - v[0].y, v[1].x - v[0].x) : 99.0f;
    }

    // The sprite's centre, which stays put while it turns.
    static float SpriteCentreX(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(sprite);
        // Vertices 0 and 4 are opposite corners, so their mean is the centre at any angle. The 0.5
        // takes off the half-pixel shift of the vertices.
        return v ? (v[0].x + v[4].x) / 2 - 0.5f : -1.0f;
    }

    const char* Cursor() { return game->GetCursorState(); }
    bool SolvedShown() { return HasElement(UIElementType::Text, Telescope::kSolved); }

    Telescope* scope = nullptr;
};

TEST_F(TelescopeTest, BuildsItsFourLayersHiddenWithTheLensesAndKnobsInPlace)
{
    struct LayerCase {
        const char* name;
        int32_t depth;
    };
    // The depths follow one another without a gap, and the lenses lie between the background and
    // the foreground.
    for (const LayerCase& c : {LayerCase{"BG", 1495}, LayerCase{"Lens", 1496},
                               LayerCase{"FG", 1497}, LayerCase{"Knobs", 1498}}) {
        Layer* layer = PuzzleLayer(c.name);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->GetDepth(), c.depth) << c.name;
        EXPECT_FALSE(layer->IsVisible()) << c.name;
    }
    for (const char* name : {"BG", "FG"}) {
        EXPECT_EQ(LiveSprites(PuzzleLayer(name)), 1) << name;
    }
    Layer* lensLayer = PuzzleLayer("Lens");
    const puzzle_test::Rect lens0 = SpriteRect(lensLayer, scope->GetLensSprite(0));
    const puzzle_test::Rect lens1 = SpriteRect(lensLayer, scope->GetLensSprite(1));
    // Lens 0 starts at 100, 100 and ends at 100 + 392 = 492; lens 1 sits 8 pixels lower, at 108.
    EXPECT_FLOAT_EQ(lens0.x0, 100);
    EXPECT_FLOAT_EQ(lens0.y1, 492);
    EXPECT_FLOAT_EQ(lens1.x0, 500);
    EXPECT_FLOAT_EQ(lens1.y0, 108);
    const SpriteVertex* v = lensLayer->GetSpriteVertices(scope->GetLensSprite(1));
    EXPECT_FLOAT_EQ(v[0].u, 0.536f);
    EXPECT_FLOAT_EQ(v[4].v, 0.592f);
    Layer* knobLayer = PuzzleLayer("Knobs");
    const puzzle_test::Rect knob3 = SpriteRect(knobLayer, scope->GetKnobSprite(3));
    EXPECT_FLOAT_EQ(knob3.x0, 165);
    EXPECT_FLOAT_EQ(knob3.y1, 633);

    Enter("Telescope");
    for (const char* name : {"BG", "Lens", "FG", "Knobs"}) {
        EXPECT_TRUE(PuzzleLayer(name)->IsVisible()) << name;
    }
    EXPECT_STREQ(scope->backScene, "C6L4V1");
    // Leaving hides the layers without removing them: they can still be found by name here.
    Enter("C6L4V1");
    for (const char* name : {"BG", "Lens", "FG", "Knobs"}) {
        EXPECT_FALSE(PuzzleLayer(name)->IsVisible()) << name;
    }
}

TEST_F(TelescopeTest, TenFramesOfKnobZeroSlideLensZeroWithThePointerHiddenUntilTheRelease)
{
    Enter("Telescope");
    Press(kGrip[0][0], kGrip[0][1]);
    EXPECT_EQ(scope->GetActiveKnob(), 0);
    EXPECT_STREQ(Cursor(), "HIDDEN");
    // Brings the pointer to the previous x first, so that the ten moves below make exactly ten
    // turns.
    Point(static_cast<float>(scope->GetPreviousX()), kGrip[0][1]);
    scope->Update(1.0f);
    float x = static_cast<float>(scope->GetPreviousX());
    for (int frame = 0; frame < 10; ++frame) {
        x += 5;
        Point(x, kGrip[0][1]);
        // The move itself shows the pointer; the drag frame hides it again.
        scope->OnMouseMove(game->GetMouse(), 5, 0);
        EXPECT_STREQ(Cursor(), "NORMAL");
        scope->Update(1.0f);
        EXPECT_STREQ(Cursor(), "HIDDEN");
    }
    // Ten turns move the lens to 100 + 10 x 4 = 140 and the knob's own angle to 10 x 0.02 = 0.2.
    // The lens centre is then 140 + 392 / 2 = 336.
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, 140);
    EXPECT_NEAR(scope->GetKnobAngle(0), 0.2f, 1e-5f);
    EXPECT_NEAR(SpriteAngle(PuzzleLayer("Knobs"), scope->GetKnobSprite(0)), 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(SpriteCentreX(PuzzleLayer("Lens"), scope->GetLensSprite(0)), 336.0f);

    // x stays the same and y alone changes. A turn needs a sideways step, so the lens must not
    // move.
    for (float y : {250.0f, 300.0f, 200.0f}) {
        Point(x, y);
        scope->Update(1.0f);
    }
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, 140);
    // 258 is the middle row of knob 0, where a sideways step turns nothing, even one of 20 pixels.
    Point(x + 20, 258);
    scope->Update(1.0f);
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, 140) << "on the middle row";

    // Let go far from the knobs: the pointer shows again.
    Point(900, 100);
    Release();
    EXPECT_EQ(scope->GetActiveKnob(), -1);
    EXPECT_STREQ(Cursor(), "NORMAL");
}

TEST_F(TelescopeTest, EachKnobSlidesOrTurnsItsLensAndTheAnglesWrap)
{
    Enter("Telescope");
    Turn(1, 5);
    EXPECT_EQ(scope->GetLenses().GetLensRect(1).left, 520);
    Turn(2, 3);
    EXPECT_NEAR(scope->GetLenses().GetLensAngle(0), 0.12f, 1e-5f);
    Turn(3, 2, -1);
    // Two steps down from 0 wrap to 6.28 - 0.08 = 6.2. The sprite's angle is read through atan2,
    // so the same turn appears there as about -0.083.
    EXPECT_NEAR(scope->GetLenses().GetLensAngle(1), 6.2f, 1e-4f);
    EXPECT_NEAR(SpriteAngle(PuzzleLayer("Lens"), scope->GetLensSprite(1)),
                6.2f - 2 * 3.14159265f, 1e-3f);
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, 100);
}

// A press takes the last box that holds it, and a press away from every knob lets go.
TEST_F(TelescopeTest, APressTakesTheKnobUnderItOrNone)
{
    Enter("Telescope");
    struct Case {
        float x;
        float y;
        int32_t knob;
        const char* cursor;
    };
    const Case cases[] = {
        {200, 610, 3, "HIDDEN"}, {200, 620, -1, "NORMAL"}, {120, 250, -1, "NORMAL"},
        {121, 250, 0, "HIDDEN"}, {150, 460, 1, "HIDDEN"},  {160, 600, 2, "HIDDEN"},
    };
    for (const Case& c : cases) {
        game->SetCursorState("NORMAL");
        // Knob 0 is taken first in each round, so a case that expects -1 shows that a press beside
        // the knobs drops the one already held.
        Press(kGrip[0][0], kGrip[0][1]);
        ASSERT_EQ(scope->GetActiveKnob(), 0);
        // Reset by hand so that HIDDEN below can come only from the second press, not from the
        // first.
        game->SetCursorState("NORMAL");
        Press(c.x, c.y);
        EXPECT_EQ(scope->GetActiveKnob(), c.knob) << c.x << "," << c.y;
        EXPECT_STREQ(Cursor(), c.cursor) << c.x << "," << c.y;
        Release();
    }
}

TEST_F(TelescopeTest, LettingGoNearTheSolutionSnapsTheLensesBeforeTheDialogOpens)
{
    using namespace puzzle_solutions;
    Enter("Telescope");
    // The same counts as in the lens tests: both lenses reach 480, with angles 1.16 and 2.08. The
    // first three releases open nothing because knob 3 has not been turned yet.
    Turn(0, 95);
    Turn(1, 5, -1);
    Turn(2, 29);
    EXPECT_FALSE(SolvedShown());
    Turn(3, 52, 1, false);
    EXPECT_FALSE(SolvedShown()) << "only a release tests";
    Release();
    ASSERT_TRUE(SolvedShown());
    const TelescopeLenses& lenses = scope->GetLenses();
    EXPECT_EQ(lenses.GetLensRect(0).left, kTelescopeSnapLeft0);
    EXPECT_EQ(lenses.GetLensRect(1).left, kTelescopeSnapLeft1);
    EXPECT_EQ(lenses.GetLensAngle(0), kTelescopeSnapAngle0);
    EXPECT_EQ(lenses.GetLensAngle(1), kTelescopeSnapAngle1);
    Layer* lensLayer = PuzzleLayer("Lens");
    // 196 is half the lens width of 392. The sprites are checked besides the numbers because the
    // snap has to reach the layer as well.
    EXPECT_FLOAT_EQ(SpriteCentreX(lensLayer, scope->GetLensSprite(0)), kTelescopeSnapLeft0 + 196);
    EXPECT_FLOAT_EQ(SpriteCentreX(lensLayer, scope->GetLensSprite(1)), kTelescopeSnapLeft1 + 196);
    EXPECT_NEAR(SpriteAngle(lensLayer, scope->GetLensSprite(0)), kTelescopeSnapAngle0, 1e-3f);
    EXPECT_NEAR(SpriteAngle(lensLayer, scope->GetLensSprite(1)), kTelescopeSnapAngle1, 1e-3f);

    // Under the dialog the knobs no longer answer.
    Turn(0, 5);
    EXPECT_EQ(lenses.GetLensRect(0).left, kTelescopeSnapLeft0);
    EXPECT_EQ(scope->GetActiveKnob(), -1);

    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C6Telescope");
    EXPECT_TRUE(scope->completed);
    // The link in C6L4V1 that led to the puzzle now leads to C6Telescope, the same view the player
    // is taken to on closing.
    EXPECT_EQ(Retargets("C6L4V1"), std::vector<std::string>{"Telescope>C6Telescope"});
    ASSERT_NE(LastLogEntry(), nullptr);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "Telescope");
}

// A knob taken just before the menu opens: the drags under the menu turn nothing, the release
// under it lets go and shows the pointer over the menu, and after "Resume Game" the lens stays
// where it is while the pointer moves with the button up.
TEST_F(TelescopeTest, UnderAnOpenDialogDragsDoNothingAndTheReleaseLetsGo)
{
    Enter("Telescope");
    Press(kGrip[0][0], kGrip[0][1]);
    scope->Update(1.0f);
    EXPECT_STREQ(Cursor(), "HIDDEN");
    // Read after the first frame instead of assumed to be 100, because that frame may already have
    // turned the knob.
    const int32_t held = scope->GetLenses().GetLensRect(0).left;
    scope->OpenPauseMenu();
    for (float x : {300.0f, 400.0f}) {
        Point(x, kGrip[0][1]);
        scope->Update(1.0f);
    }
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, held);
    Release();
    EXPECT_EQ(scope->GetActiveKnob(), -1);
    EXPECT_STREQ(Cursor(), "NORMAL");
    Puzzle::OnResumeGameButton();
    Layer* lenses = PuzzleLayer(Telescope::kLensLayer);
    ASSERT_NE(lenses, nullptr);
    const float centre = SpriteCentreX(lenses, scope->GetLensSprite(0));
    // The pointer keeps to the height of the grip, off the middle row, so a knob that was still
    // held would turn here.
    for (float x : {100.0f, 600.0f}) {
        Point(x, kGrip[0][1]);
        scope->Update(1.0f);
    }
    EXPECT_EQ(SpriteCentreX(lenses, scope->GetLensSprite(0)), centre);
    EXPECT_STREQ(Cursor(), "NORMAL");
}

// Leaving while a knob is held lets go and shows the pointer again in the view it leads to.
TEST_F(TelescopeTest, LeavingWithAKnobHeldLetsGoAndShowsThePointer)
{
    Enter("Telescope");
    Press(kGrip[2][0], kGrip[2][1]);
    scope->Update(1.0f);
    EXPECT_STREQ(Cursor(), "HIDDEN");
    Enter("C6L4V1");
    // No Release() was sent: leaving has to do for the knob and the cursor what a release would
    // have done.
    EXPECT_EQ(scope->GetActiveKnob(), -1);
    EXPECT_STREQ(Cursor(), "NORMAL");
    // Knob 2 turns lens 0, so this is the angle that would change if the knob were still held
    // after coming back.
    const float angle = scope->GetLenses().GetLensAngle(0);
    Enter("Telescope");
    for (float x : {100.0f, 600.0f}) {
        Point(x, 300);
        scope->Update(1.0f);
    }
    EXPECT_EQ(scope->GetLenses().GetLensAngle(0), angle);
}

}  // namespace

namespace {

// No pictures at all: the layers are not made, yet the knobs move the lenses to the answer.
class TelescopeWithoutPicturesTest : public TelescopeTest {
protected:
    // Writes nothing, so the puzzle gets neither layers nor sprites.
    void WritePuzzleFiles() override {}
};

TEST_F(TelescopeWithoutPicturesTest, TheLensesStillMoveAndSnap)
{
    EXPECT_EQ(PuzzleLayer("Lens"), nullptr);
    // -1 stands for a lens without a sprite; moving and snapping must cope with that number.
    EXPECT_EQ(scope->GetLensSprite(0), -1);
    Enter("Telescope");
    // Turn() works through the pointer and the puzzle and never touches a sprite, so it runs
    // unchanged here. The last of the four releases is the one that finds the lenses within
    // tolerance.
    Turn(0, 95);
    Turn(1, 5, -1);
    Turn(2, 29);
    Turn(3, 52);
    EXPECT_TRUE(SolvedShown());
    EXPECT_EQ(scope->GetLenses().GetLensRect(0).left, puzzle_solutions::kTelescopeSnapLeft0);
}

}  // namespace
