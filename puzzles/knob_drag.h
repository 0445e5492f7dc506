// The sideways drag that turns the knobs of the gauge and telescope puzzles: a press picks a
// knob by its box, and every frame in which the pointer has moved sideways turns the knob one
// fixed step, however far the pointer went and however long the frame was.
#pragma once

#include <array>
#include <cstdint>

// Where a knob takes a press (every bound strict) and the row on which it does not turn.
struct KnobBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // A half row is never met by the pointer, so such a knob always turns.
    float middleRow = 0.0f;
};

class KnobDrag {
public:
    static constexpr int32_t kKnobs = 4;
    static constexpr float kTurnStep = 0.02f;
    using Boxes = std::array<KnobBox, kKnobs>;

    explicit KnobDrag(const Boxes& boxes) : boxes(boxes) {}

    // The last knob whose box holds the point, or -1 for none.
    int32_t FindKnob(int32_t x, int32_t y) const;

    // -1 lets go; any other value outside 0..3 changes nothing. The pointer's x is not taken
    // here: the first frame of a drag compares with where the last drag ended.
    void SetActiveKnob(int32_t knob);
    int32_t GetActiveKnob() const { return activeKnob; }

    // One frame of the drag: +1 when the pointer lies right of where the last drag frame left
    // it, -1 left of it, 0 when it is level with it or on the knob's middle row. The active
    // knob turns one step that way and the pointer's x is kept for the next frame. Nothing at
    // all, 0, while no knob is active.
    int32_t Step(int32_t pointerX, int32_t pointerY);

    float GetAngle(int32_t knob) const;
    int32_t GetPreviousX() const { return previousX; }

private:
    Boxes boxes{};
    int32_t activeKnob = -1;
    int32_t previousX = 0;
    std::array<float, kKnobs> angles{};
};
