// The valve board of the cellar's pressure puzzle: where its four knobs and four gauge needles
// lie, and how turning a knob moves the needles, most knobs two at once by unequal amounts.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/knob_drag.h"
#include "puzzles/puzzle_solutions.h"
#include "puzzles/texture_rect.h"

class KnobsGauges {
public:
    static constexpr int32_t kNeedles = 4;
    static constexpr float kNeedleLimit = puzzle_solutions::kKnobsNeedleLimit;

    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    // Knobs 0 and 1 show the large knob of the sheet, 2 and 3 the small one.
    using TextureRect = ::TextureRect;
    static constexpr TextureRect kLargeKnob{0.0f, 0.59f, 0.49f, 1.0f};
    static constexpr TextureRect kSmallKnob{0.67f, 0.73f, 1.0f, 1.0f};
    static constexpr const TextureRect& KnobTexture(int32_t knob)
    {
        return knob < 2 ? kLargeKnob : kSmallKnob;
    }

    // A knob's picture, which is also where it takes a press; its middle row is its top plus
    // half its height, the half truncated.
    static constexpr KnobDrag::Boxes kKnobBoxes{{
        {385, 215, 632, 455, 335.0f},
        {-10, 305, 237, 545, 425.0f},
        {144, 531, 309, 691, 611.0f},
        {208, 278, 373, 438, 358.0f},
    }};

    // The gauges stand one under the other on the right; each needle turns about its centre.
    static constexpr Rect NeedleRect(int32_t needle)
    {
        return {700, 75 + 180 * needle, 789, 165 + 180 * needle};
    }

    // One frame of a knob turned up (+1) or down (-1): the needles it drives move, then every
    // needle is held inside its sweep. Any other direction or knob changes nothing.
    void Turn(int32_t knob, int32_t direction);

    // Every needle strictly between the two bounds.
    bool AllInside(float low, float high) const;

    float GetNeedleAngle(int32_t needle) const;

private:
    std::array<float, kNeedles> needleAngles{-kNeedleLimit, -kNeedleLimit, -kNeedleLimit,
                                             -kNeedleLimit};
};
