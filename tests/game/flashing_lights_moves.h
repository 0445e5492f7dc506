// The engine-room door's panel played as a player presses it: its five buttons in the order
// the note by the door gives.
#pragma once

#include <cstdint>

#include "puzzles/puzzle_solutions.h"
#include "tests/harness/game_harness.h"

namespace flashing_lights_moves {

// The middle of a button of the panel's four rows of three.
inline float ButtonX(int32_t button) { return static_cast<float>(339 + 135 * (button % 3)); }
inline float ButtonY(int32_t button) { return static_cast<float>(123 + 110 * (button / 3)); }

inline void PressTheSequence(GameHarness& harness)
{
    for (int32_t button : puzzle_solutions::kLightSequence) {
        harness.ClickAt(ButtonX(button), ButtonY(button));
    }
}

}  // namespace flashing_lights_moves
