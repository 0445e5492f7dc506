// The answers of the puzzles, in one place: the games check against them, the tests play them
// and the sample-data builder draws the pictures that show them.
#pragma once

#include <array>
#include <cstdint>

namespace puzzle_solutions {

// ---- AnnaBox ----





// ---- BlockSlider ----





// ---- CaptainSafe ----
// The eight digits that open the captain's safe, in the order they are typed before enter.
// The telescope's lenses show them once both are in focus.
inline constexpr char kSafeCombination[] = "61824973";





// ---- ChurchPuzzle ----





// ---- Cryptogram ----





// ---- FlashingLights ----





// ---- Knobs ----





// ---- LowerLoungeDoor ----





// ---- Phone_Puzzle ----





// ---- RingPuzzle ----





// ---- Telescope ----





}  // namespace puzzle_solutions
