#include "puzzles/knobs.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace {

constexpr const char* kPath = "./data/levels/Cellar/Knobs.lvl";

// A point inside each knob that no later knob covers, off its middle row.
constexpr float kGrip[4][2] = {{500, 300}, {50, 400}, {250, 650}, {300, 300}};

class KnobsTest : public puzzle_test::PuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WriteText("data/inventory/Card.ivn", "Card Card ./data/gfx/Inventory/Card.png");
        for (const char* picture : {"bg.png", "needle.png", "Knobs.png"}) {
            ASSERT_TRUE(tools::WriteAsset(
                data / (std::string("data/gfx/Puzzles/Knobs/") + picture),
                tools::EncodePng(16, 16, std::vector<uint32_t>(256, ~0u))));
        }
    }

    void SetUp() override
    {
        PuzzleFixture::SetUp();
        LoadChapter({"C4L4V1", "C4L4V2"}, {kPath});
    }

    Knobs* Puzzle() { return dynamic_cast<Knobs*>(manager->FindLevel("Knobs")); }
    InventoryItem* Card() { return manager->GetInventory()->FindItem("Card"); }
    Layer* PuzzleLayer(const char* name)
    {
        return game->GetRenderer()->FindLayer(Knobs::kGroup, name);
    }

    Knobs* EnterWithCard()
    {
        Card()->SetState(InventoryItemState::InBar);
        Enter("Knobs");
        return Puzzle();
    }

    // Presses on a knob, then runs frames with the pointer stepping sideways, then lets go.
    void Drag(int32_t knob, int frames, float step, bool release = true)
    {
        float x = kGrip[knob][0];
        const float y = kGrip[knob][1];
        Press(x, y);
        for (int frame = 0; frame < frames; ++frame) {
            x += step;
            Point(x, y);
            Puzzle()->Update(1.0f);
        }
        if (release) {
            Release();
        }
    }

    // Turns knob by whole frames in one direction, whatever the pointer did before.
    void Turn(int32_t knob, int frames, int32_t direction = 1)
    {
        // The first frame compares with where the last drag ended: start level with it.
        const float y = kGrip[knob][1];
        Press(kGrip[knob][0], y);
        Point(static_cast<float>(Puzzle()->GetPreviousX()), y);
        Puzzle()->Update(1.0f);
        float x = static_cast<float>(Puzzle()->GetPreviousX());
        for (int frame = 0; frame < frames; ++frame) {
            x += 2.0f * direction;
            Point(x, y);
            Puzzle()->Update(1.0f);
        }
        Release();
    }

    // The sprite's turn, read from the direction of its top edge.
    static float SpriteAngle(Layer* layer, int32_t sprite)
    {
        const SpriteVertex* v = layer->GetSpriteVertices(sprite);
        return v ? std::atan2(v[1].y - v[0].y, v[1].x - v[0].x) : 99.0f;
    }

    bool SolvedShown() { return HasElement(UIElementType::Text, Knobs::kSolved); }
};

TEST_F(KnobsTest, BuildsItsLayersHiddenWithTheKnobsAndTheNeedlesAtTheStart)
{
    Knobs* knobs = Puzzle();
    ASSERT_NE(knobs, nullptr);
    EXPECT_EQ(knobs->type, LevelType::MiniGame);
    struct LayerCase {
        const char* name;
        int32_t depth;
    };
    for (const LayerCase& c : {LayerCase{"Bg", 1494}, LayerCase{"Needle", 1496},
                               LayerCase{"Knobs", 1497}}) {
        Layer* layer = PuzzleLayer(c.name);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->GetDepth(), c.depth) << c.name;
        EXPECT_FALSE(layer->IsVisible()) << c.name;
    }
    Layer* knobLayer = PuzzleLayer("Knobs");
    const float uvs[4][4] = {{0.0f, 0.59f, 0.49f, 1.0f},
                             {0.0f, 0.59f, 0.49f, 1.0f},
                             {0.67f, 0.73f, 1.0f, 1.0f},
                             {0.67f, 0.73f, 1.0f, 1.0f}};
    for (int32_t knob = 0; knob < 4; ++knob) {
        const KnobBox& box = KnobsGauges::kKnobBoxes[knob];
        const puzzle_test::Rect rect = SpriteRect(knobLayer, knobs->GetKnobSprite(knob));
        EXPECT_FLOAT_EQ(rect.x0, box.left) << knob;
        EXPECT_FLOAT_EQ(rect.y0, box.top) << knob;
        EXPECT_FLOAT_EQ(rect.x1, box.right) << knob;
        EXPECT_FLOAT_EQ(rect.y1, box.bottom) << knob;
        const SpriteVertex* v = knobLayer->GetSpriteVertices(knobs->GetKnobSprite(knob));
        EXPECT_FLOAT_EQ(v[0].u, uvs[knob][0]) << knob;
        EXPECT_FLOAT_EQ(v[0].v, uvs[knob][1]) << knob;
        EXPECT_FLOAT_EQ(v[4].u, uvs[knob][2]) << knob;
        EXPECT_FLOAT_EQ(v[4].v, uvs[knob][3]) << knob;
    }
    Layer* needleLayer = PuzzleLayer("Needle");
    for (int32_t needle = 0; needle < 4; ++needle) {
        EXPECT_FLOAT_EQ(knobs->GetNeedleAngle(needle), -2.25f);
        EXPECT_NEAR(SpriteAngle(needleLayer, knobs->GetNeedleSprite(needle)), -2.25f, 1e-3f);
    }
    EXPECT_EQ(knobs->GetActiveKnob(), -1);
    EXPECT_EQ(knobs->GetPreviousX(), 0);

    EnterWithCard();
    for (const char* name : {"Bg", "Needle", "Knobs"}) {
        EXPECT_TRUE(PuzzleLayer(name)->IsVisible()) << name;
    }
    EXPECT_STREQ(knobs->backScene, "C4L4V1");
    Enter("C4L4V1");
    for (const char* name : {"Bg", "Needle", "Knobs"}) {
        EXPECT_FALSE(PuzzleLayer(name)->IsVisible()) << name;
    }
}

TEST_F(KnobsTest, WithoutTheCardOnlyTheBandAnswersAndOnceFoundTheValvesStayUsable)
{
    Knobs* knobs = Puzzle();
    Card()->SetState(InventoryItemState::InScene);
    Enter("Knobs");
    EXPECT_FALSE(knobs->IsGateOpen());
    EXPECT_TRUE(HasElement(UIElementType::Message, Knobs::kGateMessage));
    Drag(0, 5, 10.0f);
    EXPECT_EQ(knobs->GetKnobAngle(0), 0.0f);
    EXPECT_EQ(knobs->GetNeedleAngle(0), -2.25f);
    knobs->RequestHint();
    EXPECT_FALSE(knobs->IsDialogOpen());
    Press(500, 700);
    EXPECT_TRUE(manager->IsFading());
    EXPECT_STREQ(manager->GetRequestedLevel(), "C4L4V1");
    while (manager->IsFading()) {
        manager->Update(1.0f);
    }
    EXPECT_STREQ(CurrentName(), "C4L4V1");
    Hud()->Update(1.0f);
    EXPECT_FALSE(HasElement(UIElementType::Message, Knobs::kGateMessage));

    Card()->SetState(InventoryItemState::PickedUp);
    Enter("Knobs");
    EXPECT_TRUE(knobs->IsGateOpen());
    EXPECT_EQ(knobs->GetGateBanner(), 0);
    Drag(0, 5, 10.0f);
    EXPECT_GT(knobs->GetKnobAngle(0), 0.0f);

    // The card used up later: the banner shows again, the valves still turn.
    Enter("C4L4V1");
    Card()->SetState(InventoryItemState::Used);
    Enter("Knobs");
    EXPECT_TRUE(HasElement(UIElementType::Message, Knobs::kGateMessage));
    EXPECT_TRUE(knobs->IsGateOpen());
    const float before = knobs->GetKnobAngle(3);
    Turn(3, 3);
    EXPECT_NEAR(knobs->GetKnobAngle(3) - before, 0.06f, 1e-5f);
}

TEST_F(KnobsTest, DraggingKnobOneMovesItsTwoNeedlesByTheirUnequalAmounts)
{
    Knobs* knobs = EnterWithCard();
    // Lift needles 0 and 1 off their stops first.
    Turn(0, 30);
    Turn(2, 30);
    struct Case {
        float step;
        float needle1;
        float needle0;
    };
    for (const Case& c : {Case{7.0f, 0.05f, 0.02f}, Case{-3.0f, -0.05f, -0.04f}}) {
        const float n0 = knobs->GetNeedleAngle(0);
        const float n1 = knobs->GetNeedleAngle(1);
        const float k1 = knobs->GetKnobAngle(1);
        Press(kGrip[1][0], kGrip[1][1]);
        Point(static_cast<float>(knobs->GetPreviousX()) + c.step, kGrip[1][1]);
        knobs->Update(1.0f);
        Release();
        EXPECT_NEAR(knobs->GetNeedleAngle(1) - n1, c.needle1, 1e-5f) << c.step;
        EXPECT_NEAR(knobs->GetNeedleAngle(0) - n0, c.needle0, 1e-5f) << c.step;
        EXPECT_NEAR(knobs->GetKnobAngle(1) - k1, c.step > 0 ? 0.02f : -0.02f, 1e-5f);
        EXPECT_NEAR(SpriteAngle(PuzzleLayer("Knobs"), knobs->GetKnobSprite(1)),
                    knobs->GetKnobAngle(1), 1e-3f);
        EXPECT_NEAR(SpriteAngle(PuzzleLayer("Needle"), knobs->GetNeedleSprite(1)),
                    knobs->GetNeedleAngle(1), 1e-3f);
    }
}

// The first frame of a drag compares with where the last drag ended, 0 before the first one:
// a press that does not move still turns once. Vertical moves and the middle row turn nothing.
TEST_F(KnobsTest, OnlySidewaysMovesOffTheMiddleRowTurnAndTheFirstFrameComparesWithTheLastDrag)
{
    Knobs* knobs = EnterWithCard();
    Press(kGrip[0][0], kGrip[0][1]);
    EXPECT_EQ(knobs->GetActiveKnob(), 0);
    EXPECT_EQ(knobs->GetPreviousX(), 0);
    knobs->Update(1.0f);
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.02f, 1e-6f);
    for (float y : {310.0f, 320.0f, 250.0f}) {
        Point(kGrip[0][0], y);
        knobs->Update(1.0f);
    }
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.02f, 1e-6f);
    for (float x : {520.0f, 540.0f, 400.0f}) {
        Point(x, 335);
        knobs->Update(1.0f);
    }
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.02f, 1e-6f);
    Point(560, 336);
    knobs->Update(1.0f);
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.04f, 1e-6f);
    Release();
    EXPECT_EQ(knobs->GetActiveKnob(), -1);
    Point(900, 300);
    knobs->Update(1.0f);
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.04f, 1e-6f);

    // A press away from every knob keeps the one held.
    Press(kGrip[3][0], kGrip[3][1]);
    Press(600, 600);
    EXPECT_EQ(knobs->GetActiveKnob(), 3);
    // The pointer stands right of where the last drag ended (560).
    knobs->Update(1.0f);
    EXPECT_NEAR(knobs->GetKnobAngle(3), 0.02f, 1e-6f);
    Release();
}

TEST_F(KnobsTest, ReleasingWithAllFourNeedlesInTheCardsBandOpensTheDoor)
{
    Knobs* knobs = EnterWithCard();
    Turn(3, 56);
    Turn(2, 42);
    Turn(1, 33);
    Turn(0, 38);
    // Three needles in the band, the fourth below it.
    EXPECT_FALSE(SolvedShown());
    EXPECT_FALSE(knobs->IsDialogOpen());
    Turn(0, 7);
    EXPECT_TRUE(SolvedShown());
    EXPECT_EQ(knobs->GetActiveKnob(), -1);

    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C4L4V2");
    EXPECT_TRUE(knobs->completed);
    ASSERT_NE(LastLogEntry(), nullptr);
    EXPECT_STREQ(LastLogEntry()->textA, "PuzzleComplete");
    EXPECT_STREQ(LastLogEntry()->textB, "Knobs");
    EXPECT_EQ(Retargets("C4L4V1"), std::vector<std::string>{"C4L4V1>C4L4V2"});
}

// The valves answer under an open dialog: the pause menu does not stop a drag, and a win
// then finds the dialog taken.
TEST_F(KnobsTest, ValvesTurnUnderTheMenuAndAWinThereOpensNothing)
{
    Knobs* knobs = EnterWithCard();
    Turn(3, 56);
    Turn(2, 42);
    Turn(1, 33);
    knobs->OpenPauseMenu();
    Turn(0, 45);
    EXPECT_NEAR(knobs->GetKnobAngle(0), 0.9f, 1e-4f);
    EXPECT_FALSE(SolvedShown());
    Puzzle::OnResumeGameButton();
    Release();
    EXPECT_TRUE(SolvedShown());
}

// A press on knob 2 inside the band both takes the knob and starts the fade back, which
// swallows the release. Leaving lets go, so the knob does not follow the pointer on the next
// visit with the button up.
TEST_F(KnobsTest, LeavingLetsGoOfAKnobWhoseReleaseTheFadeSwallowed)
{
    Knobs* knobs = EnterWithCard();
    Press(250, 680);
    EXPECT_EQ(knobs->GetActiveKnob(), 2);
    EXPECT_TRUE(manager->IsFading());
    Release();
    while (manager->IsFading()) {
        manager->Update(1.0f);
    }
    EXPECT_STREQ(CurrentName(), "C4L4V1");
    EXPECT_EQ(knobs->GetActiveKnob(), -1);
    const float angle = knobs->GetKnobAngle(2);
    const float needle = knobs->GetNeedleAngle(3);

    Enter("Knobs");
    for (float x : {100.0f, 300.0f, 500.0f}) {
        Point(x, 300);
        knobs->Update(1.0f);
    }
    EXPECT_EQ(knobs->GetKnobAngle(2), angle);
    EXPECT_EQ(knobs->GetNeedleAngle(3), needle);
}

TEST_F(KnobsTest, TheSettingsSurviveLeavingAndComingBack)
{
    Knobs* knobs = EnterWithCard();
    Turn(3, 10);
    const float knob = knobs->GetKnobAngle(3);
    const float needle = knobs->GetNeedleAngle(2);
    Enter("C4L4V1");
    Enter("Knobs");
    EXPECT_EQ(knobs->GetKnobAngle(3), knob);
    EXPECT_EQ(knobs->GetNeedleAngle(2), needle);
    EXPECT_NEAR(SpriteAngle(PuzzleLayer("Needle"), knobs->GetNeedleSprite(2)), needle, 1e-3f);
}

}  // namespace

namespace {

// No pictures at all: the layers are not made, yet the valves turn and the door opens.
class KnobsWithoutPicturesTest : public KnobsTest {
protected:
    void WritePuzzleFiles() override
    {
        WriteText("data/inventory/Card.ivn", "Card Card ./data/gfx/Inventory/Card.png");
    }
};

TEST_F(KnobsWithoutPicturesTest, TheValvesStillTurnAndOpenTheDoor)
{
    Knobs* knobs = EnterWithCard();
    EXPECT_EQ(PuzzleLayer("Knobs"), nullptr);
    EXPECT_EQ(PuzzleLayer("Needle"), nullptr);
    EXPECT_EQ(knobs->GetKnobSprite(0), -1);
    Turn(3, 56);
    Turn(2, 42);
    Turn(1, 33);
    Turn(0, 45);
    EXPECT_TRUE(SolvedShown());
}

}  // namespace
