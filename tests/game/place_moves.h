// A place scene's moves as a player makes them: an object picked from the bar at the top and
// dropped near its place in the picture.
#pragma once

#include <gtest/gtest.h>

#include "scenes/place/level_place.h"
#include "tests/harness/game_harness.h"

namespace place_moves {

// Picks the slot's object from the bar and drops it with its picture's corner (dx, dy) from its
// place: the picture hangs 128 pixels above and left of the pointer.
inline void Carry(GameHarness& harness, LevelPlace& scene, int slot, float dx, float dy)
{
    ASSERT_NE(scene.GetSlot(slot), nullptr);
    const LevelObject* home = scene.GetSlot(slot)->home;
    harness.ClickAt(LevelPlace::SlotX(slot) + 37.0f, 47.0f);
    ASSERT_EQ(scene.GetHeldSlot(), scene.GetSlot(slot));
    const float x = home->x + 128.0f + dx;
    const float y = home->y + 128.0f + dy;
    harness.MovePointerToLogical(x, y);
    harness.StepFrames(10);
    harness.ClickAt(x, y);
}

// The slot's object dropped right on its place: it stays there and the slot empties.
inline void PutBack(GameHarness& harness, LevelPlace& scene, int slot)
{
    SCOPED_TRACE(slot);
    ASSERT_NO_FATAL_FAILURE(Carry(harness, scene, slot, 0.0f, 0.0f));
    ASSERT_EQ(scene.GetSlot(slot), nullptr);
    ASSERT_EQ(scene.GetHeldSlot(), nullptr);
}

}  // namespace place_moves
