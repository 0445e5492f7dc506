/*
 * Boils a picture's alpha channel down to a coarse grid of tiles, then answers which part of a
 * rectangle is worth drawing. Build makes the grid in one pass over the texels and keeps no
 * pointer to them; Bounds reads only the grid. Refused input leaves the object cleared, and Bounds
 * then finds nothing.
 */
#include "engine/texel_coverage.h"

#include <algorithm>

void TexelCoverage::Clear()
{
    built = false;
    opaque = false;
    width = height = columns = rows = 0;
    tiles.clear();
}

void TexelCoverage::Build(const uint32_t* texels, int32_t w, int32_t h)
{
    Clear();
    if (!texels || w <= 0 || h <= 0) {
        return;
    }
    width = w;
    height = h;
    // Rounded up so that a partial tile at the edge counts: width 40 gives (40 + 15) / 16 = 3
    // columns, the last 8 texels wide.
    columns = (w + kTile - 1) / kTile;
    rows = (h + kTile - 1) / kTile;
    tiles.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    uint32_t all = 0xFFFFFFFFu;
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = texels + static_cast<size_t>(y) * static_cast<size_t>(w);
        uint8_t* tileRow = &tiles[static_cast<size_t>(y / kTile) * static_cast<size_t>(columns)];
        for (int32_t x0 = 0; x0 < w; x0 += kTile) {
            const int32_t x1 = std::min(x0 + kTile, w);
            uint32_t any = 0;
            for (int32_t x = x0; x < x1; ++x) {
                any |= row[x];
                all &= row[x];
            }
            // Alpha is the top byte: the OR shows whether some texel has any, the AND whether all
            // have 0xFF.
            if ((any >> 24) != 0) {
                tileRow[x0 / kTile] = 1;
            }
        }
    }
    opaque = (all >> 24) == 0xFFu;
    built = true;
}

bool TexelCoverage::Bounds(const platform::Rect& within, platform::Rect* out) const
{
    const int32_t left = std::max(within.left, 0);
    const int32_t top = std::max(within.top, 0);
    const int32_t right = std::min(within.right, width);
    const int32_t bottom = std::min(within.bottom, height);
    if (!built || left >= right || top >= bottom) {
        return false;
    }
    int32_t c0 = columns;
    int32_t c1 = -1;
    int32_t r0 = rows;
    int32_t r1 = -1;
    for (int32_t r = top / kTile; r <= (bottom - 1) / kTile; ++r) {
        const uint8_t* tileRow = &tiles[static_cast<size_t>(r) * static_cast<size_t>(columns)];
        for (int32_t c = left / kTile; c <= (right - 1) / kTile; ++c) {
            if (tileRow[c]) {
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
        }
    }
    if (c1 < 0) {
        return false;
    }
    // A tile may stick out of the request: with left 20 and tile column 1 starting at 16, the
    // result starts at 20.
    out->left = std::max(left, c0 * kTile);
    out->right = std::min(right, (c1 + 1) * kTile);
    out->top = std::max(top, r0 * kTile);
    out->bottom = std::min(bottom, (r1 + 1) * kTile);
    return true;
}
