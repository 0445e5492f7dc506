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





// ---- RingPuzzle ----





// ---- Telescope ----





}  // namespace puzzle_solutions
