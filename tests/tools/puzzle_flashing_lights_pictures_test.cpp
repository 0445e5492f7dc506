#include <gtest/gtest.h>

#include "tests/tools/timed_pictures.h"

namespace {

class FlashingLightsPictures : public timed_pictures::TimedPictures {
protected:
    void SetUp() override { Build(sample_data::BuildFlashingLightsPictures); }
};

// The buttons share one ring picture, so their numbers come from the door behind: the ring's
// middle is open, the door is drawn there, and the lamps sit where the game cuts them.
TEST_F(FlashingLightsPictures, TheRingsAreOpenOverTheDoorsNumbersAndTheLampsAreDrawn)
{
    const platform::Image elements = Picture("data/gfx/puzzles/Flashing_Lights/elements.png");
    const platform::Image door = Picture("data/gfx/puzzles/Flashing_Lights/bg.png");
    ASSERT_EQ(elements.width, 480);
    ASSERT_EQ(elements.height, 140);
    // Unlit ring u 0 to 0.166 and lit u 0.166 to 0.332 of v 0 to 0.62; lamps below.
    EXPECT_EQ(Alpha(elements, 40, 43), 0u);
    EXPECT_GT(Alpha(elements, 40, 10), 0u);
    EXPECT_LT(Alpha(elements, 120, 43), 255u);
    EXPECT_GT(Alpha(elements, 120, 10), 0u);
    EXPECT_EQ(Alpha(elements, 24, 113), 255u) << "green";
    EXPECT_EQ(Alpha(elements, 120, 113), 255u) << "red";
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(InkNear(door, 340 + 135 * (i % 3), 124 + 110 * (i / 3), 10, 200, true)) << i;
    }
    for (const char* file :
         {"data/gfx/puzzles/Flashing_Lights/lever_handle.png", "data/gfx/Anim/Lever_anim_stuck.png",
          "data/gfx/Anim/Lever_anim_top.png", "data/gfx/Anim/handle_turn.png",
          "data/gfx/Anim/Button_press.png", "data/sfx/Cellar/ButtonPress.ogg",
          "data/sfx/Cellar/EngineDoorOpening.ogg"}) {
        EXPECT_TRUE(Exists(file)) << file;
    }
}

}  // namespace
