// The upper lodge: the valve room's card read from the bar and its valves, the telescope and
// the captain's safe its number opens, Anna's room with its movie and box, and last the ring
// lock on the landing, whose way down plays the movie that ends the chapter.
#include <string>

#include <gtest/gtest.h>

#include "puzzles/captain_safe.h"
#include "puzzles/knobs.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/captain_safe_keypad.h"
#include "tests/story/story_run.h"

namespace story {

namespace {

constexpr const char* kHall = "LodgeUpperHall";

// The bar opened by its button and the document's slot pressed: its close-up opens.
void ReadFromBar(StoryRun& run, const char* itemId, const char* closeUp)
{
    SCOPED_TRACE(std::string("reading ") + itemId);
    ASSERT_TRUE(run.Harness().PressBarSlot(itemId));
    ASSERT_TRUE(run.Harness().WaitForLevelShown(closeUp, 150));
}

// A view's first-entry movie has played to its end.
void WatchMovie(StoryRun& run)
{
    auto* view = dynamic_cast<LevelAdventure*>(run.Current());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsMoviePlayed());
    ASSERT_TRUE(run.Harness().StepUntil([&] { return view->GetMovieLayer() == nullptr; }, 600));
}

// Into the puzzle by the view's hotspot, skipped, and its solved dialog closed into `next`.
void SkipThrough(StoryRun& run, const char* puzzle, const char* next)
{
    ASSERT_NO_FATAL_FAILURE(run.TravelTo(puzzle));
    ASSERT_NO_FATAL_FAILURE(run.SkipPuzzle());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto(next));
}

void PlayValveRoom(StoryRun& run)
{
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C4L4V1"));
    // The card on the crate flies to the bar and opens its close-up on the way.
    ASSERT_NO_FATAL_FAILURE(run.PickUp("Card"));
    ASSERT_TRUE(run.Harness().WaitForLevel("C4Card", 400));
    ASSERT_NO_FATAL_FAILURE(run.ExpectItemInBar("Card"));
    ASSERT_TRUE(run.Harness().StepUntil([&] { return !run.Chapter()->IsFading(); }, 100));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C4L4V1"));
    ASSERT_NO_FATAL_FAILURE(ReadFromBar(run, "Card", "C4Card"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("reading the card, opened from the bar"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C4L4V1"));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("Knobs"));
    auto* valves = dynamic_cast<Knobs*>(run.Current());
    ASSERT_NE(valves, nullptr);
    ASSERT_TRUE(valves->IsGateOpen());
    ASSERT_NO_FATAL_FAILURE(run.SkipPuzzle());
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("C4L4V2"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the valve room's door just opened"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo(kHall));
}

void PlayTelescopeAndSafe(StoryRun& run)
{
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C6L4V1"));
    ASSERT_NO_FATAL_FAILURE(SkipThrough(run, "Telescope", "C6Telescope"));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the telescope just set, the safe still shut"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C6L4V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo(kHall));

    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C6L6V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("CaptainSafe"));
    auto* safe = dynamic_cast<CaptainSafe*>(run.Current());
    ASSERT_NE(safe, nullptr);
    ASSERT_TRUE(safe->IsGateOpen());
    // The number the lenses showed, typed and entered.
    safe_keypad::Type(run.Harness(), puzzle_solutions::kTelescopeNumber);
    safe_keypad::PressKey(run.Harness(), CaptainSafe::kEnterKey);
    ASSERT_NO_FATAL_FAILURE(run.CloseSolvedInto("C6L6V2"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo(kHall));
}

void PlayLanding(StoryRun& run)
{
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2L1V1"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2L5V1"));
    ASSERT_NO_FATAL_FAILURE(WatchMovie(run));
    ASSERT_NO_FATAL_FAILURE(SkipThrough(run, "AnnaBox", "C2AnnaBoxOpen"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2L5V2"));
    ASSERT_NO_FATAL_FAILURE(run.TravelTo("C2L1V1"));

    ASSERT_NO_FATAL_FAILURE(SkipThrough(run, "RingPuzzle", "C2L1V2"));
    // The way down's movie plays, and its end ends the chapter.
    auto* downstairs = dynamic_cast<LevelAdventure*>(run.Current());
    ASSERT_NE(downstairs, nullptr);
    ASSERT_TRUE(downstairs->IsMoviePlayed());
}

}  // namespace

void PlayLodgeUpper(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), kHall);
    ASSERT_NO_FATAL_FAILURE(PlayValveRoom(run));
    ASSERT_NO_FATAL_FAILURE(PlayTelescopeAndSafe(run));
    ASSERT_NO_FATAL_FAILURE(PlayLanding(run));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("LodgeGround"));
}

}  // namespace story
