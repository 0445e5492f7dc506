#include "puzzles/ring_puzzle.h"

#include <algorithm>
#include <array>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_seam.h"
#include "scenes/scene_factory.h"

namespace {

constexpr std::array<const char*, 5> kLayers{
    RingPuzzle::kBackgroundLayer, RingPuzzle::kForegroundLayer, RingPuzzle::kLockLayer,
    RingPuzzle::kLockTopLayer, RingPuzzle::kRingLayer};

static_assert(puzzle_solutions::kRingTargetX.size() == RingPuzzle::kRingCount,
              "one mark per ring");

constexpr bool MarksWithinReach()
{
    for (int32_t x : puzzle_solutions::kRingTargetX) {
        if (x < RingPuzzle::kLeftmostX || x > RingPuzzle::kRightmostX) {
            return false;
        }
    }
    return true;
}
static_assert(MarksWithinReach(), "every ring can reach its mark");

// Only x is limited; a ring never moves up or down.
constexpr RectDrag::Bounds kRingBounds{RingPuzzle::kLeftmostX, 0, RingPuzzle::kRightLimit, 768};

// One sprite over the rectangle showing the whole picture; its id, or -1 without the layer.
int32_t AddPictureSprite(Layer* layer, float x0, float y0, float x1, float y1, float angle)
{
    return layer ? layer->AddSprite(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, angle) : -1;
}

Level* MakeRingPuzzle(const char* /*chapter*/, const char* /*path*/)
{
    return new RingPuzzle();
}

}  // namespace

RingPuzzle::RingPuzzle()
{
    SetName(kLevelName);
    completed = false;
    SetSolvedMessage(kSolved);
    RemoveLayers();
    AddPuzzleLayer(kBackgroundLayer, kBackgroundPicture, 1497, LayerFill::Screen1024x768);
    AddPuzzleLayer(kForegroundLayer, kForegroundPicture, 1499, LayerFill::Screen1024x768);
    lockSprite = AddPictureSprite(AddPuzzleLayer(kLockLayer, kLockPicture, 1500), kLockX0,
                                  kLockY0, kLockX1, kLockY1, lockAngle);
    AddPictureSprite(AddPuzzleLayer(kLockTopLayer, kLockTopPicture, 1501), 213.0f, 231.0f,
                     278.0f, 359.0f, 0.0f);
    // Without their picture the rings are still there, unseen: a lock without rings would
    // stand open at the first release.
    Layer* ringLayer = AddPuzzleLayer(kRingLayer, kRingPicture, 1498);
    for (int32_t i = 0; i < kRingCount; ++i) {
        RectDrag::Piece ring;
        ring.x = 0;
        ring.y = kRingTop + kRingHeight * i;
        ring.w = kRingWidth;
        ring.h = kRingHeight;
        if (ringLayer) {
            const float v0 = static_cast<float>(i) / kRingCount;
            const float v1 = static_cast<float>(i + 1) / kRingCount;
            ring.sprite = ringLayer->AddSprite(
                static_cast<float>(ring.x), static_cast<float>(ring.y),
                static_cast<float>(ring.x + ring.w), static_cast<float>(ring.y + ring.h), 0.0f,
                v0, 1.0f, v1, 0.0f);
        }
        rings.Add(ring);
    }
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        ringSound = std::max(sounds->LoadSound(kRingSound, SoundGroup::Effects), 0);
    }
}

RingPuzzle::~RingPuzzle()
{
    RemoveLayers();
    ReleaseSound(GetEngineServices().soundManager, &ringSound);
}

void RingPuzzle::RemoveLayers()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kLayers) {
            renderer->RemoveLayer(name, layer);
        }
    }
}

void RingPuzzle::StopRingSound()
{
    if (ringSound != 0) {
        if (SoundManager* sounds = GetEngineServices().soundManager) {
            sounds->StopSound(ringSound);
        }
    }
}

int32_t RingPuzzle::GetDistance() const
{
    return rings.HorizontalDistance(puzzle_solutions::kRingTargetX.data(),
                                    static_cast<int32_t>(puzzle_solutions::kRingTargetX.size()));
}

float RingPuzzle::LockAngleFor(int32_t distance)
{
    const float angle = (45.0f - static_cast<float>(distance) / 13.33f) / 57.3f;
    return std::clamp(angle, 0.0f, kMaxLockAngle);
}

int32_t RingPuzzle::GetRingX(int32_t ring) const
{
    const RectDrag::Piece* piece = rings.Get(ring);
    return piece ? piece->x : 0;
}

int32_t RingPuzzle::GetRingSprite(int32_t ring) const
{
    const RectDrag::Piece* piece = rings.Get(ring);
    return piece ? piece->sprite : -1;
}

void RingPuzzle::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    // A release lets go of the ring even under a dialog: one taken just before the menu
    // opened would follow the pointer with the button up once the menu is closed.
    if (!pressed && dialogOpen) {
        rings.Release();
        return;
    }
    if (dialogOpen || !mouse) {
        return;
    }
    if (!pressed) {
        if (GetDistance() < puzzle_solutions::kRingOpenDistance && !solvedOnce) {
            // The ring stays held: the open dialog freezes the rings as they are.
            solvedOnce = true;
            StopRingSound();
            ShowSolved();
        } else {
            rings.Release();
        }
        return;
    }
    rings.Grab(mouse->GetX(), mouse->GetY());
}

int RingPuzzle::Update(float dt)
{
    Puzzle::Update(dt);
    if (dialogOpen) {
        // A dialog that opened while a ring was moving must not leave its sound running.
        StopRingSound();
        return 1;
    }
    Mouse* mouse = GetEngineServices().mouse;
    RectDrag::Piece* ring = rings.GetDraggedPiece();
    if (!ring || !mouse) {
        StopRingSound();
        return 1;
    }
    const int32_t px = mouse->GetX();
    const int32_t py = mouse->GetY();
    if (px == rings.GetPreviousX() && py == rings.GetPreviousY()) {
        StopRingSound();
        return 1;
    }
    SoundManager* sounds = GetEngineServices().soundManager;
    if (ringSound != 0 && sounds && !sounds->IsPlaying(ringSound)) {
        sounds->PlaySoundLooped(ringSound);
    }
    rings.FollowHorizontally(px, py, kRingBounds, FindGroupLayer(name, kRingLayer));
    lockAngle = LockAngleFor(GetDistance());
    Layer* lock = FindGroupLayer(name, kLockLayer);
    if (lock && lockSprite != -1) {
        lock->MoveSprite(lockSprite, kLockX0, kLockY0, kLockX1, kLockY1, lockAngle);
    }
    return 1;
}

void RingPuzzle::OnEnter()
{
    Puzzle::OnEnter();
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kLayers) {
            renderer->SetLayerVisible(name, layer, true);
        }
    }
    GetGameSeam().SetCursorState("NORMAL");
}

void RingPuzzle::OnLeave()
{
    Puzzle::OnLeave();
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : kLayers) {
            renderer->SetLayerVisible(name, layer, false);
        }
    }
    StopRingSound();
    // A press that both took a ring and started the way back loses its release in the fade:
    // the ring must not follow a pointer whose button is up when the lock is shown again.
    rings.Release();
}

void RegisterRingPuzzle(SceneFactory& factory)
{
    factory.Register("RingPuzzle", MakeRingPuzzle);
}
