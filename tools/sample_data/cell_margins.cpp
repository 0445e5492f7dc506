#include "tools/sample_data/cell_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/sprite_sheet.h"

namespace sample_data {

namespace {

// The texels a quad reading [t0, t1) of an axis can blend, drawn at any size: its pixel
// centres sample from t0 to t1, and each sample reads the two texels round it.
struct TexelSpan {
    int first = 0;
    int last = 0;
};

TexelSpan ReadSpan(float fraction0, float fraction1, int size)
{
    // In single precision, as the GPU scales the coordinates.
    const float t0 = fraction0 * static_cast<float>(size);
    const float t1 = fraction1 * static_cast<float>(size);
    return {static_cast<int>(std::floor(static_cast<double>(t0) - 0.5)),
            static_cast<int>(std::ceil(static_cast<double>(t1) - 0.5))};
}

uint32_t AlphaAt(const std::vector<uint32_t>& pixels, int width, int x, int y)
{
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] >>
           24;
}

std::string Drawn(const SheetCell& cell, int x, int y)
{
    return cell.what + ": drawn at (" + std::to_string(x) + ", " + std::to_string(y) +
           "), on the row or column next to it that filtering reads";
}

const SheetCell* Named(const std::vector<SheetCell>& cells, const std::string& what)
{
    for (const SheetCell& cell : cells) {
        if (cell.what == what) {
            return &cell;
        }
    }
    return nullptr;
}

// Whether the texels from (x0, y0) to (x1, y1), a column or a row, are all of one colour.
bool OneColour(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int x1, int y1)
{
    const uint32_t first = pixels[static_cast<size_t>(y0) * static_cast<size_t>(width) +
                                  static_cast<size_t>(x0)];
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                       static_cast<size_t>(x)] != first) {
                return false;
            }
        }
    }
    return true;
}

// "" when the seam's cells meet along the whole edge, each with its line of texels along it
// of one colour; otherwise what is wrong.
std::string SeamFault(const std::vector<uint32_t>& pixels, int width, int height,
                      const std::vector<SheetCell>& cells, const CellSeam& seam)
{
    const SheetCell* a = Named(cells, seam.first);
    const SheetCell* b = Named(cells, seam.second);
    const std::string both = seam.first + " and " + seam.second;
    const bool right = seam.where == Beside::Right;
    if (!a || !b ||
        !(right ? a->u1 == b->u0 && a->v0 == b->v0 && a->v1 == b->v1
                : a->v1 == b->v0 && a->u0 == b->u0 && a->u1 == b->u1)) {
        return both + ": not edge to edge along the whole edge";
    }
    if (seam.kind == SeamKind::Fixed) {
        return "";
    }
    // The texels inside the cells along the edge, on either side of it.
    const TexelSpan along = right ? ReadSpan(a->v0, a->v1, height) : ReadSpan(a->u0, a->u1, width);
    const int size = right ? height : width;
    const int from = std::max(along.first + 1, 0);
    const int to = std::min(along.last - 1, size - 1);
    const TexelSpan across = right ? ReadSpan(a->u0, a->u1, width) : ReadSpan(a->v0, a->v1, height);
    for (int line : {across.last - 1, across.last}) {
        const bool same = right ? OneColour(pixels, width, line, from, line, to)
                                : OneColour(pixels, width, from, line, to, line);
        if (!same) {
            return both + ": " + (right ? "column " : "row ") + std::to_string(line) +
                   " along their edge is not one colour";
        }
    }
    return "";
}

// Whether a seam joins the cell along that edge: its right or bottom one when it is the
// seam's first cell, its left or top one when it is the second.
bool Joined(const std::vector<CellSeam>& seams, const std::string& cell, Beside where,
            bool first)
{
    return std::any_of(seams.begin(), seams.end(), [&](const CellSeam& seam) {
        return seam.where == where && (first ? seam.first : seam.second) == cell;
    });
}

}  // namespace

CellArea DrawArea(const SheetCell& cell, int sheetWidth, int sheetHeight)
{
    const TexelSpan xs = ReadSpan(cell.u0, cell.u1, sheetWidth);
    const TexelSpan ys = ReadSpan(cell.v0, cell.v1, sheetHeight);
    return {static_cast<double>(xs.first + 2), static_cast<double>(ys.first + 2),
            static_cast<double>(xs.last - 1), static_cast<double>(ys.last - 1)};
}

std::vector<SheetCell> FrameCells(int frameSize, int count)
{
    std::vector<SheetCell> cells;
    for (int n = 0; n < count; ++n) {
        float u = 0.0f;
        float v = 0.0f;
        float du = 0.0f;
        float dv = 0.0f;
        GetSheetCellUV(n, &u, &v, &du, &dv, frameSize);
        cells.push_back({"frame " + std::to_string(n), u, v, u + du, v + dv});
    }
    return cells;
}

std::vector<SheetCell> GridCells(int columns, int rows, const std::string& what)
{
    std::vector<SheetCell> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // One division each, as the games make it: the same fraction whatever the cell's
            // size in pixels.
            cells.push_back({what + " " + std::to_string(cells.size() + 1),
                             static_cast<float>(c) / static_cast<float>(columns),
                             static_cast<float>(r) / static_cast<float>(rows),
                             static_cast<float>(c + 1) / static_cast<float>(columns),
                             static_cast<float>(r + 1) / static_cast<float>(rows)});
        }
    }
    return cells;
}

std::vector<SheetCell> CutCells(const std::vector<int>& frameSizes)
{
    std::vector<SheetCell> cells;
    for (int size : frameSizes) {
        for (SheetCell& cell : FrameCells(size, GetSheetFrameCount(size))) {
            cell.what += " of the " + std::to_string(size) + "-pixel cut";
            cells.push_back(cell);
        }
    }
    return cells;
}

std::string CellMarginFault(const std::vector<uint32_t>& pixels, int width, int height,
                            const std::vector<SheetCell>& cells, const std::vector<CellSeam>& seams)
{
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return "the sheet is not " + std::to_string(width) + " x " + std::to_string(height);
    }
    for (const CellSeam& seam : seams) {
        const std::string fault = SeamFault(pixels, width, height, cells, seam);
        if (!fault.empty()) {
            return fault;
        }
    }
    for (const SheetCell& cell : cells) {
        const bool joinedLeft = Joined(seams, cell.what, Beside::Right, false);
        const bool joinedRight = Joined(seams, cell.what, Beside::Right, true);
        const bool joinedTop = Joined(seams, cell.what, Beside::Below, false);
        const bool joinedBottom = Joined(seams, cell.what, Beside::Below, true);
        const TexelSpan xs = ReadSpan(cell.u0, cell.u1, width);
        const TexelSpan ys = ReadSpan(cell.v0, cell.v1, height);
        // Beyond the sheet's edge the texture repeats the cell's own outer texels.
        const int left = std::max(xs.first, 0);
        const int right = std::min(xs.last, width - 1);
        const int top = std::max(ys.first, 0);
        const int bottom = std::min(ys.last, height - 1);
        for (int y : {joinedTop ? -1 : ys.first, joinedBottom ? height : ys.last}) {
            for (int x = left; y >= 0 && y < height && x <= right; ++x) {
                if (AlphaAt(pixels, width, x, y) > 0) {
                    return Drawn(cell, x, y);
                }
            }
        }
        for (int x : {joinedLeft ? -1 : xs.first, joinedRight ? width : xs.last}) {
            for (int y = top; x >= 0 && x < width && y <= bottom; ++y) {
                if (AlphaAt(pixels, width, x, y) > 0) {
                    return Drawn(cell, x, y);
                }
            }
        }
    }
    return "";
}

bool WriteCellSheet(SampleWriter& out, const std::string& relPath, const CairoPicture& sheet,
                    const std::vector<SheetCell>& cells, const std::vector<CellSeam>& seams)
{
    const std::string fault =
        CellMarginFault(sheet.Pixels(), sheet.Width(), sheet.Height(), cells, seams);
    if (!fault.empty()) {
        std::fprintf(stderr, "velmora_sample_data: %s: %s\n", relPath.c_str(), fault.c_str());
        return false;
    }
    return out.WritePicture(relPath, sheet);
}

}  // namespace sample_data
