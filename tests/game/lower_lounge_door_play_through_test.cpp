// The lounge door's lock played on the sample data from the start of its chapter: from the
// hall to the door and into its lock, the plates slid off the keyhole with the pointer or the
// lock skipped through the display's SKIP, its solved dialog closed into the uncovered lock,
// the door's way to the lock leading there now, and the solve in the saved progress log.
#include <algorithm>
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
#include "puzzles/lower_lounge_door.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/puzzle_play_fixture.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using puzzle_play::Way;

class LowerLoungeDoorPlayThroughTest : public puzzle_play::PuzzlePlay {
protected:
    LowerLoungeDoorPlayThroughTest()
    {
        chapterName = "LodgeGround";
        firstView = "LodgeGroundView1";
    }

    // Presses on the plate, moves the pointer as far as the plate is to go, at most five
    // pixels a frame, and lets go.
    void Slide(const puzzle_solutions::DoorSlide& slide)
    {
        int x = slide.pressX;
        int y = slide.pressY;
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        int dx = slide.toX - slide.fromX;
        int dy = slide.toY - slide.fromY;
        while (dx != 0 || dy != 0) {
            const int sx = std::clamp(dx, -5, 5);
            const int sy = std::clamp(dy, -5, 5);
            x += sx;
            y += sy;
            dx -= sx;
            dy -= sy;
            harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
            harness->Step();
        }
        EXPECT_STREQ(game->GetCursorState(), "HIDDEN") << slide.plate;
        harness->SetButtons(0);
        harness->Step();
    }

    LowerLoungeDoor* Door() { return dynamic_cast<LowerLoungeDoor*>(chapter->GetCurrentLevel()); }
};

TEST_P(LowerLoungeDoorPlayThroughTest, TheUncoveredKeyholeOpensTheLockAndLeadsToItsNewView)
{
    TravelTo("C2BL1V1");
    TravelTo("LowerLoungeDoor");
    LowerLoungeDoor* door = Door();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());
    EXPECT_NE(door->GetEntryBanner(), 0);

    // A plate moved, then back through the band: it keeps its place.
    Slide(puzzle_solutions::kDoorSlides[0]);
    EXPECT_EQ(door->GetPlates().Get(puzzle_solutions::kDoorSlides[0].plate)->y,
              puzzle_solutions::kDoorSlides[0].toY);
    Travel(500, 720, "C2BL1V1");
    EXPECT_EQ(door->GetEntryBanner(), 0);
    TravelTo("LowerLoungeDoor");

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        for (size_t i = 1; i < puzzle_solutions::kDoorSlides.size(); ++i) {
            const puzzle_solutions::DoorSlide& slide = puzzle_solutions::kDoorSlides[i];
            Slide(slide);
            const RectDrag::Piece* plate = door->GetPlates().Get(slide.plate);
            ASSERT_EQ(plate->x, slide.toX) << "slide " << i + 1;
            ASSERT_EQ(plate->y, slide.toY) << "slide " << i + 1;
            ASSERT_EQ(door->GetDialogWindow() != 0, i + 1 == puzzle_solutions::kDoorSlides.size())
                << "slide " << i + 1;
        }
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    } else {
        Skip(*door);
        EXPECT_FALSE(door->IsKeyholeClear());
    }
    CloseSolved(*door, "DoorLockSolved", logged);

    // The door's way to the lock now leads to the uncovered lock.
    TravelTo("C2BL1V1");
    TravelByLinkTo("LowerLoungeDoor", "DoorLockSolved");

    ExpectSavedSolve("LowerLoungeDoor", logged);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, LowerLoungeDoorPlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip), puzzle_play::WayName);

}  // namespace
