/*
 * Checks which point of the panel hits which button, then plays the puzzle with simulated clicks
 * and ticks and reads the outcome from its getters, the drawn sprites, the counted sound starts
 * and the dialogs. Load builds the chapter, hands over the lighter and then enters, because a
 * first visit without it finds the panel shut. PressButton works from button numbers and Wrong
 * picks one that spoils a given slot, so no test spells out the solution. Five presses end either
 * in a jam with a timed reset or in a win that leads to the next scene.
 */
#include "puzzles/flashing_lights.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "engine/renderer.h"
#include "engine/sprite_animation.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/puzzles/timed_puzzle_fixture.h"

namespace {

// Starts and AllStarts look a sound up by its length in frames, so the two lengths must differ to
// tell the button from the door.
constexpr uint32_t kPressFrames = 4301;
constexpr uint32_t kDoorFrames = 4302;

TEST(FlashingLightsRules, ThePressBoxesWithTheirEdgesAndTheLowerRowWinningTheOverlap)
{
    struct Case {
        int32_t x;
        int32_t y;
        int32_t button;
    };
    // The bounds are strict: button 0 takes x from 301 to 378 and y from 81, so 300, 379 and 80
    // miss. At x 440 the row y 300 still belongs to button 4, while y 301 already goes to button 7
    // below it. A point between two columns, such as (420, 120), gives -1.
    for (const Case& c : {Case{301, 81, 0}, Case{300, 81, -1}, Case{301, 80, -1},
                          Case{378, 166, 0}, Case{379, 166, -1}, Case{436, 100, 1},
                          Case{648, 166, 2}, Case{301, 191, 3}, Case{301, 279, -1},
                          Case{440, 300, 4}, Case{440, 301, 7}, Case{310, 300, -1},
                          Case{648, 303, 8}, Case{600, 250, 5}, Case{378, 390, 6},
                          Case{301, 411, 9}, Case{513, 502, 10}, Case{571, 502, 11},
                          Case{600, 503, -1}, Case{420, 120, -1}}) {
        EXPECT_EQ(FlashingLights::ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
    }
}

class FlashingLightsTest : public puzzle_test::TimedPuzzleFixture {
protected:
    void WritePuzzleFiles() override
    {
        WritePictures({"data/gfx/Puzzles/Flashing_Lights/bg.png",
                       "data/gfx/Puzzles/Flashing_Lights/lever_handle.png",
                       "data/gfx/Puzzles/Flashing_Lights/elements.png",
                       "data/gfx/Anim/Lever_anim_stuck.png", "data/gfx/Anim/Lever_anim_top.png",
                       "data/gfx/Anim/handle_turn.png", "data/gfx/Anim/Button_press.png"});
        WriteSound("data/sfx/Cellar/ButtonPress.ogg", kPressFrames);
        WriteSound("data/sfx/Cellar/EngineDoorOpening.ogg", kDoorFrames);
        // TakeLighter looks the item up by this name, so even the fixture without pictures has to
        // write the definition.
        WriteText("data/inventory/Lighter.ivn", "Lighter Lighter ./data/gfx/Inventory/Lighter.png");
    }

    // The lighter is set before Enter so that the visit starts with the panel open. The cast gives
    // null when the level entered is of another type, so each test asserts on the result before
    // using it.
    FlashingLights* Load(bool lighter = true)
    {
        LoadChapter({"C4L1V1", "C4L1V2"}, {"./data/levels/Cellar/FlashingLights.lvl"});
        if (lighter) {
            TakeLighter(InventoryItemState::InBar);
        }
        return dynamic_cast<FlashingLights*>(Enter("FlashingLights"));
    }

    // A failed ASSERT returns from this function only: the test is marked as failed, but the
    // caller runs on.
    void TakeLighter(InventoryItemState state)
    {
        InventoryItem* item = manager->GetInventory()->FindItem("Lighter");
        ASSERT_NE(item, nullptr);
        // A pick-up starts from the scene.
        if (state == InventoryItemState::PickedUp) {
            ASSERT_TRUE(item->SetState(InventoryItemState::InScene));
        }
        ASSERT_TRUE(item->SetState(state));
    }

    // Null when the pictures were not written, as the test without them expects.
    Layer* Elements() { return game->GetRenderer()->FindLayer("FlashingLights", "Elements"); }

    // Clicks inside the button's box, three buttons to a row, 135 apart across and 110 apart down.
    // Button 7 is column 1 of row 2, which gives (475, 340).
    void PressButton(int32_t button)
    {
        Press(static_cast<float>(340 + 135 * (button % 3)),
              static_cast<float>(120 + 110 * (button / 3)));
        Release();
    }

    // A button the sequence does not want in that slot, and not used yet.
    static int32_t Wrong(const FlashingLights* lights, int32_t slot)
    {
        // The lowest fitting number wins. The answer depends on the buttons used so far, so it has
        // to be asked for again after each press.
        for (int32_t button = 0; button < FlashingLights::kButtons; ++button) {
            if (button != puzzle_solutions::kLightSequence[slot] && !lights->IsUsed(button)) {
                return button;
            }
        }
        return -1;
    }

    // The lever as drawn: the 256-pixel sprite of its picture standing at (30, 170), and the
    // jam's animation over it, "" when either is not drawn.
    std::string Lever()
    {
        std::string lever;
        for (const DrawnSprite& s : DrawnSprites(game->GetRenderer())) {
            // Place and width are compared as well as the layer, so a jam drawn anywhere but over
            // the lever does not count. Alpha is part of the text because a hidden lever is still
            // listed: "lever 0;" means drawn but fully transparent.
            const bool atLever = s.x0 == 30.0f && s.y0 == 170.0f && s.Width() == 256.0f;
            if (atLever && s.layer == "FlashingLights_lever_handle") {
                lever += "lever " + std::to_string(s.alpha) + ";";
            } else if (atLever && s.layer == "FlashingLights_LeverStuckAnim") {
                lever += "jam " + std::to_string(s.alpha) + ";";
            }
        }
        return lever;
    }

    // One alpha per slot, in slot order, from either the green or the red lamps. Four right
    // presses and a wrong fifth read 255, 255, 255, 255, 0 in green and 0, 0, 0, 0, 255 in red.
    std::vector<int> LampAlphas(const FlashingLights* lights, bool green)
    {
        std::vector<int> alphas;
        for (int32_t s = 0; s < FlashingLights::kSlots; ++s) {
            alphas.push_back(SpriteAlpha(Elements(), green ? lights->GetGreenLamp(s)
                                                           : lights->GetRedLamp(s)));
        }
        return alphas;
    }
};

TEST_F(FlashingLightsTest, APressLightsItsButtonAndFillsOneSlotAndOnlyOncePerAttempt)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    const int32_t first = puzzle_solutions::kLightSequence[0];
    PressButton(first);
    EXPECT_TRUE(lights->IsUsed(first));
    EXPECT_EQ(lights->GetSlot(0), first);
    EXPECT_EQ(lights->GetSlot(1), -1);
    EXPECT_EQ(SpriteAlpha(Elements(), lights->GetLitSprite(first)), 255);
    EXPECT_EQ(LampAlphas(lights, true), (std::vector<int>{255, 0, 0, 0, 0}));
    EXPECT_EQ(AllStarts(kPressFrames), 1);
    EXPECT_EQ(Starts(kPressFrames), 0) << "the turn moves on before it plays: the second copy";
    EXPECT_EQ(lights->GetPressAnimationCount(), 1);

    // A used button is ignored altogether, so the slot, sound and animation counts must keep their
    // values from the first press.
    PressButton(first);
    EXPECT_EQ(lights->GetFilledCount(), 1);
    EXPECT_EQ(AllStarts(kPressFrames), 1) << "no sound";
    EXPECT_EQ(lights->GetPressAnimationCount(), 1) << "no animation";
}

TEST_F(FlashingLightsTest, FourRightAndAWrongFifthJamTheLeverAndASecondLaterAllIsDark)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    for (int32_t slot = 0; slot < 4; ++slot) {
        PressButton(puzzle_solutions::kLightSequence[slot]);
    }
    // A single red lamp among the five is enough for the jam. The four right presses before it
    // show that the earlier slots do not make up for it.
    PressButton(Wrong(lights, 4));
    EXPECT_EQ(LampAlphas(lights, true), (std::vector<int>{255, 255, 255, 255, 0}));
    EXPECT_EQ(LampAlphas(lights, false), (std::vector<int>{0, 0, 0, 0, 255}));
    ASSERT_NE(lights->GetJamAnimation(), nullptr);
    EXPECT_EQ(lights->GetLeverAnimation(), nullptr);
    EXPECT_TRUE(lights->IsResetting());
    EXPECT_EQ(Lever(), "lever 0;jam 255;") << "the jam plays in the lever's place";
    // Clicks wait for the reset.
    const int32_t spare = Wrong(lights, 0);
    PressButton(spare);
    EXPECT_FALSE(lights->IsUsed(spare));

    const int ticks = TicksUntil([lights] { return !lights->IsResetting(); });
    // With a tick taken as 16 ms, the slack of 32 ms is two ticks: 61 ticks (976 ms) to 64 ticks
    // (1024 ms) pass.
    EXPECT_NEAR(ticks * 16, 1000, 32);
    EXPECT_EQ(LampAlphas(lights, true), std::vector<int>(5, 0));
    EXPECT_EQ(LampAlphas(lights, false), std::vector<int>(5, 0));
    for (int32_t button = 0; button < FlashingLights::kButtons; ++button) {
        EXPECT_FALSE(lights->IsUsed(button)) << button;
        EXPECT_EQ(SpriteAlpha(Elements(), lights->GetLitSprite(button)), 0) << button;
    }
    EXPECT_EQ(lights->GetSlot(0), -1);
    EXPECT_EQ(lights->GetFilledCount(), 0);
    // Once the jam has played, the lever stands there again.
    ASSERT_GT(TicksUntil([lights] {
                  // The animation is fetched anew at each check instead of being kept across
                  // ticks, and null counts as played, so it does not matter whether a finished jam
                  // is kept or dropped.
                  const SpriteAnimation* jam = lights->GetJamAnimation();
                  return !jam || jam->IsFinished();
              }),
              0);
    Tick(1);
    EXPECT_EQ(Lever(), "lever 255;");
}

TEST_F(FlashingLightsTest, FiveRightPullTheLeverTurnTheHandleAndThenTheDialogOpensEvenAfterAJam)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    for (int32_t button : puzzle_solutions::kLightSequence) {
        PressButton(button);
    }
    EXPECT_TRUE(lights->IsWon());
    ASSERT_NE(lights->GetLeverAnimation(), nullptr);
    // The win runs in stages: the lever's animation, then the handle's with its sound, then the
    // dialog. Both waits must last more than 60 ticks, about a second, so neither stage can be
    // skipped unnoticed.
    EXPECT_GT(TicksUntil([lights] { return lights->GetDoorAnimation() != nullptr; }), 60);
    EXPECT_EQ(Starts(kDoorFrames), 1);
    // A press while the handle turns finds no free slot and jams, yet the door still opens.
    PressButton(Wrong(lights, 4));
    EXPECT_TRUE(lights->IsResetting());
    EXPECT_TRUE(Dialog().empty());
    EXPECT_GT(TicksUntil([this] { return !Dialog().empty(); }), 60);
    EXPECT_TRUE(HasElement(UIElementType::Text, lights->GetSolvedMessage()));
    EXPECT_FALSE(lights->IsWon());

    // Taken before the dialog is closed, so that the one new entry can only come from closing it.
    const size_t logged = LogSize();
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C4L1V2");
    EXPECT_EQ(Retargets("C4L1V2"), std::vector<std::string>{"C4L1V1>C4L1V2"});
    ASSERT_EQ(LogSize(), logged + 1);
    EXPECT_STREQ(LastLogEntry()->textB, "FlashingLights");
    for (const char* layer : {"Elements", "lever_handle", "TB_Background", "LeverStuckAnim",
                              "LeverTopAnim", "DoorAnim", "PressAnim"}) {
        // The layers are hidden, not removed, so FindLayer still has to find each of them here.
        EXPECT_FALSE(game->GetRenderer()->FindLayer("FlashingLights", layer)->IsVisible()) << layer;
    }
}

TEST_F(FlashingLightsTest, WithoutTheLighterTheBannerShowsAndOnceOpenTheGateStaysOpen)
{
    FlashingLights* lights = Load(false);
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->IsGateOpen());
    EXPECT_TRUE(HasElement(UIElementType::Message, FlashingLights::kGateText));
    PressButton(0);
    EXPECT_FALSE(lights->IsUsed(0));
    lights->RequestHint();
    EXPECT_TRUE(Dialog().empty()) << "no skip offer while closed";
    Press(500, 700);
    EXPECT_TRUE(manager->IsFading()) << "the band still leads back";
    // The cap of 200 ticks keeps a fade that never ends from hanging the test.
    for (int i = 0; i < 200 && manager->IsFading(); ++i) {
        Tick(1);
    }
    EXPECT_FALSE(HasElement(UIElementType::Message, FlashingLights::kGateText));

    TakeLighter(InventoryItemState::PickedUp);
    Enter("FlashingLights");
    // The pointer from the first visit is still used: the same level object serves every visit,
    // which is how the gate can stay open later.
    EXPECT_TRUE(lights->IsGateOpen());
    EXPECT_FALSE(HasElement(UIElementType::Message, FlashingLights::kGateText));
    PressButton(0);
    EXPECT_TRUE(lights->IsUsed(0));

    // Used elsewhere later: the banner is back, the gate stays open.
    TakeLighter(InventoryItemState::Used);
    // Leaves and comes back so that a new visit meets the changed item. The banner follows the
    // lighter's present state, while the gate keeps what it reached before.
    Enter("C4L1V1");
    Enter("FlashingLights");
    EXPECT_TRUE(lights->IsGateOpen());
    EXPECT_TRUE(HasElement(UIElementType::Message, FlashingLights::kGateText));
    lights->RequestHint();
    EXPECT_FALSE(Dialog().empty());
}

TEST_F(FlashingLightsTest, EachPressDrawsOnceFromTheSharedGeneratorAndEachLeverOrJamOnceMore)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    // The n-th draw after seeding, counted from 1.
    const auto draw = [](int32_t n) {
        // Seeds the same generator the puzzle draws from, so each call discards the position the
        // puzzle had left it at.
        CrtSrand(7);
        int32_t value = 0;
        for (int32_t i = 0; i < n; ++i) {
            value = CrtRand();
        }
        return value;
    };
    Point(340, 120);
    CrtSrand(7);
    // Calls the handler directly instead of through PressButton, so that only the press itself
    // lies between seeding and the next draw.
    lights->OnLeftButton(game->GetMouse(), 1);
    // Read before draw() seeds again.
    const int32_t afterPress = CrtRand();
    EXPECT_EQ(afterPress, draw(2)) << "one draw for a press";
    for (int32_t slot = 1; slot < 4; ++slot) {
        // These presses draw too, but the count starts afresh with the seeding before the fifth
        // press.
        PressButton(Wrong(lights, slot));
    }
    // Both calls of Wrong name the same button, since nothing is pressed between them.
    Point(340 + 135 * (Wrong(lights, 4) % 3), 120 + 110 * (Wrong(lights, 4) / 3));
    CrtSrand(7);
    lights->OnLeftButton(game->GetMouse(), 1);
    ASSERT_NE(lights->GetJamAnimation(), nullptr);
    const int32_t afterJam = CrtRand();
    // The press takes the first draw and the jam the second, so the test itself reads the third.
    EXPECT_EQ(afterJam, draw(3)) << "one for the fifth press, one for the jam";
}

TEST_F(FlashingLightsTest, ThePressAnimationsNeverGrowPastTheirBound)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    // Five presses an attempt, each attempt jammed and reset, until the list is full twice.
    int presses = 0;
    int highest = 0;
    // The total is only tested between attempts, so the loop always plays whole rounds of five and
    // ends at least 9 presses past the bound.
    while (presses < FlashingLights::kMaxPressAnimations + 9) {
        for (int32_t slot = 0; slot < FlashingLights::kSlots; ++slot) {
            PressButton(Wrong(lights, slot));
            ++presses;
            // Sampled after every press, because the count can drop again while the reset is
            // waited out.
            highest = std::max(highest, lights->GetPressAnimationCount());
        }
        ASSERT_TRUE(lights->IsResetting());
        // Presses made during a reset are ignored, so without this wait the next round would count
        // presses that never happened.
        ASSERT_GT(TicksUntil([lights] { return !lights->IsResetting(); }), 0);
    }
    EXPECT_LE(highest, FlashingLights::kMaxPressAnimations);
    // Fewer than 20 is less than four attempts' worth, far below the number of presses made.
    EXPECT_LT(lights->GetPressAnimationCount(), 20) << "finished ones were reclaimed";
    EXPECT_GT(lights->GetPressAnimationCount(), 0);
}

// Without its pictures and sounds the buttons still judge the slots and the door still opens.
class FlashingLightsBareTest : public FlashingLightsTest {
protected:
    void WritePuzzleFiles() override
    {
        WriteText("data/inventory/Lighter.ivn", "Lighter Lighter ./data/gfx/Inventory/Lighter.png");
    }
};

TEST_F(FlashingLightsBareTest, WithoutPicturesOrSoundsTheRightPressesStillOpenTheDoor)
{
    FlashingLights* lights = Load();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(Elements(), nullptr);
    for (int32_t button : puzzle_solutions::kLightSequence) {
        PressButton(button);
    }
    // There are no lamps to look at here, so the count of right slots shows that the presses were
    // judged.
    EXPECT_EQ(lights->GetRightCount(), 5);
    // Unlike the win with pictures, no minimum length is asked for, only that the dialog does not
    // open at once.
    EXPECT_GT(TicksUntil([this] { return !Dialog().empty(); }), 0);
    Puzzle::OnSolvedCloseButton();
    EXPECT_STREQ(CurrentName(), "C4L1V2");
}

}  // namespace
