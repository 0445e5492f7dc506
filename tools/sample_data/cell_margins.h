// The clear margin round every cell the game reads from a sheet. A linearly filtered quad
// blends the texel beyond each of its edges into its rim, whatever size it is drawn at: a
// cell whose edge falls at row 300.3 reads row 300, and the cell below it row 299. Nothing
// may be drawn on those texels, by the cell itself or by its neighbour.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/sample_data/sample_writer.h"

namespace sample_data {

// A rectangle the game reads, in fractions of the sheet as its code gives them.
struct SheetCell {
    std::string what;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

// The cell of a rectangle the game gives as left, top, right and bottom fractions.
template <typename TextureRect>
SheetCell CellOf(std::string what, const TextureRect& r)
{
    return {std::move(what), r.left, r.top, r.right, r.bottom};
}

// Two cells the game draws edge to edge, the second right of the first or below it, as they
// lie in the sheet, though it may slide one along the other (the bar beside its cap, the
// scepter's strips). Across that edge each reads the other's outer texels: each cell's line
// of texels along the edge must then be one colour all along, so that whatever part of the
// other stands beside it, the blend is the same. Cells that never slide (one picture shown in
// two parts, as the menu's fog) read across the edge what stands beside it on the screen too,
// and may be drawn over it.
enum class Beside { Right, Below };
enum class SeamKind { Sliding, Fixed };
struct CellSeam {
    std::string first;
    Beside where;
    std::string second;
    SeamKind kind = SeamKind::Sliding;
};

// Where a cell's drawing may lie, in pixel edges of the sheet: inside the texels the cell
// reads, a texel clear of each of its ends and of the texel beyond, which the neighbour reads.
struct CellArea {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};
CellArea DrawArea(const SheetCell& cell, int sheetWidth, int sheetHeight);

// The cells of a 1024 x 768 animation sheet cut in frames of that size, "frame 0" onwards.
std::vector<SheetCell> FrameCells(int frameSize, int count);
// The cells of a sheet cut in equal cells, row by row, as "<what> 1" onwards.
std::vector<SheetCell> GridCells(int columns, int rows, const std::string& what);
// Every frame of each cut of such a sheet, as "frame 3 of the 100-pixel cut": a sheet that
// games cut at more than one frame size.
std::vector<SheetCell> CutCells(const std::vector<int>& frameSizes);

// "" when every cell leaves the row and column beyond each edge, as filtering reads them,
// clear; otherwise the first that does not, as "frame 30: drawn at (812, 383), on the row or
// column next to it that filtering reads", or a seam whose cells do not meet edge to edge.
// pixels are 0xAARRGGBB, a row after another.
std::string CellMarginFault(const std::vector<uint32_t>& pixels, int width, int height,
                            const std::vector<SheetCell>& cells,
                            const std::vector<CellSeam>& seams = {});

// Writes the sheet when its cells leave their margins clear; otherwise writes nothing and
// says on standard error which sheet and cell.
bool WriteCellSheet(SampleWriter& out, const std::string& relPath, const CairoPicture& sheet,
                    const std::vector<SheetCell>& cells, const std::vector<CellSeam>& seams = {});

}  // namespace sample_data
