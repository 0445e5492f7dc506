// The answers of the puzzles, in one place: the games check against them, the tests play them
// and the sample-data builder draws the pictures that show them.
#pragma once

#include <array>
#include <cstdint>

namespace puzzle_solutions {

// ---- AnnaBox ----
// The box opens when its picture is whole; a tile never leaves its column, so each tile of the
// sample picture carries its home row. One shortest way from the start layout, as presses
// (row, column): each exchanges that row with the one below.
struct AnnaBoxPress {
    int32_t row = 0;
    int32_t column = 0;
};
constexpr std::array<AnnaBoxPress, 24> kAnnaBoxShortestPresses{{
    {0, 0}, {1, 0}, {0, 0}, {1, 1}, {3, 1}, {0, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 3}, {0, 4},
    {2, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {1, 5}, {2, 5}, {3, 5}, {0, 5}, {1, 5}, {2, 5}, {0, 5}}};





// ---- BlockSlider ----
// Where each strip's left edge stands, top strip first, when the scepter's picture is whole;
// the strip picture holds each band drawn that far to the left of its place.
constexpr std::array<int32_t, 7> kBlockSliderTargetX{-120, 80, -200, 160, -40, 220, -160};


// ---- CaptainSafe ----
// The eight digits that open the captain's safe, in the order they are typed before enter.
// The telescope's lenses show them once both are in focus.
inline constexpr char kSafeCombination[] = "61824973";





// ---- ChurchPuzzle ----





// ---- Cryptogram ----
// The five words the rows must spell, in the order the letter picture shows them. No column
// repeats a letter, so only the one layout spells them and the shortest solution is exact.
constexpr std::array<const char*, 5> kCryptogramWords{"captain", "anchors", "tempest",
                                                      "drifter", "bowline"};


// ---- FlashingLights ----





// ---- Knobs ----





// ---- LowerLoungeDoor ----





// ---- Phone_Puzzle ----





// ---- RingPuzzle ----
// Where each ring's left edge must stand, top ring first. Each ring's picture carries its mark
// at kRingMarkScreenX - target, so the marks stand on one line at kRingMarkScreenX, drawn on
// the frame, when the lock opens.
constexpr std::array<int32_t, 5> kRingTargetX{-220, 140, -60, 300, -180};
constexpr int32_t kRingMarkScreenX = 760;





// ---- Telescope ----





}  // namespace puzzle_solutions
