// The telescope of the control room: four knobs, turned by dragging the pointer sideways,
// slide and turn two lenses; let go with the lenses close enough to over each other and
// upright, they snap into place, the number on them reads and the solved dialog opens. The
// pointer is hidden while a knob is held.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/knob_drag.h"
#include "puzzles/puzzle.h"
#include "puzzles/telescope_lenses.h"

class Layer;
class SceneFactory;

class Telescope : public Puzzle {
public:
    static constexpr const char* kLevelName = "Telescope";
    static constexpr const char* kGroup = "Telescope";
    static constexpr const char* kBgLayer = "BG";
    static constexpr const char* kLensLayer = "Lens";
    static constexpr const char* kFgLayer = "FG";
    static constexpr const char* kKnobsLayer = "Knobs";
    static constexpr const char* kBgPicture = "./data/gfx/Puzzles/Telescope/background.jpg";
    static constexpr const char* kLensPicture = "./data/gfx/Puzzles/Telescope/lens.png";
    static constexpr const char* kFgPicture = "./data/gfx/Puzzles/Telescope/foreground.png";
    static constexpr const char* kKnobsPicture = "./data/gfx/Puzzles/Telescope/Knobs.png";
    static constexpr const char* kSolved =
        "There is some number written on the lenses! I should note it down...";

    Telescope();
    ~Telescope() override;

    // The drag step of the held knob.
    int Update(float dt) override;
    void OnLeftButton(Mouse* mouse, int pressed) override;
    void OnEnter() override;
    void OnLeave() override;

    // Snaps the lenses and opens the solved dialog when they lie near enough to solved.
    void CheckSolved();

    static Level* Make(const char* chapterNameOrNull, const char* path);

    // Read access for tests.
    int32_t GetActiveKnob() const { return drag.GetActiveKnob(); }
    int32_t GetPreviousX() const { return drag.GetPreviousX(); }
    float GetKnobAngle(int32_t knob) const { return drag.GetAngle(knob); }
    const TelescopeLenses& GetLenses() const { return lenses; }
    int32_t GetKnobSprite(int32_t knob) const;
    int32_t GetLensSprite(int32_t lens) const;

private:
    void MoveLenses();

    std::array<int32_t, TelescopeLenses::kLenses> lensSprites{-1, -1};
    std::array<int32_t, KnobDrag::kKnobs> knobSprites{-1, -1, -1, -1};
    KnobDrag drag{TelescopeLenses::kKnobBoxes};
    TelescopeLenses lenses;
    Layer* lensLayer = nullptr;
    Layer* knobLayer = nullptr;
};

void RegisterTelescope(SceneFactory& factory);
