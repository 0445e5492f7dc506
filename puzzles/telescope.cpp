/*
 * Runs the telescope puzzle from press to solution. A press picks the knob to hold, Update steps
 * the drag each frame and passes its direction to the lenses, and a release lets go and tests the
 * solution. The drag's active knob links these steps: a negative one means nothing is held, and
 * wherever a held knob is dropped on release or on leaving, the cursor goes back to "NORMAL". The
 * layers are built once in the constructor, shown and hidden on entering and leaving, and removed
 * in the destructor.
 */
#include "puzzles/telescope.h"

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "scenes/game_seam.h"
#include "scenes/scene_factory.h"

namespace {

// Higher depths lie in front: the lenses slide between background and foreground, and the knobs
// stay on top of all three.
constexpr int32_t kBgDepth = 1495;
constexpr int32_t kLensDepth = 1496;
constexpr int32_t kFgDepth = 1497;
constexpr int32_t kKnobsDepth = 1498;
constexpr const char* kLayers[] = {Telescope::kLensLayer, Telescope::kKnobsLayer,
                                   Telescope::kFgLayer, Telescope::kBgLayer};

void ShowLayers(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kLayers) {
            renderer->SetLayerVisible(Telescope::kGroup, layer, visible);
        }
    }
}

}  // namespace

Telescope::Telescope()
{
    SetName(kLevelName);
    dialogOpen = false;
    completed = false;
    SetSolvedMessage(kSolved);
    // Without a renderer both layer pointers stay null and the sprite ids stay -1; the drag and
    // the lenses still work, since Update and MoveLenses test the layers first.
    if (!GetEngineServices().renderer) {
        return;
    }
    lensLayer = AddPuzzleLayer(kLensLayer, kLensPicture, kLensDepth);
    knobLayer = AddPuzzleLayer(kKnobsLayer, kKnobsPicture, kKnobsDepth);
    AddPuzzleLayer(kBgLayer, kBgPicture, kBgDepth, LayerFill::Screen1024x768);
    AddPuzzleLayer(kFgLayer, kFgPicture, kFgDepth, LayerFill::Screen1024x768);
    if (knobLayer) {
        for (int32_t knob = 0; knob < KnobDrag::kKnobs; ++knob) {
            const TelescopeLenses::Rect& rect = TelescopeLenses::kKnobRects[knob];
            const TelescopeLenses::TextureRect& uv = TelescopeLenses::KnobTexture(knob);
            knobSprites[knob] = knobLayer->AddSprite(rect.left, rect.top, rect.right, rect.bottom,
                                                     uv.left, uv.top, uv.right, uv.bottom, 0.0f);
        }
    }
    if (lensLayer) {
        for (int32_t lens = 0; lens < TelescopeLenses::kLenses; ++lens) {
            // The lens rectangles come from the lens state, because they move; the knobs' are
            // constants, because a knob only turns in place.
            const TelescopeLenses::Rect& rect = lenses.GetLensRect(lens);
            const TelescopeLenses::TextureRect& uv = TelescopeLenses::kLensTexture[lens];
            lensSprites[lens] = lensLayer->AddSprite(rect.left, rect.top, rect.right, rect.bottom,
                                                     uv.left, uv.top, uv.right, uv.bottom, 0.0f);
        }
    }
}

Telescope::~Telescope()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kLayers) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
}

// Both arguments are ignored, since the pictures and texts are constants of the class.
Level* Telescope::Make(const char* /*chapterNameOrNull*/, const char* /*path*/)
{
    return new Telescope;
}

void RegisterTelescope(SceneFactory& factory)
{
    factory.Register("Telescope", Telescope::Make);
}

int32_t Telescope::GetKnobSprite(int32_t knob) const
{
    return knob >= 0 && knob < KnobDrag::kKnobs ? knobSprites[knob] : -1;
}

int32_t Telescope::GetLensSprite(int32_t lens) const
{
    return lens >= 0 && lens < TelescopeLenses::kLenses ? lensSprites[lens] : -1;
}

int Telescope::Update(float dt)
{
    Puzzle::Update(dt);
    const int32_t knob = drag.GetActiveKnob();
    Mouse* mouse = GetEngineServices().mouse;
    if (knob < 0 || dialogOpen || !mouse) {
        return 1;
    }
    // Every frame: the pointer's own move shows the cursor again in between.
    GetGameSeam().SetCursorState("HIDDEN");
    // Step comes before the angle is read, so the knob is drawn as it stands after this frame's
    // movement.
    const int32_t direction = drag.Step(mouse->GetX(), mouse->GetY());
    if (knobLayer) {
        const TelescopeLenses::Rect& rect = TelescopeLenses::kKnobRects[knob];
        const TelescopeLenses::TextureRect& uv = TelescopeLenses::KnobTexture(knob);
        knobLayer->SetSprite(knobSprites[knob], rect.left, rect.top, rect.right, rect.bottom,
                             uv.left, uv.top, uv.right, uv.bottom, drag.GetAngle(knob));
    }
    // The direction needs no check here, as Turn ignores everything but 1 and -1.
    lenses.Turn(knob, direction);
    MoveLenses();
    return 1;
}

// Copies the lens state to the sprites. Turn and Snap change numbers only, so this has to follow
// them for the change to show.
void Telescope::MoveLenses()
{
    if (!lensLayer) {
        return;
    }
    for (int32_t lens = 0; lens < TelescopeLenses::kLenses; ++lens) {
        const TelescopeLenses::Rect& rect = lenses.GetLensRect(lens);
        lensLayer->MoveSprite(lensSprites[lens], rect.left, rect.top, rect.right, rect.bottom,
                              lenses.GetLensAngle(lens));
    }
}

void Telescope::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    // A release lets go of the knob even under a dialog: one taken just before the menu
    // opened would keep the pointer hidden over the menu and turn the lens after it.
    if (!pressed && dialogOpen) {
        if (drag.GetActiveKnob() >= 0) {
            drag.SetActiveKnob(-1);
            GetGameSeam().SetCursorState("NORMAL");
        }
        // Leaves without CheckSolved, so lenses let go under a dialog are not tested until a later
        // release.
        return;
    }
    if (dialogOpen || !mouse) {
        return;
    }
    // The test runs on every release that gets here, whether or not a knob was held.
    if (!pressed) {
        drag.SetActiveKnob(-1);
        GetGameSeam().SetCursorState("NORMAL");
        CheckSolved();
        return;
    }
    // The result is stored even when negative, so a press beside the knobs leaves none held.
    drag.SetActiveKnob(drag.FindKnob(mouse->GetX(), mouse->GetY()));
    if (drag.GetActiveKnob() >= 0) {
        GetGameSeam().SetCursorState("HIDDEN");
    }
}

void Telescope::CheckSolved()
{
    if (!lenses.IsSolved()) {
        return;
    }
    // Snapped and redrawn before the dialog opens, so the lenses already lie in their exact place
    // behind it.
    lenses.Snap();
    MoveLenses();
    ShowSolved();
}

void Telescope::OnEnter()
{
    Puzzle::OnEnter();
    ShowLayers(true);
}

void Telescope::OnLeave()
{
    Puzzle::OnLeave();
    ShowLayers(false);
    // A release lost to the fade back would leave the knob held and the pointer hidden in
    // the view it leads to.
    if (drag.GetActiveKnob() >= 0) {
        drag.SetActiveKnob(-1);
        GetGameSeam().SetCursorState("NORMAL");
    }
}
