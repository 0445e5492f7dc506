// The hidden-object scene's clicks, its cursor and the penalty for clicking about.
#include <array>
#include <memory>

#include "engine/crt_rand.h"
#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/collect/level_collect.h"
#include "scenes/game_seam.h"
#include "scenes/texel_hit.h"

namespace {

// The clue panel along the bottom: a click there travels back.
constexpr int kStripLeft = 201;
constexpr int kStripRight = 824;
constexpr int kStripTop = 669;
constexpr int kStripBottom = 767;
// The cursor shows the way back a pixel lower.
constexpr int kCursorStripTop = 670;

constexpr float kAnimationOffset = 50.0f;
constexpr int kFrameSize = 128;

constexpr float kQuoteDuration = 1.2f;

constexpr std::array<const char*, 6> kQuotes{
    "If you aim at nothing, you will hit it every time!",
    "Vision without action is a daydream. Action without vision is a nightmare.",
    "Failure is only the opportunity to begin again more intelligently.",
    "We are fools whether we dance or not, so we might as well dance!",
    "Patience is a virtue, Virtue is a grace. Both put together make a very pretty face.",
    "If you aim at nothing, you will hit it every time!",
};

// Without a mouse from the caller or the engine the pointer is (-1, -1), which lies outside the
// clue panel.
void PointerOf(Mouse* mouse, int* px, int* py)
{
    if (!mouse) {
        mouse = GetEngineServices().mouse;
    }
    *px = mouse ? mouse->GetX() : -1;
    *py = mouse ? mouse->GetY() : -1;
}

}  // namespace

void LevelCollect::OnMouseMove(Mouse* mouse, int /*dx*/, int /*dy*/)
{
    int px = 0;
    int py = 0;
    PointerOf(mouse, &px, &py);
    const bool strip = px >= kStripLeft && px <= kStripRight && py > kCursorStripTop;
    GetGameSeam().SetCursorState(strip ? "TRAVEL_SOUTH" : "NORMAL");
}

// Handles presses, not releases, and ignores them while a window or the penalty is on. A press
// first moves the tutorial on, then tries the way back, then the objects, and is a miss when none
// of them takes it.
void LevelCollect::OnLeftButton(Mouse* mouse, int pressed)
{
    if (!pressed || window.IsOpen() || penaltyOn) {
        return;
    }
    ChapterHost* manager = GetGameSeam().GetChapter();
    if (manager) {
        // The clue tip has to be checked first: the press that ends the scene tip puts the clue
        // tip in state 1, and in the reverse order the same press would end that one too. Neither
        // branch returns, so the press still acts on the scene.
        if (manager->GetTutorialTipState(kClueTip) == 1) {
            manager->ShowTutorialTip(0);
            manager->SetTutorialTipState(kClueTip, 2);
        }
        if (manager->GetTutorialTipState(kSceneTip) == 1) {
            manager->ShowTutorialTip(0);
            manager->SetTutorialTipState(kSceneTip, 2);
            manager->ShowTutorialTip(kClueTip);
            manager->SetTutorialTipState(kClueTip, 1);
        }
    }
    int px = 0;
    int py = 0;
    PointerOf(mouse, &px, &py);
    const bool strip =
        px >= kStripLeft && px <= kStripRight && py >= kStripTop && py <= kStripBottom;
    // With no back scene a press on the panel goes on to the object search and can count as a
    // miss.
    if (strip && backScene[0] != '\0') {
        if (manager) {
            manager->GoToLevel(backScene, name, TransitionMode::Fade);
        }
        return;
    }
    if (LevelObject* object = FindObjectAt(px, py)) {
        AddClickAnimation(ChapterLayers::kObjectFoundLayer, px, py);
        TakeObject(*object);
        return;
    }
    OnMiss(px, py);
}

// Objects are tried in list order, so where two overlap the earlier one is taken. Without the
// object layer nothing is hit and the press counts as a miss.
LevelObject* LevelCollect::FindObjectAt(int px, int py)
{
    Layer* layer = FindGroupLayer(name, kObjectLayerName);
    if (!layer) {
        return nullptr;
    }
    for (LevelObject& object : objects) {
        if (object.active && HitsObject(layer, object, px, py, kFullScreenPicture)) {
            return &object;
        }
    }
    return nullptr;
}

// The flying copy keeps the object's clue id and slot. Clearing active before that copy lands lets
// RefreshClue count just the objects still to find. A find also empties the miss meter, so earlier
// misses no longer add up to a penalty.
void LevelCollect::TakeObject(LevelObject& object)
{
    LaunchFlyingObject(GetEngineServices().renderer, name, flying, object);
    if (Layer* layer = FindGroupLayer(name, kObjectLayerName)) {
        layer->RemoveSprite(object.spriteId);
    }
    object.active = 0;
    successSounds.PlayThenAdvance();
    missMeter = 0.0f;
}

void LevelCollect::OnMiss(int px, int py)
{
    AddClickAnimation(ChapterLayers::kWrongClickLayer, px, py);
    wrongSounds.PlayThenAdvance();
    // At dt 1, misses at ticks 0, 10 and 20 bring the meter to 1, 1.85 and 2.7, which passes 2.5.
    // With 20 ticks between them the third reaches 2.4 and the clicks go on.
    missMeter += 1.0f;
    if (missMeter > kPenaltyThreshold) {
        StartPenalty();
    }
}

// The timer and the flag are set before the canvas is looked up, so without one the clicks still
// stop, but with no quote and no sound. The meter needs no reset: it is at most 3.5 here and
// drains in about 234 ticks of dt 1, while the penalty lasts about 300.
void LevelCollect::StartPenalty()
{
    penaltyTimer = kPenaltyTime;
    penaltyOn = true;
    // The 6 must equal the size of kQuotes.
    const char* quote = kQuotes[static_cast<size_t>(CrtRand() % 6)];
    ChapterHost* manager = GetGameSeam().GetChapter();
    UICanvas* canvas = manager ? manager->GetHudCanvas() : nullptr;
    if (!canvas) {
        return;
    }
    canvas->ReplaceTimedBanner(quote, kQuoteDuration);
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        sounds->PlaySoundLooped(penaltySound);
    }
}

void LevelCollect::UpdatePenalty(float dt)
{
    if (!penaltyOn) {
        return;
    }
    const GameSeam& seam = GetGameSeam();
    penaltyTimer -= kPenaltyStep * dt;
    // Returning here keeps the upright angle that EndPenalty has just set from being overwritten
    // with a slightly negative one.
    if (penaltyTimer < 0.0f) {
        EndPenalty();
        return;
    }
    // The cursor turns from 45 radians back to upright over the penalty.
    seam.SetCursorRotation(penaltyTimer * kPenaltyTurn);
}

void LevelCollect::EndPenalty()
{
    const GameSeam& seam = GetGameSeam();
    penaltyTimer = 0.0f;
    penaltyOn = false;
    seam.SetCursorState("NORMAL");
    seam.SetCursorRotation(0.0f);
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        sounds->StopSound(penaltySound);
    }
}

void LevelCollect::AddClickAnimation(const char* managerLayer, int px, int py)
{
    Layer* layer = FindGroupLayer(ChapterLayers::kGroup, managerLayer);
    if (!layer) {
        return;
    }
    // The animation is placed 50 pixels left of and above the pointer: a click at (400, 300) puts
    // it at (350, 250). The list takes ownership of it.
    animations.Add(std::make_unique<SpriteAnimation>(static_cast<float>(px) - kAnimationOffset,
                                                      static_cast<float>(py) - kAnimationOffset,
                                                      false, 1, kFrameSize, 0, layer),
                    true);
}
