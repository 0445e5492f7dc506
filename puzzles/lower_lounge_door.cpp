#include "puzzles/lower_lounge_door.h"

#include <cstring>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_seam.h"
#include "scenes/scene_factory.h"

namespace {

constexpr int32_t kBackgroundDepth = 1499;
constexpr int32_t kPlatesDepth = 1500;

void ShowDoorLayers(bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(LowerLoungeDoor::kGroup, LowerLoungeDoor::kPlatesLayer, visible);
        renderer->SetLayerVisible(LowerLoungeDoor::kGroup, LowerLoungeDoor::kBackgroundLayer,
                                  visible);
    }
}

}  // namespace

LowerLoungeDoor::LowerLoungeDoor()
{
    SetName(kLevelName);
    completed = false;
    SetSolvedMessage(kSolved);
    AddPuzzleLayer(kBackgroundLayer, kBackgroundPicture, kBackgroundDepth,
                   LayerFill::Screen1024x768);
    AddPuzzleLayer(kPlatesLayer, kPlatesPicture, kPlatesDepth);
    for (const puzzle_solutions::DoorPlateStart& start : puzzle_solutions::kDoorPlateStart) {
        AddPlate(start.kind, start.a, start.b);
    }
}

LowerLoungeDoor::~LowerLoungeDoor()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(kGroup, kBackgroundLayer);
        renderer->RemoveLayer(kGroup, kPlatesLayer);
    }
}

Level* LowerLoungeDoor::Make(const char* /*chapterNameOrNull*/, const char* /*path*/)
{
    return new LowerLoungeDoor;
}

void LowerLoungeDoor::AddPlate(int32_t kind, int32_t a, int32_t b)
{
    if (kind < 1 || kind > static_cast<int32_t>(kPlateKinds.size())) {
        return;
    }
    const PlateKind& k = kPlateKinds[static_cast<size_t>(kind - 1)];
    RectDrag::Piece plate{a + kOffsetX, b + kOffsetY, k.w, k.h, kUndecided, -1};
    // Without the plate picture the plates still lie over the keyhole, unseen: a missing
    // picture must not open the lock at the first release.
    if (Layer* layer = FindGroupLayer(LowerLoungeDoor::kGroup, kPlatesLayer)) {
        const auto x = static_cast<float>(plate.x);
        const auto y = static_cast<float>(plate.y);
        plate.sprite = layer->AddSprite(x, y, x + static_cast<float>(plate.w),
                                        y + static_cast<float>(plate.h), k.u0, k.v0, k.u1, k.v1,
                                        0.0f);
    }
    plates.Add(plate);
}

bool LowerLoungeDoor::IsKeyholeClear() const
{
    return !plates.AnyTouches(kKeyhole);
}

int LowerLoungeDoor::Update(float dt)
{
    Puzzle::Update(dt);
    Mouse* mouse = GetEngineServices().mouse;
    if (plates.GetDragged() < 0 || dialogOpen || !mouse) {
        return 1;
    }
    // The band's cursor follows every pointer move; the dragged plate stands in for the
    // cursor, so it is hidden again before the frame is drawn.
    const GameSeam& seam = GetGameSeam();
    if (std::strcmp(seam.GetCursorState(), "HIDDEN") != 0) {
        seam.SetCursorState("HIDDEN");
    }
    plates.SlideBlocked(mouse->GetX(), mouse->GetY(), kFrame, kMaxStep,
                        FindGroupLayer(LowerLoungeDoor::kGroup, kPlatesLayer));
    return 1;
}

void LowerLoungeDoor::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    if (pressed) {
        if (!dialogOpen && mouse && plates.Grab(mouse->GetX(), mouse->GetY()) >= 0) {
            GetGameSeam().SetCursorState("HIDDEN");
        }
        return;
    }
    EndDrag();
    if (IsKeyholeClear()) {
        ShowSolved();
    }
}

void LowerLoungeDoor::EndDrag()
{
    RectDrag::Piece* plate = plates.GetDraggedPiece();
    if (!plate) {
        return;
    }
    plate->axis = kUndecided;
    plates.Release();
    GetGameSeam().SetCursorState("NORMAL");
}

void LowerLoungeDoor::OnEnter()
{
    Puzzle::OnEnter();
    ShowDoorLayers(true);
    // Shown afresh on every entry; one left standing is not doubled.
    entryBanner.Remove();
    entryBanner.Show(kEntryText);
}

void LowerLoungeDoor::OnLeave()
{
    Puzzle::OnLeave();
    // A press that also starts the fade back loses its release: the plate must not stay held.
    EndDrag();
    ShowDoorLayers(false);
    entryBanner.Remove();
}

void RegisterLowerLoungeDoor(SceneFactory& factory)
{
    factory.Register("LowerLoungeDoor", LowerLoungeDoor::Make);
}
