/*
 * Runs a letter puzzle in which clicks swap two letters of the same column until the rows spell
 * the solution words again. The constructor fills the rows with the solution, lays the letter
 * tiles in the same order and then applies fixed swaps to shuffle both. SwapCells changes the
 * letters and the tiles together, which is what lets CheckSolved judge the picture by comparing
 * text alone. Mouse input goes to the dialog canvas first, and only a left click it does not take
 * reaches the grid.
 */
#include "puzzles/cryptogram.h"

#include <cstring>
#include <string>
#include <utility>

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

// The letters lie between the background and the frame, so the frame covers the edges of the
// tiles.
constexpr int32_t kBackgroundDepth = 1497;
constexpr int32_t kLetterDepth = 1498;
constexpr int32_t kFrameDepth = 1499;

// Both tile games start alike; the letters shuffle their seventh column too, and the last two
// exchanges cancel, so it ends with only its first two rows exchanged.
constexpr std::array<SwapGrid::Swap, 3> kSeventhColumnSwaps{{{0, 1, 6}, {2, 3, 6}, {2, 3, 6}}};

// Evaluated at compile time, because the code below copies 7 bytes of each word and compares 8
// without looking at its length. The length is tested first, so the letter loop stays inside the
// word.
constexpr bool AllSevenLowerCaseLetters()
{
    for (const char* word : puzzle_solutions::kCryptogramWords) {
        if (std::char_traits<char>::length(word) != 7) {
            return false;
        }
        for (size_t i = 0; i < 7; ++i) {
            if (word[i] < 'a' || word[i] > 'z') {
                return false;
            }
        }
    }
    return true;
}
static_assert(AllSevenLowerCaseLetters(), "each row holds a word of seven lower-case letters");

Level* MakeCryptogram(const char* /*chapter*/, const char* /*path*/) { return new Cryptogram(); }

}  // namespace

Cryptogram::Cryptogram() : dialogs(this, Buttons::Actions())
{
    SetName(kLevelName);
    // Uses the name set just above, as do the layers, and the destructor undoes it under the same
    // name.
    KeepGroupInSmallGameArea(name, true);
    // Seven letters each (checked above); the eighth byte stays the terminator.
    for (int32_t r = 0; r < kRows; ++r) {
        std::memcpy(rows[static_cast<size_t>(r)].data(),
                    puzzle_solutions::kCryptogramWords[static_cast<size_t>(r)], 7);
    }
    dialogs.CreateCanvas();
    completed = false;
    Renderer* renderer = GetEngineServices().renderer;
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!renderer) {
        return;
    }
    // Clears layers of these names before adding them again, so no sprites are left over from an
    // earlier instance.
    for (const char* layer : {kLetterLayer, kFrameLayer, kBackgroundLayer}) {
        renderer->RemoveLayer(name, layer);
    }
    // The looping music needs a hardware renderer as well as a sound manager; the typing sounds do
    // not depend on the renderer's kind.
    if (renderer->IsHardware() && sounds) {
        piano = sounds->LoadSound(kPianoSound, SoundGroup::Music);
        sounds->PlaySoundLooped(piano);
    }
    typing.Load(sounds, kTypingSounds[0], kTypingSounds[1], kTypingSounds[2],
                SoundGroup::Effects);
    renderer->AddLayer(name, kLetterLayer, kLetterPicture);
    renderer->AddLayer(name, kFrameLayer, kFramePicture);
    renderer->SetLayerDepth(name, kFrameLayer, kFrameDepth);
    renderer->SetLayerDepth(name, kLetterLayer, kLetterDepth);
    if (Layer* frame = renderer->FindLayer(name, kFrameLayer)) {
        frame->AddSprite(0.0f, 0.0f, 800.0f, 600.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    renderer->AddLayer(name, kBackgroundLayer, kBackgroundPicture);
    renderer->SetLayerDepth(name, kBackgroundLayer, kBackgroundDepth);
    if (Layer* background = renderer->FindLayer(name, kBackgroundLayer)) {
        background->AddSprite(0.0f, 0.0f, 800.0f, 600.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    letterLayer = renderer->FindLayer(name, kLetterLayer);
    // Without the letters the buttons still come: they are the only way to skip or leave.
    dialogs.AddMenuAndHintButtons();
    if (letterLayer) {
        // The tiles must exist before the swaps, which exchange them in the grid along with the
        // letters.
        AddTiles();
        ApplyStartSwaps();
    }
}

Cryptogram::~Cryptogram()
{
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kLetterLayer, kFrameLayer, kBackgroundLayer}) {
            renderer->RemoveLayer(name, layer);
        }
    }
    ReleaseSound(GetEngineServices().soundManager, &piano);
    typing.Release();
    KeepGroupInSmallGameArea(name, false);
}

void Cryptogram::AddTiles()
{
    for (int32_t r = 0; r < kRows; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
            float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
            grid.GetCellRect(r, c, &x0, &y0, &x1, &y1);
            grid.GetCellUV(r, c, &u0, &v0, &u1, &v1);
            // Each tile is cut from the picture at its solved place, so before the start swaps the
            // picture reads as the solution.
            grid.SetTile(r, c, letterLayer->AddSprite(x0, y0, x1, y1, u0, v0, u1, v1, 0.0f));
        }
    }
}

void Cryptogram::ApplyStartSwaps()
{
    // The start order is fixed, not random, and each step could be undone by a click-like swap in
    // the same column, so the puzzle can always be solved.
    for (const SwapGrid::Swap& s : SwapGrid::kStartSwaps) {
        SwapCells(s.rowA, s.rowB, s.column);
    }
    for (const SwapGrid::Swap& s : kSeventhColumnSwaps) {
        SwapCells(s.rowA, s.rowB, s.column);
    }
}

void Cryptogram::SwapCells(int32_t rowA, int32_t rowB, int32_t column)
{
    // The letters follow only if the grid reports a swap; otherwise text and picture would drift
    // apart.
    if (grid.SwapCells(letterLayer, rowA, rowB, column)) {
        std::swap(rows[static_cast<size_t>(rowA)][static_cast<size_t>(column)],
                  rows[static_cast<size_t>(rowB)][static_cast<size_t>(column)]);
    }
}

bool Cryptogram::CheckSolved() const
{
    // Looks for each word in any row, so the order of the rows does not matter: the first word may
    // stand in the last row.
    for (const char* word : puzzle_solutions::kCryptogramWords) {
        bool found = false;
        for (const auto& row : rows) {
            // Eight bytes take in the terminator as well as the seven letters.
            found = found || std::memcmp(row.data(), word, 8) == 0;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

const char* Cryptogram::GetRow(int32_t row) const
{
    // A row number outside the grid gives an empty text rather than a null pointer.
    return row >= 0 && row < kRows ? rows[static_cast<size_t>(row)].data() : "";
}

int Cryptogram::Update(float dt)
{
    // Only the dialogs need time; the puzzle itself changes on clicks alone.
    dialogs.Update(dt);
    return 1;
}

void Cryptogram::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnMouseMove(mouse, dx, dy);
    }
}

void Cryptogram::OnRightButton(Mouse* mouse, int pressed)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnRightButton(mouse, pressed);
    }
}

void Cryptogram::OnMiddleButton(Mouse* mouse, int pressed)
{
    if (UICanvas* canvas = dialogs.GetCanvas()) {
        canvas->OnMiddleButton(mouse, pressed);
    }
}

void Cryptogram::OnLeftButton(Mouse* mouse, int pressed)
{
    UICanvas* canvas = dialogs.GetCanvas();
    // A result of 1 means the canvas used the click, so a button lying over the tiles does not
    // also swap letters.
    if (canvas && canvas->OnLeftButton(mouse, pressed) == 1) {
        return;
    }
    if (!pressed || !letterLayer || !mouse || dialogs.IsDialogOpen()) {
        return;
    }
    SwapGrid::Swap swap;
    // PickSwap fills in the swap only when it returns true; a click that picks nothing makes no
    // sound.
    if (!grid.PickSwap(mouse->GetX(), mouse->GetY(), &swap)) {
        return;
    }
    SwapCells(swap.rowA, swap.rowB, swap.column);
    typing.PlayThenAdvance();
    // Tested after each swap, as this is the only place where the player changes the rows.
    if (CheckSolved()) {
        dialogs.ShowSolved(kSolvedText);
    }
}

void RegisterCryptogram(SceneFactory& factory)
{
    factory.Register("Cryptogram", MakeCryptogram);
}
