// The pressure valves of the cellar: four knobs, each turned by dragging the pointer sideways,
// drive four gauge needles, most knobs two at once; with all four needles in the card's band
// when the button is let go, the door opens. Until the card has been found the valves do not
// react and no skip is offered.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/knob_drag.h"
#include "puzzles/knobs_gauges.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_gate.h"

class Layer;
class SceneFactory;

class Knobs : public Puzzle {
public:
    static constexpr const char* kLevelName = "Knobs";
    static constexpr const char* kGroup = "Knobs";
    static constexpr const char* kBgLayer = "Bg";
    static constexpr const char* kNeedleLayer = "Needle";
    static constexpr const char* kKnobsLayer = "Knobs";
    static constexpr const char* kBgPicture = "./data/gfx/Puzzles/Knobs/bg.png";
    static constexpr const char* kNeedlePicture = "./data/gfx/Puzzles/Knobs/needle.png";
    static constexpr const char* kKnobsPicture = "./data/gfx/Puzzles/Knobs/Knobs.png";
    static constexpr const char* kGateItem = "Card";
    static constexpr const char* kGateMessage =
        "I don't want to risk meddling with this until I figure out the correct pressures!";
    static constexpr const char* kSolved =
        "The pressure on the card was correct! The door has opened when you set the correct "
        "pressure on all the gauges.";

    Knobs();
    ~Knobs() override;

    // The drag step of the held knob.
    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;
    void RequestHint() override;

    // The solved dialog when every needle stands inside the card's band.
    void CheckSolved();

    static Level* Make(const char* chapterNameOrNull, const char* path);

    // Read access for tests.
    int32_t GetActiveKnob() const { return drag.GetActiveKnob(); }
    int32_t GetPreviousX() const { return drag.GetPreviousX(); }
    float GetKnobAngle(int32_t knob) const { return drag.GetAngle(knob); }
    float GetNeedleAngle(int32_t needle) const { return gauges.GetNeedleAngle(needle); }
    bool IsGateOpen() const { return gate.IsOpen(); }
    int32_t GetGateBanner() const { return gate.GetBanner(); }
    int32_t GetKnobSprite(int32_t knob) const;
    int32_t GetNeedleSprite(int32_t needle) const;

private:
    void MoveNeedles();

    std::array<int32_t, KnobDrag::kKnobs> knobSprites{-1, -1, -1, -1};
    std::array<int32_t, KnobsGauges::kNeedles> needleSprites{-1, -1, -1, -1};
    KnobDrag drag{KnobsGauges::kKnobBoxes};
    KnobsGauges gauges;
    Layer* needleLayer = nullptr;
    Layer* knobLayer = nullptr;
    // Once the card has been found the valves stay usable, whatever becomes of the card.
    PuzzleGate gate{kGateMessage, true};
};

void RegisterKnobs(SceneFactory& factory);
