/*
 * Moves the four needles by adding the amounts of a table row picked by knob and direction, then
 * holds each angle within the limit. The angles are the only state and carry over between turns,
 * so the order of turns matters once a needle reaches its limit.
 */
#include "puzzles/knobs_gauges.h"

#include <algorithm>

#include "puzzles/puzzle_solutions.h"

namespace {

struct NeedleMove {
    int32_t needle = 0;
    float amount = 0.0f;
};

struct Coupling {
    std::array<NeedleMove, 2> up{};
    std::array<NeedleMove, 2> down{};
};

// Some knobs move a needle further one way than back, so the needles drift apart as they are
// set and each setting disturbs the others.
constexpr std::array<Coupling, KnobDrag::kKnobs> kCoupling{{
    {{{{0, 0.05f}, {2, -0.01f}}}, {{{0, -0.05f}, {2, 0.01f}}}},
    {{{{1, 0.05f}, {0, 0.02f}}}, {{{1, -0.05f}, {0, -0.04f}}}},
    {{{{3, 0.07f}, {1, 0.03f}}}, {{{3, -0.03f}, {1, -0.07f}}}},
    {{{{2, 0.06f}, {3, -0.03f}}}, {{{2, -0.06f}, {3, 0.03f}}}},
}};

}  // namespace

void KnobsGauges::Turn(int32_t knob, int32_t direction)
{
    if (knob < 0 || knob >= KnobDrag::kKnobs || (direction != 1 && direction != -1)) {
        return;
    }
    const Coupling& coupling = kCoupling[knob];
    // Knob 2 turned up and then down leaves needle 3 higher by 0.07 - 0.03 = 0.04 and needle 1
    // lower by 0.04, limits aside.
    for (const NeedleMove& move : direction > 0 ? coupling.up : coupling.down) {
        needleAngles[move.needle] += move.amount;
    }
    // Overshoot is dropped, so a turn back moves the needle at once.
    for (float& angle : needleAngles) {
        angle = std::clamp(angle, -kNeedleLimit, kNeedleLimit);
    }
}

bool KnobsGauges::AllInside(float low, float high) const
{
    return std::all_of(needleAngles.begin(), needleAngles.end(),
                       [low, high](float angle) { return low < angle && angle < high; });
}

float KnobsGauges::GetNeedleAngle(int32_t needle) const
{
    if (needle < 0 || needle >= kNeedles) {
        return 0.0f;
    }
    return needleAngles[needle];
}
