/*
 * Runs a picture puzzle in which the tiles of a column trade rows until the picture is whole. Two
 * grids hold the sprite numbers of the tiles: current follows each exchange, home keeps the layout
 * as built, and the puzzle is solved when the two agree. The constructor lays the tiles in their
 * right places, records them in both grids and then scrambles current alone. From then on a left
 * press picks a swap, moves the sprites, plays a typing sound and compares the grids. The layers
 * last from constructor to destructor; entering and leaving show and hide them.
 */
#include "puzzles/anna_box.h"

#include "engine/engine_services.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "scenes/scene_factory.h"

namespace {

// Consecutive depths keep the tiles between the background and the grid.
constexpr int32_t kBackgroundDepth = 1497;
constexpr int32_t kTileDepth = 1498;
constexpr int32_t kGridDepth = 1499;

void ShowBoxLayers(const char* group, bool visible)
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {AnnaBox::kTileLayer, AnnaBox::kGridLayer,
                                  AnnaBox::kBackgroundLayer}) {
            renderer->SetLayerVisible(group, layer, visible);
        }
    }
}

Level* MakeAnnaBox(const char* /*chapter*/, const char* /*path*/)
{
    return new AnnaBox();
}

}  // namespace

AnnaBox::AnnaBox()
{
    SetName(kLevelName);
    completed = false;
    Renderer* renderer = GetEngineServices().renderer;
    SoundManager* sounds = GetEngineServices().soundManager;
    if (renderer) {
        // Layers of these names still in the group go first, so that the ones added below start
        // fresh.
        for (const char* layer : {kTileLayer, kGridLayer, kBackgroundLayer}) {
            renderer->RemoveLayer(name, layer);
        }
    }
    SetSolvedMessage(kSolved);
    // The piano sounds through the whole chapter from the moment the box is built.
    if (renderer && renderer->IsHardware() && sounds) {
        piano = sounds->LoadSound(kPianoSound, SoundGroup::Music);
        sounds->PlaySoundLooped(piano);
    }
    typing.Load(sounds, kTypingSounds[0], kTypingSounds[1], kTypingSounds[2],
                SoundGroup::Effects);
    // Without a renderer tileLayer stays null, and OnLeftButton then ignores presses.
    if (!renderer) {
        return;
    }
    renderer->AddLayer(name, kTileLayer, kTilePicture);
    renderer->AddLayer(name, kGridLayer, kGridPicture);
    renderer->SetLayerDepth(name, kGridLayer, kGridDepth);
    renderer->SetLayerDepth(name, kTileLayer, kTileDepth);
    if (Layer* grid = renderer->FindLayer(name, kGridLayer)) {
        // One sprite covers the whole board: 212 + 6 * 100 = 812 on the right and 134 + 5 * 100 =
        // 634 at the bottom.
        grid->AddSprite(kLeft, kTop, kRight, kBottom, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    renderer->AddLayer(name, kBackgroundLayer, kBackgroundPicture);
    renderer->SetLayerDepth(name, kBackgroundLayer, kBackgroundDepth);
    if (Layer* background = renderer->FindLayer(name, kBackgroundLayer)) {
        AddFullScreenSprite(background);
    }
    tileLayer = renderer->FindLayer(name, kTileLayer);
    if (tileLayer) {
        AddTiles();
    }
    // This has to follow AddTiles, which writes both grids: swaps made earlier would be
    // overwritten and the puzzle would start whole.
    ApplyStartSwaps();
}

AnnaBox::~AnnaBox()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kTileLayer, kGridLayer, kBackgroundLayer}) {
            renderer->RemoveLayer(name, layer);
        }
    }
    // The layer it pointed to has just been removed.
    tileLayer = nullptr;
    ReleaseSound(GetEngineServices().soundManager, &piano);
    typing.Release();
}

void AnnaBox::AddTiles()
{
    for (int32_t r = 0; r < kRows; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
            float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
            current.GetCellRect(r, c, &x0, &y0, &x1, &y1);
            current.GetCellUV(r, c, &u0, &v0, &u1, &v1);
            const int32_t sprite = tileLayer->AddSprite(x0, y0, x1, y1, u0, v0, u1, v1, 0.0f);
            // Both grids get the same sprite number, so a tile is known by its sprite wherever it
            // moves.
            current.SetTile(r, c, sprite);
            home.SetTile(r, c, sprite);
        }
    }
}

void AnnaBox::ApplyStartSwaps()
{
    // The table's order counts where two swaps touch the same cell: the second moves the tile that
    // the first put there.
    for (const SwapGrid::Swap& s : SwapGrid::kStartSwaps) {
        SwapCells(s.rowA, s.rowB, s.column);
    }
}

void AnnaBox::SwapCells(int32_t rowA, int32_t rowB, int32_t column)
{
    // Only current changes; exchanging the same two rows again restores the column.
    current.SwapCells(tileLayer, rowA, rowB, column);
}

bool AnnaBox::IsWhole() const
{
    for (int32_t r = 0; r < kRows; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            // One differing cell settles it. If only rows 1 and 2 of column 3 are exchanged, the
            // scan stops at row 1, column 3.
            if (current.GetTile(r, c) != home.GetTile(r, c)) {
                return false;
            }
        }
    }
    return true;
}

int AnnaBox::Update(float dt)
{
    Puzzle::Update(dt);
    return 1;
}

void AnnaBox::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    // The dialogs are not looked at: their windows take no clicks, so the tiles under them
    // keep moving, and a picture made whole under one opens nothing until it is whole again.
    if (!pressed || !tileLayer || !mouse) {
        return;
    }
    SwapGrid::Swap swap;
    if (!current.PickSwap(mouse->GetX(), mouse->GetY(), &swap)) {
        return;
    }
    SwapCells(swap.rowA, swap.rowB, swap.column);
    typing.PlayThenAdvance();
    // Checked after the exchange, so that the press that brings the last tile home opens the box
    // itself.
    if (IsWhole()) {
        ShowSolved();
    }
}

void AnnaBox::OnKey(int scanCode, int /*pressed*/)
{
    // The key is looked up and nothing more: the box takes no keys.
    if (Keyboard* keyboard = GetEngineServices().keyboard) {
        static_cast<void>(keyboard->GetKeyChar(static_cast<unsigned>(scanCode)));
    }
}

void AnnaBox::OnEnter()
{
    Puzzle::OnEnter();
    ShowBoxLayers(name, true);
}

void AnnaBox::OnLeave()
{
    Puzzle::OnLeave();
    // Only the visibility changes, so the player comes back to the same arrangement of tiles.
    ShowBoxLayers(name, false);
}

void RegisterAnnaBox(SceneFactory& factory)
{
    factory.Register("AnnaBox", MakeAnnaBox);
}
