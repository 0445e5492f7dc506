// The box game's moves as a player makes them on the sample Cellar: a box clicked to bring it
// close, and lettered keys carried from the row into its keyholes.
#pragma once

#include <array>
#include <cctype>
#include <cstddef>

#include <gtest/gtest.h>

#include "scenes/box/level_box_and_keys.h"
#include "tests/harness/game_harness.h"

namespace box_moves {

struct SampleBox {
    const char* name;
    int index;
    // The middle of its picture in the scene.
    float x;
    float y;
};

// The six boxes as the sample Cellar lays them out.
constexpr std::array<SampleBox, 6> kSampleBoxes{{
    {"Gold", 1, 400, 310},
    {"Amen", 0, 145, 310},
    {"King", 2, 655, 310},
    {"Mage", 3, 145, 470},
    {"Salt", 4, 400, 470},
    {"Seal", 5, 655, 470},
}};

// The pointer glides to (x, y) over a few frames, as a hand moves it.
inline void GlideTo(GameHarness& harness, float fromX, float fromY, float x, float y)
{
    for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8.0f;
        harness.MovePointerToLogical(fromX + (x - fromX) * t, fromY + (y - fromY) * t);
        harness.Step();
    }
}

// The box clicked, flown close and open for its keys.
inline void ChooseBox(GameHarness& harness, LevelBoxAndKeys& boxes, const SampleBox& box)
{
    SCOPED_TRACE(box.name);
    harness.ClickAt(box.x, box.y);
    ASSERT_TRUE(boxes.IsBoxFlying());
    ASSERT_TRUE(harness.StepUntil([&] { return boxes.IsBoxOpen(); }, 150));
    EXPECT_STREQ(boxes.GetCurrentBox(), box.name);
}

// Clicks the key of that letter in the row, carries it to (x, y) and clicks there.
inline void CarryKey(GameHarness& harness, LevelBoxAndKeys& boxes, char letter, float x, float y)
{
    int slot = 0;
    while (LevelBoxAndKeys::kKeyLetters[static_cast<size_t>(slot)] != letter) {
        ++slot;
    }
    const float keyX = 40.0f + 50.0f * static_cast<float>(slot) + 75.0f;
    harness.ClickAt(keyX, 480);
    ASSERT_EQ(boxes.GetHeldSlot(), slot) << letter;
    GlideTo(harness, keyX, 480, x, y);
    harness.ClickAt(x, y);
}

// The key of the name's letter at that place carried into its keyhole.
inline void InsertLetter(GameHarness& harness, LevelBoxAndKeys& boxes, const SampleBox& box,
                         int keyhole)
{
    const LevelBoxAndKeys::Keyhole& hole = LevelBoxAndKeys::kKeyholes[static_cast<size_t>(keyhole)];
    const char letter =
        static_cast<char>(std::toupper(static_cast<unsigned char>(box.name[keyhole])));
    CarryKey(harness, boxes, letter, static_cast<float>(hole.dropX),
             static_cast<float>(hole.dropY));
}

// The box's name spelled into its keyholes from the given one on: the box opens.
inline void SpellFrom(GameHarness& harness, LevelBoxAndKeys& boxes, const SampleBox& box,
                      int firstKeyhole)
{
    for (int i = firstKeyhole; i < LevelBoxAndKeys::kKeyholeCount; ++i) {
        ASSERT_NO_FATAL_FAILURE(InsertLetter(harness, boxes, box, i));
    }
    ASSERT_TRUE(boxes.IsBoxOpened());
}

}  // namespace box_moves
