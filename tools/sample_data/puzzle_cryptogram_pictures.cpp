// The letter grid of the huts: the wall with the rules and a note of clues, the sheet of
// letters cut into 35 tiles and the frame laid over them. The note tells the five words in
// the order the sheet shows them, so a player can work out every row.
#include <cctype>
#include <cstddef>
#include <string>

#include "puzzles/cryptogram.h"
#include "puzzles/puzzle_solutions.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

constexpr const char* kFolder = "data/gfx/puzzles/Cryptogram/";
constexpr double kGridLeft = 207.0;
constexpr double kGridTop = 200.0;
constexpr double kCellWidth = 55.0;
constexpr double kCellHeight = 40.0;
constexpr double kGridRight = kGridLeft + kCellWidth * Cryptogram::kColumns;
constexpr double kGridBottom = kGridTop + kCellHeight * Cryptogram::kRows;

// One clue per word, in the words' order.
constexpr std::array<const char*, 5> kClues{"the ship's master", "they hold her fast",
                                            "a storm at sea", "one who wanders", "a sailor's knot"};

void Rgba(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

bool Background(SampleWriter& out)
{
    CairoPicture picture(800, 600);
    cairo_t* cr = picture.Context();
    picture.FillRect(0, 0, 800, 600, 0xFF4A3826u);
    // Planks.
    for (int y = 0; y < 600; y += 60) {
        picture.FillRect(0, y, 800, 2, 0xFF2E2318u);
    }
    picture.CenteredText("CRYPTOGRAM", 400, 48, 40, 0xFFF0DDB0u);
    picture.CenteredText("Click a letter to swap it with the one below it (the bottom row swaps",
                         400, 100, 15, 0xFFE8D8B8u, false, 700);
    picture.CenteredText("with the row above). Make every row spell one of the five words.", 400,
                         122, 15, 0xFFE8D8B8u, false, 700);
    // The board under the letters.
    picture.FillRect(kGridLeft - 14, kGridTop - 14, kGridRight - kGridLeft + 28,
                     kGridBottom - kGridTop + 28, 0xFF1E1710u);
    // The note of clues.
    picture.FillRect(612, 170, 172, 250, 0xFFEADFC2u);
    Rgba(cr, 0xFF8A7350u);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 613, 171, 170, 248);
    cairo_stroke(cr);
    picture.CenteredText("Five words,", 698, 192, 15, 0xFF3A2A18u);
    picture.CenteredText("seven letters each:", 698, 212, 13, 0xFF3A2A18u, false);
    for (size_t i = 0; i < kClues.size(); ++i) {
        const std::string line = std::to_string(i + 1) + ". " + kClues[i];
        picture.CenteredText(line.c_str(), 698, 246 + 34.0 * static_cast<double>(i), 13,
                             0xFF3A2A18u, false, 160);
    }
    picture.CenteredText("Any row may hold any word.", 400, 450, 14, 0xFFE8D8B8u, false);
    return out.WritePicture(std::string(kFolder) + "Background.png", picture);
}

// Row r of the sheet spells word r, one letter to a tile.
bool Letters(SampleWriter& out)
{
    CairoPicture picture(static_cast<int>(kCellWidth) * Cryptogram::kColumns,
                         static_cast<int>(kCellHeight) * Cryptogram::kRows);
    cairo_t* cr = picture.Context();
    for (int r = 0; r < Cryptogram::kRows; ++r) {
        const char* word = puzzle_solutions::kCryptogramWords[static_cast<size_t>(r)];
        for (int c = 0; c < Cryptogram::kColumns; ++c) {
            const double x = kCellWidth * c;
            const double y = kCellHeight * r;
            picture.FillRect(x + 2, y + 2, kCellWidth - 4, kCellHeight - 4, 0xFFF3E6C4u);
            Rgba(cr, 0xFF9C7E52u);
            cairo_set_line_width(cr, 2);
            cairo_rectangle(cr, x + 3, y + 3, kCellWidth - 6, kCellHeight - 6);
            cairo_stroke(cr);
            const char letter[2] = {
                static_cast<char>(std::toupper(static_cast<unsigned char>(word[c]))), '\0'};
            picture.CenteredText(letter, x + kCellWidth / 2, y + kCellHeight / 2, 24,
                                 0xFF2A1C10u);
        }
    }
    return WriteCellSheet(out, std::string(kFolder) + "Text.png", picture,
                          GridCells(Cryptogram::kColumns, Cryptogram::kRows, "tile"));
}

// A brass frame round the board, open over the letters.
bool Frame(SampleWriter& out)
{
    CairoPicture picture(800, 600);
    cairo_t* cr = picture.Context();
    Rgba(cr, 0xFFB08A3Cu);
    cairo_set_line_width(cr, 8);
    cairo_rectangle(cr, kGridLeft - 8, kGridTop - 8, kGridRight - kGridLeft + 16,
                    kGridBottom - kGridTop + 16);
    cairo_stroke(cr);
    for (double x : {kGridLeft - 8, kGridRight + 8}) {
        for (double y : {kGridTop - 8, kGridBottom + 8}) {
            Rgba(cr, 0xFFE0C070u);
            cairo_arc(cr, x, y, 7, 0, 6.2832);
            cairo_fill(cr);
        }
    }
    return out.WritePicture(std::string(kFolder) + "Foreground.png", picture);
}

}  // namespace

bool BuildCryptogramPictures(SampleWriter& out)
{
    bool ok = Background(out);
    ok = Letters(out) && ok;
    ok = Frame(out) && ok;
    return ok;
}

}  // namespace sample_data
