// The cells of a 1024 x 768 sprite sheet of square frames, numbered row by row from the
// top-left cell.
#pragma once

#include <cstdint>

// The texture corner (u, v) and size (du, dv) of frame n on a sheet of cells of side s; all
// zero when s does not fit the sheet.
void GetSheetCellUV(int n, float* u, float* v, float* du, float* dv, int s);
// How many cells such a sheet holds (0 when s does not fit the sheet).
int32_t GetSheetFrameCount(int s);
