// The Garden: the shed's hammer picked up and used, the boards' close-up, the mailbox's movie
// and letter, the hidden-object shed behind the pond, the telephone and the chapel panel, and
// the pond's way on to the next chapter.
#include <gtest/gtest.h>

#include "scenes/adventure/level_adventure.h"
#include "scenes/collect/level_collect.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/level_manager.h"
#include "tests/story/story_run.h"
#include "tools/sample_data/story_table.h"

namespace story {

void PlayGarden(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), "C1L1V1");
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L2V1"));
    ASSERT_NO_FATAL_FAILURE(run.PickUp("Hammer"));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("Hammer"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L2V2"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L2V1"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the shed, the hammer in the bar"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L3V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L3V2"));
    auto* mailbox = dynamic_cast<LevelAdventure*>(run.Current());
    ASSERT_NE(mailbox, nullptr);
    ASSERT_TRUE(run.Harness().StepUntil([&] { return mailbox->GetMovieLayer() == nullptr; }, 600));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("AnnaLetter"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L4V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("PondShed"));
    ASSERT_NO_FATAL_FAILURE(run.FindObjects(3));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("inside the shed, three found"));
    ASSERT_NO_FATAL_FAILURE(run.FindObjects(-1));
    auto* shed = dynamic_cast<LevelCollect*>(run.Current());
    ASSERT_NE(shed, nullptr);
    ASSERT_TRUE(run.Harness().StepUntil([&] { return shed->IsWindowOpen(); }, 20));
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close"));
    ASSERT_TRUE(run.Harness().WaitForLevel("C1L4V1", 20));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("Lantern"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L6V2"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("Phone_Puzzle"));
    ASSERT_NO_FATAL_FAILURE(run.SkipPuzzle());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("C1L6V3"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the telephone just opened"));

    // The telephone's drawer held nails: they fix the loose planks, the hammer knocks them
    // home, and the ladder corner shows with its overlay.
    ASSERT_NO_FATAL_FAILURE(run.PickUp("Nails"));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("Nails"));
    ASSERT_NO_FATAL_FAILURE(run.UseItem("Nails", "C1L6V3b"));
    ASSERT_NO_FATAL_FAILURE(run.UseItem("Hammer", "C1L6V4"));
    ASSERT_NE(run.Harness().FindLayer("C1L6V4", LevelAdventure::kOverlayLayer), nullptr);
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the ladder corner, nails and hammer used"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C3L6V3"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("ChurchPuzzle"));
    ASSERT_NO_FATAL_FAILURE(run.SkipPuzzle());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("ChurchPuzzleCabinet"));
    // The cabinet's letter opens as a document on its way to the bar.
    ASSERT_NO_FATAL_FAILURE(run.PickUp("ConfessionLetter"));
    ASSERT_TRUE(run.Harness().WaitForLevel("C3ConfessionLetter", 200));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("ConfessionLetter"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("reading the confession letter"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("ChurchPuzzleCabinet"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C3L6V4"));
    // Every way back to the table now leads to the ladder corner it became.
    ASSERT_NO_FATAL_FAILURE(run.TravelByLinkTo("C1L6V2", "C1L6V4"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C1L4V1"));
    ASSERT_NO_FATAL_FAILURE(run.TakeLinkTo(sample_data::kChapterEnd));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("LodgeUpper"));
}

}  // namespace story
