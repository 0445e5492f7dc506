// A match scene's moves as a player makes them: an object clicked to pick it up, carried and
// clicked down on a place that takes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "scenes/match/level_match.h"
#include "tests/harness/game_harness.h"

namespace match_moves {

// The middle of an object's or a place's square: where its picture is drawn.
inline float MiddleX(const LevelObject& o) { return o.x + o.width / 2.0f; }
inline float MiddleY(const LevelObject& o) { return o.y + o.height / 2.0f; }

// Picks the object up and sets it down on the first free place that takes it.
inline void Carry(GameHarness& harness, LevelMatch& scene, size_t object)
{
    const LevelObject& o = scene.GetObjects()[object];
    SCOPED_TRACE(o.internalName);
    const LevelObject* place = nullptr;
    for (const LevelObject& t : scene.GetTargets()) {
        if (!place && t.active && std::string(t.displayName) == o.internalName) {
            place = &t;
        }
    }
    ASSERT_NE(place, nullptr);
    const int32_t matched = scene.GetMatchedCount();
    harness.ClickAt(MiddleX(o), MiddleY(o));
    ASSERT_EQ(scene.GetHeldIndex(), static_cast<int32_t>(object));
    harness.ClickAt(MiddleX(*place), MiddleY(*place));
    EXPECT_EQ(scene.GetMatchedCount(), matched + 1);
    EXPECT_EQ(place->active, 0);
}

}  // namespace match_moves
