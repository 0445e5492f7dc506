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
// the strip picture holds each band drawn that far to the left of its place. None is right of
// 0: a strip of 800 standing further right would reach past the game's 800 x 600 frame into the
// screen's margin once the picture is whole.
constexpr std::array<int32_t, 7> kBlockSliderTargetX{-120, -80, -200, -160, -40, -220, -160};
// The scepter is whole when the strips stand, in all, less than this many pixels off.
constexpr int32_t kBlockSliderSolvedBelow = 20;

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
// A plate of the door lock as it is laid: its kind (1 to 5) and its corner less (235, 60).
struct DoorPlateStart {
    int32_t kind = 0;
    int32_t a = 0;
    int32_t b = 0;
};

// The thirteen plates in the order they are added, which is the order a press and the
// collision test find them in.
constexpr std::array<DoorPlateStart, 13> kDoorPlateStart{{{1, 138, 41},
                                                          {2, 285, 301},
                                                          {3, 286, 249},
                                                          {4, 230, 249},
                                                          {4, 488, 253},
                                                          {2, 27, 42},
                                                          {3, 285, 503},
                                                          {3, 29, 499},
                                                          {2, 27, 245},
                                                          {3, 337, 93},
                                                          {5, 238, 145},
                                                          {4, 84, 43},
                                                          {5, 137, 197}}};

// One slide of the way to the keyhole: the plate (its index in the list) is pressed at
// (pressX, pressY) and dragged until its corner stands at (toX, toY); each slide runs along
// one axis up to the first plate or frame edge in its way.
struct DoorSlide {
    int32_t plate = 0;
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// Eleven slides uncover the keyhole; the release after the last one solves the lock and no
// earlier release does.
constexpr std::array<DoorSlide, 11> kDoorSlides{{{4, 723, 313, 723, 256, 748, 463},
                                                 {11, 319, 103, 319, 258, 344, 253},
                                                 {12, 372, 257, 422, 257, 522, 282},
                                                 {11, 319, 258, 371, 258, 344, 408},
                                                 {5, 262, 102, 320, 102, 287, 202},
                                                 {5, 320, 102, 320, 358, 345, 202},
                                                 {9, 572, 153, 260, 153, 672, 178},
                                                 {10, 473, 205, 473, 152, 623, 230},
                                                 {12, 422, 257, 422, 204, 572, 282},
                                                 {3, 465, 309, 465, 255, 490, 459},
                                                 {3, 465, 255, 422, 255, 490, 405}}};

// ---- Phone_Puzzle ----
// The number written on the torn note beside the telephone.
inline constexpr std::array<int32_t, 5> kPhoneDigits{3, 8, 1, 0, 6};

// ---- RingPuzzle ----
// Where each ring's left edge must stand, top ring first. Each ring's picture carries its mark
// at kRingMarkScreenX - target, so the marks stand on one line at kRingMarkScreenX, drawn on
// the frame, when the lock opens.
constexpr std::array<int32_t, 5> kRingTargetX{-220, 140, -60, 300, -180};
constexpr int32_t kRingMarkScreenX = 760;
// Letting go below this total distance from the marks opens the lock.
constexpr int32_t kRingOpenDistance = 20;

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
