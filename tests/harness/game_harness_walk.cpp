// The harness's walks by name: each click lands in the middle of the rectangle the sample
// story's table gives, so a test reads the same when a box of the table moves. Kept apart
// from the harness so that builds without the sample builder can use the harness.
#include <string>

#include <gtest/gtest.h>

#include "tests/harness/game_harness.h"
#include "tests/harness/story_table_points.h"

bool GameHarness::ClickLinkTo(const char* target)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!SampleLinkCentre(CurrentChapterName(), CurrentLevelName(), target, &x, &y)) {
        ADD_FAILURE() << "the story table has no link from " << CurrentChapterName() << "/"
                      << CurrentLevelName() << " to " << target;
        return false;
    }
    ClickAt(x, y);
    return true;
}

bool GameHarness::TravelTo(const char* level, int maxFrames)
{
    return TravelByLinkTo(level, level, maxFrames);
}

bool GameHarness::TravelByLinkTo(const char* tableTarget, const char* level, int maxFrames)
{
    const std::string from = CurrentLevelName();
    if (!GetGame() || !ClickLinkTo(tableTarget)) {
        return false;
    }
    if (!WaitForLevelShown(level, maxFrames)) {
        ADD_FAILURE() << "the link from " << from << " to " << tableTarget << " did not lead to "
                      << level << " (now at " << CurrentLevelName() << ")";
        return false;
    }
    return true;
}

bool GameHarness::PickUpItem(const char* itemId)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!SamplePlacementCentre(CurrentChapterName(), CurrentLevelName(), itemId, &x, &y)) {
        ADD_FAILURE() << "the story table lays no " << itemId << " in " << CurrentChapterName()
                      << "/" << CurrentLevelName();
        return false;
    }
    ClickAt(x, y);
    return true;
}

bool GameHarness::DropOnItemSpot(const char* itemId)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!SampleItemSpotCentre(CurrentChapterName(), CurrentLevelName(), itemId, &x, &y)) {
        ADD_FAILURE() << "the story table has no spot for " << itemId << " in "
                      << CurrentChapterName() << "/" << CurrentLevelName();
        return false;
    }
    return DropFromBar(itemId, x, y);
}
