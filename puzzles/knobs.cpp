/*
 * Connects the pointer to the gauges: a press on a knob's box makes it active in the drag, and
 * each Update turns that knob one step, passes the direction to the gauges and redraws the needles
 * from their new angles. Letting go of the button ends the drag and tests for the solution. The
 * gate stands before all of this, and it is tested on entering the scene.
 */
#include "puzzles/knobs.h"

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/scene_factory.h"

namespace {

constexpr int32_t kBgDepth = 1494;
constexpr int32_t kNeedleDepth = 1496;
constexpr int32_t kKnobsDepth = 1497;

void ShowLayers(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(Knobs::kGroup, Knobs::kKnobsLayer, visible);
        renderer->SetLayerVisible(Knobs::kGroup, Knobs::kNeedleLayer, visible);
        renderer->SetLayerVisible(Knobs::kGroup, Knobs::kBgLayer, visible);
    }
}

}  // namespace

Knobs::Knobs()
{
    SetName(kLevelName);
    completed = false;
    dialogOpen = false;
    SetSolvedMessage(kSolved);
    // Without a renderer the layer pointers stay null and the sprite ids stay -1; Update and
    // MoveNeedles test the layers, so the angles still work.
    if (!GetEngineServices().renderer) {
        return;
    }
    knobLayer = AddPuzzleLayer(kKnobsLayer, kKnobsPicture, kKnobsDepth);
    needleLayer = AddPuzzleLayer(kNeedleLayer, kNeedlePicture, kNeedleDepth);
    AddPuzzleLayer(kBgLayer, kBgPicture, kBgDepth, LayerFill::Screen1024x768);
    if (knobLayer) {
        for (int32_t knob = 0; knob < KnobDrag::kKnobs; ++knob) {
            const KnobBox& box = KnobsGauges::kKnobBoxes[knob];
            const KnobsGauges::TextureRect& uv = KnobsGauges::KnobTexture(knob);
            knobSprites[knob] =
                knobLayer->AddSprite(box.left, box.top, box.right, box.bottom, uv.left, uv.top,
                                     uv.right, uv.bottom, 0.0f);
        }
    }
    if (needleLayer) {
        for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
            const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(needle);
            // Needles are placed at the gauges' own starting angles, so the picture agrees with
            // the state before the first drag.
            needleSprites[needle] =
                needleLayer->AddSprite(rect.left, rect.top, rect.right, rect.bottom, 0.0f, 0.0f,
                                       1.0f, 1.0f, gauges.GetNeedleAngle(needle));
        }
    }
}

Knobs::~Knobs()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kKnobsLayer, kNeedleLayer, kBgLayer}) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
}

Level* Knobs::Make(const char* /*chapterNameOrNull*/, const char* /*path*/)
{
    return new Knobs;
}

void RegisterKnobs(SceneFactory& factory)
{
    factory.Register("Knobs", Knobs::Make);
}

int32_t Knobs::GetKnobSprite(int32_t knob) const
{
    return knob >= 0 && knob < KnobDrag::kKnobs ? knobSprites[knob] : -1;
}

int32_t Knobs::GetNeedleSprite(int32_t needle) const
{
    return needle >= 0 && needle < KnobsGauges::kNeedles ? needleSprites[needle] : -1;
}

int Knobs::Update(float dt)
{
    Puzzle::Update(dt);
    const int32_t knob = drag.GetActiveKnob();
    Mouse* mouse = GetEngineServices().mouse;
    // Leaving here also skips drag.Step, so the stored pointer x does not follow the mouse between
    // drags.
    if (knob < 0 || !gate.IsOpen() || !mouse) {
        return 1;
    }
    const int32_t direction = drag.Step(mouse->GetX(), mouse->GetY());
    if (knobLayer) {
        const KnobBox& box = KnobsGauges::kKnobBoxes[knob];
        // The box stays the same and only the angle changes, so the knob turns in place.
        knobLayer->MoveSprite(knobSprites[knob], box.left, box.top, box.right, box.bottom,
                              drag.GetAngle(knob));
    }
    gauges.Turn(knob, direction);
    MoveNeedles();
    return 1;
}

// Redraws all needles, not just those of the held knob, since one knob can move several.
void Knobs::MoveNeedles()
{
    if (!needleLayer) {
        return;
    }
    for (int32_t needle = 0; needle < KnobsGauges::kNeedles; ++needle) {
        const KnobsGauges::Rect rect = KnobsGauges::NeedleRect(needle);
        needleLayer->MoveSprite(needleSprites[needle], rect.left, rect.top, rect.right,
                                rect.bottom, gauges.GetNeedleAngle(needle));
    }
}

void Knobs::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    if (!gate.IsOpen() || !mouse) {
        return;
    }
    // The valves answer under an open dialog too; a win then finds the dialog taken.
    if (!pressed) {
        // The knob is let go before the test, so it no longer follows the pointer once the dialog
        // is up. The test runs on every release, even one that ends no drag.
        drag.SetActiveKnob(-1);
        CheckSolved();
        return;
    }
    const int32_t knob = drag.FindKnob(mouse->GetX(), mouse->GetY());
    // A press beside the knobs leaves the active knob as it is; passing on the -1 would let it go.
    if (knob >= 0) {
        drag.SetActiveKnob(knob);
    }
}

// Needles passing through the band during a drag do not count, because Update never calls this.
void Knobs::CheckSolved()
{
    if (gauges.AllInside(puzzle_solutions::kKnobsWindowLow, puzzle_solutions::kKnobsWindowHigh)) {
        ShowSolved();
    }
}

void Knobs::OnEnter()
{
    Puzzle::OnEnter();
    ShowLayers(true);
    // The card is looked up on each entry, so one found since the last visit opens the gate now.
    gate.Test(PuzzleGate::ItemTaken(kGateItem));
}

void Knobs::OnLeave()
{
    Puzzle::OnLeave();
    ShowLayers(false);
    gate.RemoveBanner();
    // A press that also starts the fade back loses its release to the fade: let go here, or
    // the knob would follow the pointer with the button up on the next visit.
    drag.SetActiveKnob(-1);
}

// A closed gate drops the request before the base class sees it.
void Knobs::RequestHint()
{
    if (gate.IsOpen()) {
        Puzzle::RequestHint();
    }
}
