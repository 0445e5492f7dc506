// A grid of picture tiles in which a press exchanges a tile with its neighbour in the same
// column; the tile games keep their own idea of when the picture is whole.
#pragma once

#include <array>
#include <cstdint>

class Layer;

class SwapGrid {
public:
    static constexpr int32_t kMaxRows = 5;
    static constexpr int32_t kMaxColumns = 7;

    struct Swap {
        int32_t rowA = 0;
        int32_t rowB = 0;
        int32_t column = 0;
    };

    // Both tile games start from these exchanges, in this order, so every game starts alike.
    static constexpr std::array<Swap, 12> kStartSwaps{{{0, 2, 0},
                                                       {1, 2, 1},
                                                       {3, 4, 1},
                                                       {0, 4, 2},
                                                       {0, 2, 2},
                                                       {3, 2, 2},
                                                       {0, 1, 3},
                                                       {0, 4, 4},
                                                       {0, 2, 4},
                                                       {0, 3, 5},
                                                       {1, 2, 5},
                                                       {1, 4, 5}}};

    // Rows and columns beyond the maxima are cut to them; at least two rows are kept so a
    // press always has a neighbour.
    SwapGrid(int32_t left, int32_t top, int32_t cellWidth, int32_t cellHeight, int32_t rows,
             int32_t columns);

    // The exchange a press at (x, y) asks for: the grid's edges count as inside, except the
    // right edge, which lies past the last column; the bottom row pairs with the row above.
    bool PickSwap(int32_t x, int32_t y, Swap* swap) const;

    // The cell's rectangle in logical pixels.
    void GetCellRect(int32_t row, int32_t column, float* x0, float* y0, float* x1,
                     float* y1) const;
    // The tile's own part of a picture cut into rows x columns equal pieces.
    void GetCellUV(int32_t row, int32_t column, float* u0, float* v0, float* u1,
                   float* v1) const;

    // Cells outside the grid read -1 and ignore writes.
    int32_t GetTile(int32_t row, int32_t column) const;
    void SetTile(int32_t row, int32_t column, int32_t sprite);

    // Exchanges the two tiles' entries and moves their sprites on the layer (when there is
    // one) into their new cells. False, with nothing changed, for a cell outside the grid.
    bool SwapCells(Layer* layer, int32_t rowA, int32_t rowB, int32_t column);

    int32_t GetRows() const { return rows; }
    int32_t GetColumns() const { return columns; }

private:
    bool Holds(int32_t row, int32_t column) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t cellWidth = 1;
    int32_t cellHeight = 1;
    int32_t rows = 2;
    int32_t columns = 1;
    std::array<int32_t, kMaxRows * kMaxColumns> tiles{};
};
