// The two lenses of the control room's telescope and the four knobs that slide and turn them:
// where they lie, what one frame of a knob's turn does to them, and when they read as solved.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/knob_drag.h"
#include "puzzles/texture_rect.h"

class TelescopeLenses {
public:
    static constexpr int32_t kLenses = 2;
    static constexpr int32_t kLensWidth = 392;
    static constexpr int32_t kSlideStep = 4;
    static constexpr float kTurnStep = 0.04f;
    static constexpr float kFullTurn = 6.28f;

    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };
    using TextureRect = ::TextureRect;

    static constexpr std::array<Rect, kLenses> kLensStart{{
        {100, 100, 492, 492},
        {500, 108, 892, 500},
    }};
    static constexpr std::array<TextureRect, kLenses> kLensTexture{{
        {0.057f, 0.072f, 0.439f, 0.582f},
        {0.536f, 0.083f, 0.919f, 0.592f},
    }};

    // Knobs 0 and 1 slide the lenses, 2 and 3 turn them.
    static constexpr std::array<Rect, KnobDrag::kKnobs> kKnobRects{{
        {120, 200, 233, 316},
        {120, 350, 233, 466},
        {30, 500, 161, 633},
        {165, 500, 296, 633},
    }};
    static constexpr TextureRect kSlideKnob{0.383f, 0.791f, 0.494f, 0.941f};
    static constexpr TextureRect kTurnKnob{0.618f, 0.768f, 0.745f, 0.941f};
    static constexpr const TextureRect& KnobTexture(int32_t knob)
    {
        return knob < 2 ? kSlideKnob : kTurnKnob;
    }
    // Knob 3 takes a press only down to 17 pixels above the foot of its picture. The middle
    // rows are those of the pictures; the half rows of knobs 2 and 3 never stop them.
    static constexpr KnobDrag::Boxes kKnobBoxes{{
        {120, 200, 233, 316, 258.0f},
        {120, 350, 233, 466, 408.0f},
        {30, 500, 161, 633, 566.5f},
        {165, 500, 296, 616, 566.5f},
    }};

    // One frame of a knob turned up (+1) or down (-1). The lenses may be slid off the screen;
    // their angles stay within one turn.
    void Turn(int32_t knob, int32_t direction);

    // The lenses lie close enough over each other and are turned near enough upright.
    bool IsSolved() const;
    // Both lenses to their exact solved place and angle, each as wide as before.
    void Snap();

    const Rect& GetLensRect(int32_t lens) const;
    float GetLensAngle(int32_t lens) const;

private:
    std::array<Rect, kLenses> lensRects = kLensStart;
    std::array<float, kLenses> lensAngles{};
};
