// The lodge's ground floor: the lighter fetched from the storage area for the engine-room
// door's lights, the lounge door's lock, and the two place scenes, the teddy and the rainy
// sill, which ends the chapter.
#include <string>

#include <gtest/gtest.h>

#include "scenes/manager/level_manager.h"
#include "scenes/place/level_place.h"
#include "tests/game/flashing_lights_moves.h"
#include "tests/game/place_moves.h"
#include "tests/story/story_run.h"

namespace story {

namespace {

// Every object of the bar put back but the one named; the scene's end window opens.
void PutAllBack(StoryRun& run, const char* except = "")
{
    auto* scene = dynamic_cast<LevelPlace*>(run.Current());
    ASSERT_NE(scene, nullptr);
    for (int slot = 0; slot < scene->GetSlotCount(); ++slot) {
        const ItemSlot* held = scene->GetSlot(slot);
        if (held && std::string(held->home->internalName) != except) {
            ASSERT_NO_FATAL_FAILURE(place_moves::PutBack(run.Harness(), *scene, slot));
        }
    }
    EXPECT_NE(scene->GetWindow(), 0);
}

}  // namespace

void PlayLodgeGround(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), "LodgeGroundView1");
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C4L1V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("StorageAreaTwo"));
    ASSERT_NO_FATAL_FAILURE(run.PickUp("Lighter"));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("Lighter"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C4L1V1"));
    // With the lighter the panel's buttons can be seen; five presses open the door.
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("FlashingLights"));
    flashing_lights_moves::PressTheSequence(run.Harness());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("C4L1V2"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the engine-room door just opened"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("LodgeGroundView1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2BL1V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("LowerLoungeDoor"));
    ASSERT_NO_FATAL_FAILURE(run.SkipPuzzle());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("DoorLockSolved"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2BL1V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("LodgeGroundView1"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("Puzzle"));
    {
        auto* teddy = dynamic_cast<LevelPlace*>(run.Current());
        ASSERT_NE(teddy, nullptr);
        ASSERT_NO_FATAL_FAILURE(place_moves::PutBack(run.Harness(), *teddy, 0));
    }
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the teddy puzzle, its head back"));
    // The scene starts over with every piece in the bar.
    {
        auto* teddy = dynamic_cast<LevelPlace*>(run.Current());
        ASSERT_NE(teddy, nullptr);
        EXPECT_EQ(teddy->GetPlacedCount(), 0);
    }
    // The jewel teddy stays in the bar: the torn teddy is what it leads to.
    ASSERT_NO_FATAL_FAILURE(PutAllBack(run, LevelPlace::kTeddyObject));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 10));
    ASSERT_TRUE(run.Harness().WaitForLevelShown("TornTeddy", 20));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("Level03"));
    ASSERT_NO_FATAL_FAILURE(PutAllBack(run));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("Church"));
}

}  // namespace story
