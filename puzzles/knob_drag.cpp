/*
 * Turns pointer movement into knob angles: a press looks up a knob and makes it active, then one
 * Step per frame compares the pointer with previousX. The angles add up without limit or wrapping.
 */
#include "puzzles/knob_drag.h"

int32_t KnobDrag::FindKnob(int32_t x, int32_t y) const
{
    int32_t found = -1;
    for (int32_t knob = 0; knob < kKnobs; ++knob) {
        const KnobBox& box = boxes[knob];
        if (box.left < x && x < box.right && box.top < y && y < box.bottom) {
            found = knob;
        }
    }
    return found;
}

void KnobDrag::SetActiveKnob(int32_t knob)
{
    if (knob >= -1 && knob < kKnobs) {
        activeKnob = knob;
    }
}

int32_t KnobDrag::Step(int32_t pointerX, int32_t pointerY)
{
    if (activeKnob < 0) {
        return 0;
    }
    const int32_t dx = pointerX - previousX;
    int32_t direction = 0;
    if (dx != 0 && static_cast<float>(pointerY) != boxes[activeKnob].middleRow) {
        direction = dx > 0 ? 1 : -1;
    }
    if (direction != 0) {
        angles[activeKnob] += static_cast<float>(direction) * kTurnStep;
    }
    // Kept even when the knob did not turn, so travel along the middle row is not made up later.
    previousX = pointerX;
    return direction;
}

float KnobDrag::GetAngle(int32_t knob) const
{
    if (knob < 0 || knob >= kKnobs) {
        return 0.0f;
    }
    return angles[knob];
}
