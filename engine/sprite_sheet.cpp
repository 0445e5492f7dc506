#include "engine/sprite_sheet.h"

void GetSheetCellUV(int n, float* u, float* v, float* du, float* dv, int s)
{
    // A cell larger than the sheet (or none) has no place on it.
    if (s <= 0 || s > 768) {
        *u = *v = *du = *dv = 0.0f;
        return;
    }
    const int columns = 1024 / s;
    const int rows = 768 / s;
    *u = static_cast<float>(n % columns) / static_cast<float>(columns);
    *v = static_cast<float>(n / columns) / static_cast<float>(rows);
    *du = static_cast<float>(s) / 1024.0f;
    *dv = static_cast<float>(s) / 768.0f;
}

int32_t GetSheetFrameCount(int s)
{
    if (s <= 0 || s > 768) {
        return 0;
    }
    return (1024 / s) * (768 / s);
}
