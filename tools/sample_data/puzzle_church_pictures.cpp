// The chapel wall's memory panel: the stone wall, numbered covers, faces whose pairs share a
// sign and a colour, the finished cabinet picture that fades in pair by pair, and the flip
// sheet; its two sounds.
#include <array>
#include <string>
#include <vector>

#include "puzzles/church_puzzle.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/puzzle_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/screen_layout.h"

namespace sample_data {

namespace {

constexpr const char* kFolder = "data/gfx/puzzles/Church_Puzzle/";
constexpr int kCell = ChurchPuzzle::kCell;
constexpr int kColumns = ChurchPuzzle::kColumns;
constexpr int kCells = ChurchPuzzle::kCells;
// Where the grid's corner lies on the screen.
constexpr double kGridX = ChurchPuzzle::kGridX;
constexpr double kGridY = ChurchPuzzle::kGridY;
// Each tile is drawn inside its cell, the lowest row's clear of the MENU and SKIP panels at y
// 640: the cells of that row reach 657.
constexpr double kTileInset = 6;
constexpr double kTileFoot = 22;
constexpr std::array<uint32_t, 6> kPairColours{0xFF4A90D9u, 0xFFD9A84Au, 0xFF5FB85Fu,
                                               0xFFE8E8E8u, 0xFFC04A4Au, 0xFF9A6AD0u};

double CellX(int cell)
{
    return (cell % kColumns) * kCell;
}

double CellY(int cell)
{
    return (cell / kColumns) * kCell;
}

// The part of the cell that a tile's pictures draw, in the sheets' pixels.
ScreenRect TileRect(int cell)
{
    return {static_cast<float>(CellX(cell) + kTileInset),
            static_cast<float>(CellY(cell) + kTileInset),
            static_cast<float>(kCell - 2 * kTileInset),
            static_cast<float>(kCell - kTileInset - kTileFoot)};
}

// Drawing from here on stays inside the twelve tiles.
void ClipToTiles(cairo_t* cr)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const ScreenRect t = TileRect(cell);
        cairo_rectangle(cr, t.x, t.y, t.w, t.h);
    }
    cairo_clip(cr);
}

// The pair a cell belongs to, by its place in the table.
int PairOf(int cell)
{
    for (size_t i = 0; i < puzzle_solutions::kChurchPairs.size(); ++i) {
        const auto& pair = puzzle_solutions::kChurchPairs[i];
        if (pair.first == cell || pair.second == cell) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    picture.FillRect(0, 0, 1024, 768, 0xFF5A5650u);
    for (int row = 0; row < 768; row += 48) {
        picture.FillRect(0, row, 1024, 3, 0xFF3E3A36u);
    }
    ScreenLayout layout;
    // The tiles the game lays over the wall's recess, which ends at the panels' top.
    for (int cell = 0; cell < kCells; ++cell) {
        const ScreenRect t = TileRect(cell);
        layout.Add("tile " + std::to_string(cell + 1),
                   {static_cast<float>(kGridX) + t.x, static_cast<float>(kGridY) + t.y, t.w, t.h});
    }
    picture.FillRect(96, 41, 828, 599, 0xFF2A2622u);
    layout.Add("the title", {112.0f, 8.0f, 800.0f, 30.0f});
    picture.CenteredText("CHAPEL WALL: turn two tiles, find the six pairs", 512, 22, 22,
                         0xFFF2E3C2u, true, 800);
    const std::string path = std::string(kFolder) + "Background.png";
    return WritePuzzleBackground(out, path, picture, "ChurchPuzzle", layout);
}

// The tiles the puzzle reads of each of its sheets.
std::vector<SheetCell> Tiles()
{
    return GridCells(ChurchPuzzle::kColumns, ChurchPuzzle::kRows, "tile");
}

bool Covers(SampleWriter& out)
{
    CairoPicture picture(808, 606);
    for (int cell = 0; cell < kCells; ++cell) {
        const double x = CellX(cell);
        const double y = CellY(cell);
        const ScreenRect t = TileRect(cell);
        picture.FillRect(t.x, t.y, t.w, t.h, 0xFF2E2A26u);
        picture.FillRect(t.x + 4, t.y + 4, t.w - 8, t.h - 8, 0xFF8C8478u);
        picture.CenteredText("?", x + kCell / 2.0, y + kCell / 2.0 - 16, 80, 0xFF4A443Cu);
        picture.CenteredText(std::to_string(cell + 1).c_str(), x + kCell / 2.0, y + kCell - 50,
                             22, 0xFF2E2A26u);
    }
    return WriteCellSheet(out, std::string(kFolder) + "layer2.png", picture, Tiles());
}

bool Faces(SampleWriter& out)
{
    CairoPicture picture(808, 606);
    for (int cell = 0; cell < kCells; ++cell) {
        const int pair = PairOf(cell);
        const double x = CellX(cell);
        const ScreenRect t = TileRect(cell);
        picture.FillRect(t.x, t.y, t.w, t.h, 0xFF1E1A16u);
        picture.FillRect(t.x + 4, t.y + 4, t.w - 8, t.h - 8, kPairColours[pair]);
        picture.CenteredText(puzzle_solutions::kChurchPairs[pair].sign, x + kCell / 2.0,
                             t.y + t.h / 2.0, 34, 0xFF101010u, true, kCell - 40);
    }
    return WriteCellSheet(out, std::string(kFolder) + "layer1.png", picture, Tiles());
}

// The cabinet door behind the panel, one picture over all twelve tiles.
bool Finished(SampleWriter& out)
{
    CairoPicture picture(808, 606);
    ClipToTiles(picture.Context());
    picture.FillRect(0, 0, 808, 606, 0xFF6B4424u);
    picture.FillRect(40, 40, 728, 526, 0xFF8A5A30u);
    picture.FillRect(398, 40, 12, 526, 0xFF4A2E18u);
    picture.CenteredText("SECRET CABINET", 404, 303, 64, 0xFFF0D060u, true, 700);
    for (int cell = 0; cell < kCells; ++cell) {
        picture.CenteredText(puzzle_solutions::kChurchPairs[PairOf(cell)].sign,
                             CellX(cell) + kCell / 2.0, CellY(cell) + 30, 18, 0xFFF0D060u);
    }
    return WriteCellSheet(out, std::string(kFolder) + "fixed.png", picture, Tiles());
}

}  // namespace

bool BuildChurchPuzzlePictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Covers(out) && ok;
    ok = Faces(out) && ok;
    ok = Finished(out) && ok;
    ok = WriteFrameSheet(out, "data/gfx/Anim/flip.png", "FLIP", 256, 0xFFF0E0A0u) && ok;
    ok = WriteShortTone(out, "data/sfx/Church/TileFlip.ogg", 900.0, 3300) && ok;
    ok = WriteShortTone(out, "data/sfx/Church/puzzle_correct.ogg", 784.0, 11025) && ok;
    return ok;
}

}  // namespace sample_data
