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
// The wall panel's six pairs of cells (cell = row x 4 + column, 3 rows of 4). Both cells of a
// pair show the same saint's sign; the names below label the face tiles.
struct ChurchPair {
    int32_t first = 0;
    int32_t second = 0;
    const char* sign = "";
};
inline constexpr std::array<ChurchPair, 6> kChurchPairs{{
    {0, 6, "DOVE"},
    {1, 8, "KEY"},
    {2, 11, "BELL"},
    {3, 5, "LAMB"},
    {4, 10, "CROSS"},
    {7, 9, "STAR"},
}};





// ---- Cryptogram ----
// The five words the rows must spell, in the order the letter picture shows them. No column
// repeats a letter, so only the one layout spells them and the shortest solution is exact.
constexpr std::array<const char*, 5> kCryptogramWords{"captain", "anchors", "tempest",
                                                      "drifter", "bowline"};


// ---- FlashingLights ----
// The button expected in each of the five slots (button = 3 x row + column, 4 rows of 3).
// The buttons are numbered 1 to 12 on the panel, so the note by the door reads each index + 1.
inline constexpr std::array<int32_t, 5> kLightSequence{4, 9, 2, 7, 0};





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
// The number written on the torn note beside the telephone.
inline constexpr std::array<int32_t, 5> kPhoneDigits{3, 8, 1, 0, 6};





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
inline constexpr const char* kTelescopeNumber = kSafeCombination;





}  // namespace puzzle_solutions
