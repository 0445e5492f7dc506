// The telescope played on the sample data from the start of its chapter: into the telescope
// room, the lenses slid over each other and turned upright with the pointer hidden while a knob
// is held, or the telescope skipped through the display's SKIP; its solved dialog closed into
// the close-up of the number, the room's way to the telescope leading there now, and the solve
// in the saved progress log.
#include <gtest/gtest.h>

#include "puzzles/captain_safe.h"
#include "puzzles/puzzle_solutions.h"
#include "puzzles/telescope.h"
#include "tests/game/captain_safe_keypad.h"
#include "tests/game/puzzle_play_fixture.h"

namespace {

using puzzle_play::Way;

// A row across each knob's press box, off its middle row.
constexpr float kRow[4] = {230, 380, 540, 540};

class TelescopePlayThroughTest : public puzzle_play::PuzzlePlay {
protected:
    // The pointer stays hidden while the knob is held and shows again once it is let go.
    void TurnUntil(int32_t knob, int32_t direction, const std::function<bool()>& done)
    {
        PuzzlePlay::TurnUntil(TelescopeLenses::kKnobBoxes[knob], kRow[knob],
                                  Scope()->GetPreviousX(), direction, done,
                                  [&] { EXPECT_STREQ(game->GetCursorState(), "HIDDEN"); });
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    }

    // Turning up, an angle has reached the target, not merely wrapped past a full turn.
    static bool Near(float angle, float target)
    {
        return angle >= target - 0.02f && angle < target + 1.0f;
    }

    Telescope* Scope() { return dynamic_cast<Telescope*>(chapter->FindLevel("Telescope")); }
    const TelescopeLenses& Lenses() { return Scope()->GetLenses(); }
};

TEST_P(TelescopePlayThroughTest, TheLensesSetShowTheNumberAndTheRoomLeadsToItAfterwards)
{
    using namespace puzzle_solutions;
    TravelTo("C6L4V1");
    TravelTo("Telescope");
    Telescope* scope = Scope();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        // Each knob in turn: the left lens slid right and the right one left until they lie
        // over each other, then each turned until its arrow is near the top.
        TurnUntil(0, 1, [&] { return Lenses().GetLensRect(0).left >= kTelescopeSnapLeft0; });
        TurnUntil(1, -1, [&] { return Lenses().GetLensRect(1).left <= kTelescopeSnapLeft1; });
        TurnUntil(2, 1, [&] { return Near(Lenses().GetLensAngle(0), kTelescopeSnapAngle0); });
        EXPECT_EQ(scope->GetDialogWindow(), 0);
        TurnUntil(3, 1, [&] { return Near(Lenses().GetLensAngle(1), kTelescopeSnapAngle1); });
        EXPECT_EQ(Lenses().GetLensAngle(0), kTelescopeSnapAngle0);
        EXPECT_EQ(Lenses().GetLensRect(1).left, kTelescopeSnapLeft1);
    } else {
        Skip(*scope);
    }
    CloseSolved(*scope, "C6Telescope", logged);

    // The number's close-up leads back to the room, whose way to the telescope leads to it.
    TravelTo("C6L4V1");
    TravelByLinkTo("Telescope", "C6Telescope");
    ExpectSavedSolve("Telescope", logged);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, TelescopePlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip), puzzle_play::WayName);

// The number the lenses show opens the captain's safe: the telescope set by play, then the
// safe, closed before, opened by typing that number.
class TelescopeThenSafeTest : public TelescopePlayThroughTest {};

TEST_P(TelescopeThenSafeTest, TheLensesNumberOpensTheSafe)
{
    using namespace puzzle_solutions;
    TravelTo("C6L6V1");
    TravelTo("CaptainSafe");
    auto* safe = dynamic_cast<CaptainSafe*>(chapter->GetCurrentLevel());
    ASSERT_NE(safe, nullptr);
    EXPECT_FALSE(safe->IsGateOpen());
    Travel(500, 720, "C6L6V1");
    TravelTo(puzzle_play::kHub);

    TravelTo("C6L4V1");
    TravelTo("Telescope");
    TurnUntil(0, 1, [&] { return Lenses().GetLensRect(0).left >= kTelescopeSnapLeft0; });
    TurnUntil(1, -1, [&] { return Lenses().GetLensRect(1).left <= kTelescopeSnapLeft1; });
    TurnUntil(2, 1, [&] { return Near(Lenses().GetLensAngle(0), kTelescopeSnapAngle0); });
    TurnUntil(3, 1, [&] { return Near(Lenses().GetLensAngle(1), kTelescopeSnapAngle1); });
    const size_t logged = Player()->GetProgressLog().size();
    CloseSolved(*Scope(), "C6Telescope", logged);
    TravelTo("C6L4V1");
    TravelTo(puzzle_play::kHub);

    TravelTo("C6L6V1");
    TravelTo("CaptainSafe");
    ASSERT_TRUE(safe->IsGateOpen());
    safe_keypad::Type(*harness, kTelescopeNumber);
    safe_keypad::PressKey(*harness, CaptainSafe::kEnterKey);
    CloseSolved(*safe, "C6L6V2", logged + 1);
}

INSTANTIATE_TEST_SUITE_P(ByPlay, TelescopeThenSafeTest, ::testing::Values(Way::ByPlay),
                         puzzle_play::WayName);

}  // namespace
