/*
 * Maps presses to pairs of cells and keeps track of which sprite lies in which cell. A caller
 * fills the cells with SetTile, asks PickSwap which two a press means, and hands them to
 * SwapCells, which moves the sprites and then the entries. The entries lie row after row, with the
 * grid's own column count as the stride, not kMaxColumns.
 */
#include "puzzles/swap_grid.h"

#include <algorithm>
#include <utility>

#include "engine/layer.h"

SwapGrid::SwapGrid(int32_t left, int32_t top, int32_t cellWidth, int32_t cellHeight,
                   int32_t rows, int32_t columns)
    : left(left),
      top(top),
      cellWidth(std::max(cellWidth, 1)),
      cellHeight(std::max(cellHeight, 1)),
      rows(std::clamp(rows, 2, kMaxRows)),
      columns(std::clamp(columns, 1, kMaxColumns))
{
    // -1 marks a cell without a sprite, the same value GetTile gives for a cell outside.
    tiles.fill(-1);
}

bool SwapGrid::PickSwap(int32_t x, int32_t y, Swap* swap) const
{
    const int32_t right = left + cellWidth * columns;
    const int32_t bottom = top + cellHeight * rows;
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    const int32_t column = (x - left) / cellWidth;
    // x == right passes the test above but divides to columns, one past the last.
    if (column >= columns) {
        return false;
    }
    // With five rows of height 100, a press 450 below the top gives row 4, cut to 3, so rows 3 and
    // 4 are exchanged.
    const int32_t row = std::min((y - top) / cellHeight, rows - 2);
    if (swap) {
        *swap = Swap{row, row + 1, column};
    }
    return true;
}

void SwapGrid::GetCellRect(int32_t row, int32_t column, float* x0, float* y0, float* x1,
                           float* y1) const
{
    *x0 = static_cast<float>(left + cellWidth * column);
    *y0 = static_cast<float>(top + cellHeight * row);
    *x1 = *x0 + static_cast<float>(cellWidth);
    *y1 = *y0 + static_cast<float>(cellHeight);
}

void SwapGrid::GetCellUV(int32_t row, int32_t column, float* u0, float* v0, float* u1,
                         float* v1) const
{
    const float width = static_cast<float>(cellWidth * columns);
    const float height = static_cast<float>(cellHeight * rows);
    *u0 = static_cast<float>(cellWidth * column) / width;
    *u1 = static_cast<float>(cellWidth * column + cellWidth) / width;
    *v0 = static_cast<float>(cellHeight * row) / height;
    *v1 = static_cast<float>(cellHeight * row + cellHeight) / height;
}

bool SwapGrid::Holds(int32_t row, int32_t column) const
{
    return row >= 0 && row < rows && column >= 0 && column < columns;
}

int32_t SwapGrid::GetTile(int32_t row, int32_t column) const
{
    return Holds(row, column) ? tiles[static_cast<size_t>(row * columns + column)] : -1;
}

void SwapGrid::SetTile(int32_t row, int32_t column, int32_t sprite)
{
    if (Holds(row, column)) {
        tiles[static_cast<size_t>(row * columns + column)] = sprite;
    }
}

bool SwapGrid::SwapCells(Layer* layer, int32_t rowA, int32_t rowB, int32_t column)
{
    if (!Holds(rowA, column) || !Holds(rowB, column)) {
        return false;
    }
    int32_t& a = tiles[static_cast<size_t>(rowA * columns + column)];
    int32_t& b = tiles[static_cast<size_t>(rowB * columns + column)];
    if (layer) {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        // The sprites move before the entries are exchanged: a still names the sprite from rowA
        // here, which goes to rowB's cell.
        GetCellRect(rowB, column, &x0, &y0, &x1, &y1);
        layer->MoveSprite(a, x0, y0, x1, y1, 0.0f);
        GetCellRect(rowA, column, &x0, &y0, &x1, &y1);
        layer->MoveSprite(b, x0, y0, x1, y1, 0.0f);
    }
    std::swap(a, b);
    return true;
}
