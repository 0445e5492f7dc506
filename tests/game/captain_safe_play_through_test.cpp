// The captain's safe played on the sample data from the start of its chapter: up the hall to
// the cabin, the safe closed until the telescope is set, then opened by typing the number or
// skipped through the display's SKIP, its solved dialog closed into the opened safe, the
// hall's way to the cabin leading there now, and the solve in the saved progress log.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sprite_animation.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_file_format.h"
#include "game/profile_manager.h"
#include "puzzles/captain_safe.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/captain_safe_keypad.h"
#include "tests/game/puzzle_play_fixture.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/stand_in_view.h"
#include "tests/support/temp_dir.h"

namespace {

using puzzle_play::Way;

class CaptainSafePlayThroughTest : public puzzle_play::PuzzlePlay {
protected:
    void PressKey(int key) { safe_keypad::PressKey(*harness, key); }
    void Type(const char* digits) { safe_keypad::Type(*harness, digits); }

    CaptainSafe* Safe() { return dynamic_cast<CaptainSafe*>(chapter->GetCurrentLevel()); }

    // The telescope gives the safe's number. Where the chapter holds none yet, a stand-in
    // of that name is built as the loading builds levels; either way it is marked set.
    void SetTelescope()
    {
        Level* telescope = chapter->FindLevel("Telescope");
        if (!telescope) {
            chapter->GetSceneFactory().Register("Telescope", fixtures::StandInView::Make);
            telescope = chapter->CreateLevel(nullptr, "./data/levels/ControlRoom/Telescope.lvl");
        }
        ASSERT_NE(telescope, nullptr);
        telescope->SetCompleted();
    }
};

TEST_P(CaptainSafePlayThroughTest, TheSafeOpensOnceTheTelescopeIsSetAndLeadsIntoItsNewView)
{
    TravelTo("C6L6V1");
    TravelTo("CaptainSafe");
    CaptainSafe* safe = Safe();
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    // Closed: the banner says why and the keypad does not take the number.
    EXPECT_FALSE(safe->IsGateOpen());
    EXPECT_NE(safe->GetGateBanner(), 0);
    Type("61");
    EXPECT_STREQ(safe->GetTypedText(), "");

    // Back through the band, the telescope set, and in again.
    Travel(500, 720, "C6L6V1");
    SetTelescope();
    TravelTo("CaptainSafe");
    ASSERT_TRUE(safe->IsGateOpen());
    EXPECT_EQ(safe->GetGateBanner(), 0);

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        Type(puzzle_solutions::kSafeCombination);
        PressKey(CaptainSafe::kEnterKey);
    } else {
        Skip(*safe);
        EXPECT_STREQ(safe->GetTypedText(), "");
    }
    CloseSolved(*safe, "C6L6V2", logged);

    // The hall's way to the cabin now leads to the opened safe.
    TravelTo("LodgeUpperHall");
    TravelByLinkTo("C6L6V1", "C6L6V2");

    ExpectSavedSolve("CaptainSafe", logged);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, CaptainSafePlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip), puzzle_play::WayName);

}  // namespace
