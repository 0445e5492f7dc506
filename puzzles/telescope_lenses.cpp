/*
 * Holds the place and angle of both lenses and changes them one step at a time. Turn applies a
 * knob's step, IsSolved compares the lenses with the limits in puzzle_solutions, and Snap replaces
 * near values with exact ones.
 */
#include "puzzles/telescope_lenses.h"

#include "puzzles/puzzle_solutions.h"

namespace {

constexpr TelescopeLenses::Rect kNoRect{};

}  // namespace

void TelescopeLenses::Turn(int32_t knob, int32_t direction)
{
    if (knob < 0 || knob >= KnobDrag::kKnobs || (direction != 1 && direction != -1)) {
        return;
    }
    // Knobs 0 and 1 index their lens directly; moving both edges alike keeps its width.
    if (knob < 2) {
        Rect& lens = lensRects[knob];
        lens.left += direction * kSlideStep;
        lens.right += direction * kSlideStep;
        return;
    }
    float& angle = lensAngles[knob - 2];
    angle += static_cast<float>(direction) * kTurnStep;
    // One correction is enough, as a step is far smaller than a turn: 0 turned down gives -0.04,
    // then 6.24.
    if (angle < 0.0f) {
        angle += kFullTurn;
    } else if (angle > kFullTurn) {
        angle -= kFullTurn;
    }
}

bool TelescopeLenses::IsSolved() const
{
    using namespace puzzle_solutions;
    // Only the difference counts, so the pair may lie anywhere; at the start it is 100 - 500 =
    // -400.
    const int32_t offset = lensRects[0].left - lensRects[1].left;
    const int32_t miss = offset - kTelescopeSolvedOffset;
    const float sum = lensAngles[0] + lensAngles[1];
    return miss >= -kTelescopeOffsetHalfWidth && miss <= kTelescopeOffsetHalfWidth &&
           lensAngles[0] > kTelescopeLowestAngle0 && lensAngles[1] > kTelescopeLowestAngle1 &&
           kTelescopeSumLow < sum && sum < kTelescopeSumHigh;
}

void TelescopeLenses::Snap()
{
    using namespace puzzle_solutions;
    lensRects[0].left = kTelescopeSnapLeft0;
    lensRects[1].left = kTelescopeSnapLeft1;
    for (Rect& lens : lensRects) {
        lens.right = lens.left + kLensWidth;
    }
    lensAngles[0] = kTelescopeSnapAngle0;
    lensAngles[1] = kTelescopeSnapAngle1;
}

const TelescopeLenses::Rect& TelescopeLenses::GetLensRect(int32_t lens) const
{
    if (lens < 0 || lens >= kLenses) {
        return kNoRect;
    }
    return lensRects[lens];
}

float TelescopeLenses::GetLensAngle(int32_t lens) const
{
    if (lens < 0 || lens >= kLenses) {
        return 0.0f;
    }
    return lensAngles[lens];
}
