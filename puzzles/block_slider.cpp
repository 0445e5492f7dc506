/*
 * Plays a puzzle of seven picture strips that slide sideways, with a meter for how near they are
 * to their places. The canvas sees a left click first; a press it does not take can grab a strip,
 * which Update then moves with the mouse. The release sums the distances from the targets, sets
 * the meter's goal and opens the solved window when the sum is small enough. StepMeter brings the
 * indicator toward that goal a little on each Update. The level is completed through the dialogs,
 * by closing the solved window or accepting the skip.
 */
#include "puzzles/block_slider.h"

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_layers.h"

namespace {

constexpr int32_t kBackgroundDepth = 1497;
constexpr int32_t kStripDepth = 1498;
constexpr int32_t kForegroundDepth = 1499;
constexpr int32_t kIndicatorDepth = 1500;
constexpr int32_t kMeterDepth = 1501;
// Seven strips of 50 pixels from y 100 fill the rows down to 450.
constexpr int32_t kStripTop = 100;
constexpr int32_t kStripWidth = 800;
constexpr int32_t kStripHeight = 50;
// A strip may stand from 250 pixels off the left edge to 250 pixels past the right.
constexpr RectDrag::Bounds kStripBounds{-250, 0, 1050, 768};
constexpr int32_t kMeterEndDistance = 800;

Level* MakeBlockSlider(const char* /*chapter*/, const char* /*path*/) { return new BlockSlider(); }

// Stretches the entire picture over the rectangle; a layer that was not found is passed over.
void AddWholeSprite(Layer* layer, float x0, float y0, float x1, float y1)
{
    if (layer) {
        layer->AddSprite(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
}

}  // namespace

// The dialogs only store the pointer to this object here. Their canvas takes its group from name,
// so CreateCanvas has to wait until SetName has run.
BlockSlider::BlockSlider() : dialogs(this, Buttons::Actions())
{
    SetName(kLevelName);
    // The strips may stand 250 pixels past the frame's right edge.
    KeepGroupInSmallGameArea(name, true);
    completed = false;
    targetX = puzzle_solutions::kBlockSliderTargetX;
    SoundManager* sounds = GetEngineServices().soundManager;
    if (sounds) {
        scrollSound = sounds->LoadSound(kScrollSound, SoundGroup::Effects);
    }
    RemoveLayers();
    Renderer* renderer = GetEngineServices().renderer;
    // The scroll sound needs only a sound manager, the piano a hardware renderer as well;
    // otherwise piano keeps its -1.
    if (renderer && renderer->IsHardware() && sounds) {
        piano = sounds->LoadSound(kPianoSound, SoundGroup::Music);
        sounds->PlaySoundLooped(piano);
    }
    // Made before AddLayers, which also adds the MENU and HINT buttons and would get none without
    // a canvas.
    dialogs.CreateCanvas();
    AddLayers();
}

void BlockSlider::AddLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    renderer->AddLayer(name, kBackgroundLayer, kBackgroundPicture);
    renderer->SetLayerDepth(name, kBackgroundLayer, kBackgroundDepth);
    AddWholeSprite(renderer->FindLayer(name, kBackgroundLayer), 0.0f, 0.0f, 800.0f, 600.0f);
    renderer->AddLayer(name, kForegroundLayer, kForegroundPicture);
    renderer->SetLayerDepth(name, kForegroundLayer, kForegroundDepth);
    AddWholeSprite(renderer->FindLayer(name, kForegroundLayer), 0.0f, 0.0f, 800.0f, 600.0f);
    renderer->AddLayer(name, kIndicatorLayer, kIndicatorPicture);
    renderer->SetLayerDepth(name, kIndicatorLayer, kIndicatorDepth);
    if (Layer* indicator = renderer->FindLayer(name, kIndicatorLayer)) {
        // StepMeter needs this number to move the sprite from x 270, the meter's zero.
        indicatorSprite =
            indicator->AddSprite(270.0f, 530.0f, 288.0f, 566.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    renderer->AddLayer(name, kMeterLayer, kMeterPicture);
    renderer->SetLayerDepth(name, kMeterLayer, kMeterDepth);
    AddWholeSprite(renderer->FindLayer(name, kMeterLayer), 250.0f, 515.0f, 525.0f, 560.0f);
    dialogs.AddMenuAndHintButtons();
    renderer->AddLayer(name, kStripLayer, kStripPicture);
    renderer->SetLayerDepth(name, kStripLayer, kStripDepth);
    Layer* layer = renderer->FindLayer(name, kStripLayer);
    if (!layer) {
        return;
    }
    for (int32_t i = 0; i < kStripCount; ++i) {
        RectDrag::Piece strip{0, kStripTop + kStripHeight * i, kStripWidth, kStripHeight,
                              RectDrag::kHorizontal, -1};
        // The strip picture counts as 350 high, one band of 50 to a strip: strip 3 stands at y 250
        // to 300 and shows v from 150 / 350 to 200 / 350.
        const float vTop = static_cast<float>(kStripHeight * i) / 350.0f;
        const float vBottom = static_cast<float>(kStripHeight * i + kStripHeight) / 350.0f;
        strip.sprite = layer->AddSprite(static_cast<float>(strip.x), static_cast<float>(strip.y),
                                        static_cast<float>(strip.x + strip.w),
                                        static_cast<float>(strip.y + strip.h), 0.0f, vTop, 1.0f,
                                        vBottom, 0.0f);
        // The sprite number is filled in first, so that the piece carries it when it joins strips.
        strips.Add(strip);
    }
}

void BlockSlider::RemoveLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* layer :
         {kBackgroundLayer, kStripLayer, kForegroundLayer, kIndicatorLayer, kMeterLayer}) {
        renderer->RemoveLayer(name, layer);
    }
}

BlockSlider::~BlockSlider()
{
    // The dialogs member is destroyed after this body and takes away its own layers and canvas.
    RemoveLayers();
    SoundManager* sounds = GetEngineServices().soundManager;
    ReleaseSound(sounds, &piano);
    ReleaseSound(sounds, &scrollSound);
    KeepGroupInSmallGameArea(name, false);
}

int32_t BlockSlider::Distance() const
{
    return strips.HorizontalDistance(targetX.data(), kStripCount);
}

float BlockSlider::MeterTargetFor(int32_t distance)
{
    // The strips together can be more than 800 pixels off; at 1000 the formula would give -55.5
    // and put the indicator left of its start. Within the range, 800 gives 0, 400 gives 111 and 0
    // gives the full 222.
    if (distance > kMeterEndDistance) {
        return 0.0f;
    }
    return static_cast<float>(kMeterEndDistance - distance) * kMeterPerPixel;
}

void BlockSlider::StepMeter()
{
    bool moving = false;
    // A gap of one step or less counts as arrived; without that margin the value could swing back
    // and forth around its goal. The way from 0 to 222 takes about 4440 calls.
    if (meterTarget - meterValue > kMeterStep) {
        meterValue += kMeterStep;
        moving = true;
    } else if (meterValue - meterTarget > kMeterStep) {
        meterValue -= kMeterStep;
        moving = true;
    }
    SoundManager* sounds = GetEngineServices().soundManager;
    if (sounds) {
        // This runs on every Update, so the loop is started only when it is not already sounding.
        if (moving && !sounds->IsPlaying(scrollSound)) {
            sounds->PlaySoundLooped(scrollSound);
        } else if (!moving) {
            sounds->StopSound(scrollSound);
        }
    }
    Layer* indicator = FindGroupLayer(name, kIndicatorLayer);
    if (indicator) {
        // The indicator is 18 pixels wide: at the full 222 it stands from 492 to 510, still within
        // the meter's 250 to 525.
        indicator->MoveSprite(indicatorSprite, 270.0f + meterValue, 530.0f, 288.0f + meterValue,
                              566.0f, 0.0f);
    }
}

int BlockSlider::Update(float dt)
{
    dialogs.Update(dt);
    // Per call, not per tick: the indicator creeps at the frame rate.
    StepMeter();
    Mouse* mouse = GetEngineServices().mouse;
    if (mouse) {
        Layer* layer = FindGroupLayer(name, kStripLayer);
        // A held strip follows the mouse here, not in OnMouseMove, which serves the canvas alone.
        strips.FollowHorizontally(mouse->GetX(), mouse->GetY(), kStripBounds, layer);
    }
    return 1;
}

void BlockSlider::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnMouseMove(mouse, dx, dy);
    }
}

void BlockSlider::OnRightButton(Mouse* mouse, int pressed)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnRightButton(mouse, pressed);
    }
}

void BlockSlider::OnMiddleButton(Mouse* mouse, int pressed)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnMiddleButton(mouse, pressed);
    }
}

void BlockSlider::OnLeave()
{
    // The axis is put back while the strip can still be reached as the dragged one. The meter's
    // goal stays as it was, and nothing is checked for a solution until a later left release.
    if (RectDrag::Piece* strip = strips.GetDraggedPiece()) {
        strip->axis = savedAxis;
    }
    strips.Release();
}

void BlockSlider::OnLeftButton(Mouse* mouse, int pressed)
{
    UICanvas* canvas = dialogs.GetCanvas();
    // A click that the canvas takes must not also grab a strip beneath it.
    if (canvas && canvas->OnLeftButton(mouse, pressed) == 1) {
        return;
    }
    if (!pressed) {
        if (RectDrag::Piece* strip = strips.GetDraggedPiece()) {
            strip->axis = savedAxis;
        }
        strips.Release();
        // Measured even when no strip was held. Until the first such release the meter's goal is
        // 0, however the strips stand.
        const int32_t d = Distance();
        meterTarget = MeterTargetFor(d);
        // Without strips there is nothing to put right: only the skip finishes it.
        if (d < puzzle_solutions::kBlockSliderSolvedBelow && !solved && strips.GetCount() > 0) {
            dialogs.ShowSolved(kSolvedText);
            // Stays set, so that moving the strips after the window has closed does not open it
            // again.
            solved = true;
        }
        return;
    }
    // An open dialog blocks new grabs but not the release above, so a strip already held can still
    // be let go.
    if (dialogs.IsDialogOpen() || !mouse) {
        return;
    }
    if (strips.Grab(mouse->GetX(), mouse->GetY()) >= 0) {
        // Kept for the release and for OnLeave, which both write it back to the strip.
        savedAxis = strips.GetDraggedPiece()->axis;
    }
}

void RegisterBlockSlider(SceneFactory& factory)
{
    factory.Register("BlockSlider", MakeBlockSlider);
}
