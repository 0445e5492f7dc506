#include <gtest/gtest.h>

#include "tests/tools/timed_pictures.h"

namespace {

class PhonePictures : public timed_pictures::TimedPictures {
protected:
    void SetUp() override { Build(sample_data::BuildPhonePuzzlePictures); }
};

// At rest each finger hole is cut through the dial onto the plate's digit under it, and the
// lamps and the stop are drawn where the game cuts them from the sheet.
TEST_F(PhonePictures, TheDialsHolesShowThePlatesDigitsAndTheLampsSitWhereTheyAreCut)
{
    const platform::Image items = Picture("data/gfx/puzzles/Phone_puzzle/items.png");
    const platform::Image plate = Picture("data/gfx/puzzles/Phone_puzzle/bg.png");
    ASSERT_EQ(items.width, 1024);
    ASSERT_EQ(items.height, 768);
    ASSERT_EQ(plate.width, 1024);
    // The middles of the finger holes on the screen; the dial's sheet starts at (381, 163).
    const int holes[10][2] = {{549, 381}, {608, 277}, {586, 231}, {543, 202}, {497, 202},
                              {454, 226}, {432, 270}, {432, 320}, {454, 361}, {499, 381}};
    for (const auto& hole : holes) {
        EXPECT_EQ(Alpha(items, hole[0] - 381, hole[1] - 163), 0u) << hole[0] << "," << hole[1];
        EXPECT_TRUE(InkNear(plate, hole[0], hole[1], 8, 60, false)) << hole[0] << "," << hole[1];
    }
    EXPECT_GT(Alpha(items, 135, 20), 0u) << "the dial's rim";
    EXPECT_GT(Alpha(items, 1003, 17), 0u) << "the finger stop";
    EXPECT_GT(Alpha(items, 291, 16), 0u) << "the green lamp";
    EXPECT_GT(Alpha(items, 337, 16), 0u) << "the red lamp";
    for (const char* sound : {"data/sfx/Garden/Dial.ogg", "data/sfx/Garden/Stop1.ogg",
                              "data/sfx/Garden/Stop2.ogg"}) {
        EXPECT_TRUE(Exists(sound)) << sound;
    }
}

}  // namespace
