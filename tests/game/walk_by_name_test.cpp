// The harness walks the sample story by the names its tables give; a name the table of the
// level shown has not fails the test, says where the walk stood, and clicks nothing.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/game/chapter_play_fixture.h"

namespace {

class WalkByNameTest : public chapter_play::ChapterPlayFixture {
protected:
    WalkByNameTest() : ChapterPlayFixture("Garden") {}
};

TEST_F(WalkByNameTest, ANameTheLevelsTableHasNotFailsAndLeavesThePlayerWhereTheyStand)
{
    ASSERT_NO_FATAL_FAILURE(StartChapter("C1L1V1"));
    struct Miss {
        std::function<bool()> walk;
        const char* says;
    };
    const std::vector<Miss> misses = {
        // A level of the chapter that no way of the gate leads to.
        {[&] { return harness->TravelTo("C1L6V2"); }, "no link from Garden/C1L1V1 to C1L6V2"},
        {[&] { return harness->TravelByLinkTo("C1L4V1", "C1L6V4"); },
         "no link from Garden/C1L1V1 to C1L4V1"},
        // The nails lie by the telephone; nothing here takes the hammer.
        {[&] { return harness->PickUpItem("Nails"); }, "lays no Nails in Garden/C1L1V1"},
        {[&] { return harness->DropOnItemSpot("Hammer"); }, "no spot for Hammer in Garden/C1L1V1"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.says);
        bool walked = true;
        EXPECT_NONFATAL_FAILURE(walked = miss.walk(), miss.says);
        EXPECT_FALSE(walked);
        harness->StepFrames(20);
        EXPECT_STREQ(Current()->name, "C1L1V1");
        EXPECT_FALSE(chapter->IsFading());
    }
    // The gate's own way on is there.
    EXPECT_TRUE(harness->TravelTo("C1L2V1"));
}

}  // namespace
