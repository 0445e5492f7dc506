/*
 * Runs a memory game on a 4 x 3 grid, where covers with alpha 0 reveal the faces beneath. A click
 * goes through OnLeftButton to TurnTile, and CheckPairs then starts either the fade of a matched
 * pair or the wait before two unequal tiles are covered again. Update drives whichever of the two
 * is running, and clicks on tiles are ignored until it ends, so no more than two unmatched tiles
 * are ever open. The arrays for covers, faces, solved tiles, open and matched share the cell
 * number, row x 4 + column.
 */
#include "puzzles/church_puzzle.h"

#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_seam.h"
#include "scenes/ms_step.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_layers.h"

namespace {

constexpr const char* kGroup = "ChurchPuzzle";
constexpr const char* kBackground = "TB_Background";
constexpr const char* kFaces = "BelowLayer";
constexpr const char* kCovers = "UpperLayer";
constexpr const char* kSolved = "SolvedLayer";
constexpr const char* kFlipLayer = "PuzzleAnim";
constexpr const char* kFolder = "./data/gfx/Puzzles/Church_Puzzle/";

constexpr int32_t kGridX = ChurchPuzzle::kGridX;
constexpr int32_t kGridY = ChurchPuzzle::kGridY;
constexpr int32_t kCell = ChurchPuzzle::kCell;
// The grid spans x 106 to 914 and y 51 to 657.
constexpr int32_t kGridRight = kGridX + kCell * ChurchPuzzle::kColumns;
constexpr int32_t kGridBottom = kGridY + kCell * ChurchPuzzle::kRows;
// The flip animation is larger than a tile and stands over it.
constexpr float kFlipOffsetX = -26.0f;
// A frame is 54 larger than a cell each way, so these offsets put roughly half the excess on the
// left and top.
constexpr float kFlipOffsetY = -24.0f;
constexpr int kFlipFrameSize = 256;

// Both times count from the second click: two unequal tiles stay visible for a second, while a
// matched pair rests for 700 ms before its fade.
constexpr uint32_t kCoverBackMs = 1000;
constexpr uint32_t kFadeStartMs = 700;
constexpr float kFadeMs = 1000.0f;

int32_t LoadEffect(const char* path)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    const int32_t id = sounds ? sounds->LoadSound(path, SoundGroup::Effects) : 0;
    // Zero stands for no sound, so Play can skip a failed load.
    return id > 0 ? id : 0;
}

void Play(int32_t id)
{
    if (id != 0) {
        if (SoundManager* sounds = GetEngineServices().soundManager) {
            sounds->PlaySound(id);
        }
    }
}

std::string Picture(const char* file)
{
    return std::string(kFolder) + file;
}

// Cuts one cell out of a picture that covers the whole grid, 4 x 202 = 808 by 3 x 202 = 606, so
// neighbouring tiles join without a seam. Cell 6 is row 1, column 2: it stands at (510, 253) and
// starts at u = 0.5, v = 1/3.
int32_t AddTile(Layer* layer, int32_t cell)
{
    const int32_t row = cell / ChurchPuzzle::kColumns;
    const int32_t column = cell % ChurchPuzzle::kColumns;
    const float x = static_cast<float>(kGridX + kCell * column);
    const float y = static_cast<float>(kGridY + kCell * row);
    const float u0 = static_cast<float>(kCell * column) / 808.0f;
    const float v0 = static_cast<float>(kCell * row) / 606.0f;
    const float u1 = static_cast<float>(kCell * column + kCell) / 808.0f;
    const float v1 = static_cast<float>(kCell * row + kCell) / 606.0f;
    return layer->AddSprite(x, y, x + kCell, y + kCell, u0, v0, u1, v1, 0.0f);
}

float FlipX(int32_t cell)
{
    return static_cast<float>(kGridX + kCell * (cell % ChurchPuzzle::kColumns)) + kFlipOffsetX;
}

float FlipY(int32_t cell)
{
    return static_cast<float>(kGridY + kCell * (cell / ChurchPuzzle::kColumns)) + kFlipOffsetY;
}

}  // namespace

ChurchPuzzle::ChurchPuzzle()
{
    SetName(kGroup);
    completed = false;
    Renderer* renderer = GetEngineServices().renderer;
    if (renderer) {
        // Layers of the same names are removed first, so the new ones do not add to tiles left
        // from an earlier instance.
        for (const char* layer : {kCovers, kFaces, kSolved, kBackground}) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
    SetSolvedMessage("There is a secret cabinet in the wall! I better look inside.");
    faceLayer = AddPuzzleLayer(kFaces, Picture("layer1.png").c_str(), 1497);
    coverLayer = AddPuzzleLayer(kCovers, Picture("layer2.png").c_str(), 1498);
    solvedLayer = AddPuzzleLayer(kSolved, Picture("fixed.png").c_str(), 1500);
    AddPuzzleLayer(kBackground, Picture("Background.png").c_str(), 1495,
                   LayerFill::Screen1024x768);
    // SetAlpha ignores negative sprite ids, so tiles that never get created below can still be
    // passed to it.
    covers.fill(-1);
    faces.fill(-1);
    solvedTiles.fill(-1);
    correctSound = LoadEffect("./data/sfx/Church/puzzle_correct.ogg");
    // Without covers there is no game: OnLeftButton checks the same pointer and ignores clicks.
    if (!coverLayer) {
        return;
    }
    flipSounds[0] = LoadEffect("./data/sfx/Church/TileFlip.ogg");
    flipSounds[1] = LoadEffect("./data/sfx/Church/TileFlip.ogg");
    for (int32_t cell = 0; cell < kCells; ++cell) {
        covers[cell] = AddTile(coverLayer, cell);
    }
    if (!faceLayer) {
        return;
    }
    for (int32_t cell = 0; cell < kCells; ++cell) {
        faces[cell] = AddTile(faceLayer, cell);
    }
    for (int32_t cell = 0; solvedLayer && cell < kCells; ++cell) {
        solvedTiles[cell] = AddTile(solvedLayer, cell);
        // The finished picture is laid out in full but invisible; UpdatePairFade reveals it two
        // cells at a time.
        solvedLayer->SetSpriteAlpha(solvedTiles[cell], 0.0f);
    }
    flipLayer = AddPuzzleLayer(kFlipLayer, "./data/gfx/Anim/flip.png", 1900);
}

ChurchPuzzle::~ChurchPuzzle()
{
    // The flips' sprites live on their layer, so they go first.
    for (SpriteAnimation*& flip : flips) {
        delete flip;
        flip = nullptr;
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kCovers, kFaces, kSolved, kBackground, kFlipLayer}) {
            renderer->RemoveLayer(kGroup, layer);
        }
    }
    for (int32_t* sound : {&flipSounds[0], &flipSounds[1], &correctSound}) {
        ReleaseSound(GetEngineServices().soundManager, sound);
    }
}

Level* ChurchPuzzle::Make(const char* /*chapter*/, const char* /*path*/)
{
    return new ChurchPuzzle;
}

void RegisterChurchPuzzle(SceneFactory& factory)
{
    factory.Register("ChurchPuzzle", ChurchPuzzle::Make);
}

int32_t ChurchPuzzle::CellAt(int32_t x, int32_t y)
{
    // The far edges pass this test, since it uses > rather than >=. At x = 914 the division gives
    // column 808 / 202 = 4, which the check below turns into -1.
    if (x < kGridX || x > kGridRight || y < kGridY || y > kGridBottom) {
        return -1;
    }
    const int32_t column = (x - kGridX) / kCell;
    const int32_t row = (y - kGridY) / kCell;
    if (column >= kColumns || row >= kRows) {
        return -1;
    }
    return row * kColumns + column;
}

void ChurchPuzzle::SetAlpha(Layer* layer, int32_t sprite, float alpha)
{
    if (layer && sprite >= 0) {
        layer->SetSpriteAlpha(sprite, alpha);
    }
}

void ChurchPuzzle::OnEnter()
{
    Puzzle::OnEnter();
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kCovers, kFaces, kSolved, kBackground, kFlipLayer}) {
            renderer->SetLayerVisible(kGroup, layer, true);
        }
    }
}

void ChurchPuzzle::OnLeave()
{
    Puzzle::OnLeave();
    // The flips too: one caught mid-run would stay frozen over the next scene.
    if (Renderer* renderer = GetEngineServices().renderer) {
        for (const char* layer : {kCovers, kFaces, kSolved, kBackground, kFlipLayer}) {
            renderer->SetLayerVisible(kGroup, layer, false);
        }
    }
}

void ChurchPuzzle::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    // Open dialogs do not stop the tiles.
    if (!pressed || !mouse || coverBackPending || fadeRunning || !coverLayer) {
        return;
    }
    const int32_t cell = CellAt(mouse->GetX(), mouse->GetY());
    if (cell < 0 || matched[cell] != 0 || open[cell]) {
        return;
    }
    TurnTile(cell);
}

void ChurchPuzzle::TurnTile(int32_t cell)
{
    // The tile opens at once; the flip animation only plays on top and does not delay the pair
    // check.
    SetAlpha(coverLayer, covers[cell], 0.0f);
    open[cell] = true;
    ++openCount;
    StartFlip(FlipX(cell), FlipY(cell));
    CheckPairs();
}

SpriteAnimation* ChurchPuzzle::NewFlip(float x, float y)
{
    return new SpriteAnimation(x, y, false, 1, kFlipFrameSize, 0, flipLayer);
}

void ChurchPuzzle::StartFlip(float x, float y)
{
    // A second tile turned while the first flip still runs gets neither animation nor sound, but
    // it is open all the same.
    if (SpriteAnimation::IsRunning(flips[0])) {
        return;
    }
    // A finished flip is kept until its slot is needed again; deleting an empty slot does nothing.
    delete flips[0];
    flips[0] = NewFlip(x, y);
    PlayFlipSound();
}

void ChurchPuzzle::StartCoverFlips(float x1, float y1, float x2, float y2)
{
    // Two tiles are covered together, but only the first slot plays the sound, so it is heard
    // once. Each slot is skipped on its own if its flip is still running.
    if (!SpriteAnimation::IsRunning(flips[0])) {
        delete flips[0];
        flips[0] = NewFlip(x1, y1);
        PlayFlipSound();
    }
    if (SpriteAnimation::IsRunning(flips[1])) {
        return;
    }
    delete flips[1];
    flips[1] = NewFlip(x2, y2);
}

void ChurchPuzzle::PlayFlipSound()
{
    // Switches before playing, so the very first flip uses entry 1 and later ones alternate.
    flipSoundCounter = flipSoundCounter == 0 ? 1 : 0;
    Play(flipSounds[flipSoundCounter]);
}

void ChurchPuzzle::CheckPairs()
{
    for (const puzzle_solutions::ChurchPair& pair : puzzle_solutions::kChurchPairs) {
        const int32_t a = pair.first;
        const int32_t b = pair.second;
        // Matched tiles stay open for good, so without the matched test each later click would
        // count the old pairs again.
        if (open[a] && open[b] && matched[a] == 0 && matched[b] == 0) {
            ++pairsFound;
            matched[a] = 1;
            matched[b] = 1;
            StartPairFade(a, b);
        }
    }
    // This must come after the loop: a match has set fadeRunning by now, which keeps its two tiles
    // from being covered. A single open tile leaves openCount at 1 and nothing happens.
    if (!fadeRunning && openCount == 2) {
        coverBackPending = true;
        openCount = 0;
    }
    // Reached once, since after the sixth pair no unmatched cell is left to call TurnTile. The
    // message comes with the click, before the last fade has run.
    if (pairsFound == kPairs) {
        ShowSolved();
    }
}

void ChurchPuzzle::StartPairFade(int32_t first, int32_t second)
{
    fadingPair = {first, second};
    fadeRunning = true;
    Play(correctSound);
    fadeAlpha = 0.0f;
    fadeTimer = 0;
}

int ChurchPuzzle::Update(float dt)
{
    Puzzle::Update(dt);
    for (SpriteAnimation* flip : flips) {
        if (!flip) {
            continue;
        }
        flip->Update(dt);
        if (flip->IsFinished()) {
            GetGameSeam().SetCursorState("NORMAL");
        }
    }
    // The wait and the fade never overlap: each starts from a click, and clicks are blocked while
    // either runs.
    if (coverBackPending) {
        UpdateCoverBack(dt);
    }
    if (fadeRunning) {
        UpdatePairFade(dt);
    }
    return 1;
}

void ChurchPuzzle::UpdateCoverBack(float dt)
{
    // The update that passes the limit only adds time, and the next one acts. With steps of 16 ms
    // the timer reaches 1008 on the 63rd update and the tiles are covered on the 64th.
    if (coverBackTimer <= kCoverBackMs) {
        coverBackTimer += static_cast<uint32_t>(MsStep(dt));
        return;
    }
    // The two tiles to flip back are the open ones still unmatched, found before re-covering.
    std::array<int32_t, 2> turned{-1, -1};
    int32_t found = 0;
    for (int32_t cell = 0; cell < kCells; ++cell) {
        if (open[cell] && matched[cell] == 0 && found < 2) {
            turned[found++] = cell;
        }
    }
    for (int32_t cell = 0; cell < kCells; ++cell) {
        // Every unmatched cell is covered, not just the two found, while matched ones keep their
        // faces.
        if (matched[cell] == 0) {
            SetAlpha(coverLayer, covers[cell], 1.0f);
            open[cell] = false;
        }
    }
    coverBackTimer = 0;
    coverBackPending = false;
    if (found == 2) {
        StartCoverFlips(FlipX(turned[0]), FlipY(turned[0]), FlipX(turned[1]), FlipY(turned[1]));
    }
}

void ChurchPuzzle::UpdatePairFade(float dt)
{
    fadeTimer += static_cast<uint32_t>(MsStep(dt));
    // Returning here also keeps the unsigned subtraction below from wrapping round.
    if (fadeTimer <= kFadeStartMs) {
        return;
    }
    // At 1200 ms alpha is (1200 - 700) / 1000 = 0.5. The fade ends on the first update past 1700
    // ms.
    fadeAlpha = static_cast<float>(fadeTimer - kFadeStartMs) / kFadeMs;
    if (fadeAlpha > 1.0f) {
        fadeAlpha = 1.0f;
        fadeRunning = false;
        fadeTimer = 0;
        // A match leaves openCount at 2 until here; without the reset the next single tile would
        // make it 3 and a wrong pair would never be covered.
        openCount = 0;
    }
    // Runs after the clamp, so the last update leaves both tiles at exactly full alpha.
    SetAlpha(solvedLayer, solvedTiles[fadingPair[0]], fadeAlpha);
    SetAlpha(solvedLayer, solvedTiles[fadingPair[1]], fadeAlpha);
}
