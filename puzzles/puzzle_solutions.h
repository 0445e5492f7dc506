// The answers of the puzzles, in one place: the games check against them, the tests play them
// and the sample-data builder draws the pictures that show them.
#pragma once

#include <array>
#include <cstdint>

namespace puzzle_solutions {

// ---- AnnaBox ----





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





// ---- Telescope ----





}  // namespace puzzle_solutions
