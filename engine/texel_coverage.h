// Where a picture holds texels that are not fully see-through, in tiles of 16 x 16 texels,
// and whether every texel is opaque. A sprite drawn from a mostly see-through picture need
// only be drawn where its tiles hold something.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/types.h"

class TexelCoverage {
public:
    static constexpr int32_t kTile = 16;

    // Pixels are uint32 0xAARRGGBB, width per row.
    void Build(const uint32_t* texels, int32_t width, int32_t height);
    void Clear();

    bool IsBuilt() const { return built; }
    bool IsOpaque() const { return opaque; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // The texel rectangle [left, right) x [top, bottom) of the tiles meeting the given
    // rectangle that hold something, cut to that rectangle; false when there are none.
    bool Bounds(const platform::Rect& within, platform::Rect* out) const;

private:
    bool built = false;
    bool opaque = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<uint8_t> tiles;
};
