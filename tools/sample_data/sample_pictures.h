// Where things lie in the placeholder pictures under data/gfx/Samples/.
#pragma once

namespace sample_data {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Sprites.png is a sheet of 128 x 128 cells, 8 across and 6 down.
constexpr int kSheetCell = 128;
// Row 0: soft discs of one straight colour each fading to transparent; cell 0 is pure red.
constexpr int kSoftDiscRow = 0;
// Row 3: hard-edged shapes on opaque magenta, the colour key.
constexpr int kKeyedShapeRow = 3;
// Nothing but opaque magenta: the game shows it fully transparent.
constexpr PixelRect kSpritesKeyArea{768, 512, 256, 256};

}  // namespace sample_data
