// The valve puzzle played on the sample data from the start of its chapter: into the valve
// room, the valves closed until the card is found, the card taken and read, then the door
// opened by turning the valves or skipped through the display's SKIP, its solved dialog closed
// into the room with the door open, the first view's way to the room leading there now, and
// the solve in the saved progress log.
#include <gtest/gtest.h>

#include "puzzles/knobs.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/game/puzzle_play_fixture.h"

namespace {

using puzzle_play::kHub;
using puzzle_play::Way;

// A row across each valve that no later valve covers, off its middle row.
constexpr float kRow[4] = {300, 470, 650, 300};

class KnobsPlayThroughTest : public puzzle_play::PuzzlePlay {
protected:
    void TurnUntil(int32_t knob, const std::function<bool()>& done)
    {
        PuzzlePlay::TurnUntil(KnobsGauges::kKnobBoxes[knob], kRow[knob],
                                  Valves()->GetPreviousX(), 1, done);
    }

    Knobs* Valves() { return dynamic_cast<Knobs*>(chapter->FindLevel("Knobs")); }
    float Needle(int32_t needle) { return Valves()->GetNeedleAngle(needle); }
    InventoryItemState CardState()
    {
        InventoryItem* card = chapter->GetInventory()->FindItem("Card");
        return card ? card->GetState() : InventoryItemState::Empty;
    }
};

TEST_P(KnobsPlayThroughTest, TheCardOpensTheValvesAndTheRightPressuresOpenTheDoor)
{
    TravelTo("C4L4V1");
    TravelTo("Knobs");
    Knobs* knobs = Valves();
    ASSERT_NE(knobs, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    // Without the card: the banner says why and the valves do not turn.
    EXPECT_FALSE(knobs->IsGateOpen());
    EXPECT_NE(knobs->GetGateBanner(), 0);
    TurnUntil(0, [] { return false; });
    EXPECT_EQ(knobs->GetKnobAngle(0), 0.0f);

    // Back through the band; the card on the crate goes to the bar and shows its close-up.
    Travel(500, 720, "C4L4V1");
    ASSERT_EQ(CardState(), InventoryItemState::InScene);
    ASSERT_TRUE(harness->PickUpItem("Card"));
    EXPECT_EQ(CardState(), InventoryItemState::PickedUp);
    ASSERT_TRUE(harness->WaitForLevel("C4Card", 400));
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !chapter->IsFading() && CardState() == InventoryItemState::InBar; }, 400));
    TravelTo("C4L4V1");
    TravelTo("Knobs");
    ASSERT_TRUE(knobs->IsGateOpen());
    EXPECT_EQ(knobs->GetGateBanner(), 0);

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        // Each valve in turn, the one whose partner needle still rests on its stop first;
        // valve A later takes back a little of gauge 3, so gauge 3 is set high.
        const float middle =
            (puzzle_solutions::kKnobsWindowLow + puzzle_solutions::kKnobsWindowHigh) / 2;
        TurnUntil(3, [&] { return Needle(2) >= middle + 0.44f; });
        TurnUntil(2, [&] { return Needle(3) >= middle; });
        TurnUntil(1, [&] { return Needle(1) >= middle; });
        EXPECT_EQ(knobs->GetDialogWindow(), 0);
        TurnUntil(0, [&] { return Needle(0) >= middle; });
    } else {
        Skip(*knobs);
    }
    CloseSolved(*knobs, "C4L4V2", logged);

    // The first view's way to the valve room now leads to the room with the door open.
    TravelTo(kHub);
    TravelByLinkTo("C4L4V1", "C4L4V2");
    ExpectSavedSolve("Knobs", logged);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, KnobsPlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip), puzzle_play::WayName);

}  // namespace
