// The answers of the puzzles, in one place: the games check against them, the tests play them
// and the sample-data builder draws the pictures that show them.
#pragma once

#include <array>
#include <cstdint>

namespace puzzle_solutions {

// ---- AnnaBox ----





// ---- BlockSlider ----





// ---- CaptainSafe ----





// ---- ChurchPuzzle ----





// ---- Cryptogram ----





// ---- FlashingLights ----





// ---- Knobs ----

// A needle sweeps from -2.25 to 2.25 radians (0 straight up, clockwise positive); the gauges
// print that sweep as 0 to 10 bar.
constexpr float kKnobsNeedleLimit = 2.25f;
constexpr int32_t kKnobsGaugeBars = 10;
// The card's pressure for every gauge: between 6 and 7 bar, the green band of the dials.
constexpr int32_t kKnobsLowBar = 6;
constexpr int32_t kKnobsHighBar = 7;
// The same window in needle radians; a needle counts only strictly inside it.
constexpr float kKnobsWindowLow =
    -kKnobsNeedleLimit + 2.0f * kKnobsNeedleLimit * kKnobsLowBar / kKnobsGaugeBars;
constexpr float kKnobsWindowHigh =
    -kKnobsNeedleLimit + 2.0f * kKnobsNeedleLimit * kKnobsHighBar / kKnobsGaugeBars;





// ---- LowerLoungeDoor ----





// ---- Phone_Puzzle ----





// ---- RingPuzzle ----





// ---- Telescope ----

// Each lens carries every other stripe of the number: it reads only with the two lenses laid
// exactly over each other (left edge of lens 0 minus that of lens 1), each turned so that its
// arrow points up.
constexpr int32_t kTelescopeSolvedOffset = 0;
// The offset may miss by this many pixels either way, these included.
constexpr int32_t kTelescopeOffsetHalfWidth = 12;
// Each lens angle must lie above its own bound and their sum strictly inside the window.
constexpr float kTelescopeLowestAngle0 = 1.0f;
constexpr float kTelescopeLowestAngle1 = 1.8f;
constexpr float kTelescopeSumLow = 3.0f;
constexpr float kTelescopeSumHigh = 3.4f;
// Where a solved telescope snaps to: both lenses in the middle of the view, the number upright.
constexpr int32_t kTelescopeSnapLeft0 = 472;
constexpr int32_t kTelescopeSnapLeft1 = 472;
constexpr float kTelescopeSnapAngle0 = 1.2f;
constexpr float kTelescopeSnapAngle1 = 2.0f;
// What the lenses read once snapped, in two rows of four: the number of the captain's safe.
inline constexpr char kTelescopeNumber[] = "61824973";





}  // namespace puzzle_solutions
