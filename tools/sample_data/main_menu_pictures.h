// Where things lie in the main menu's sample pictures.
#pragma once

#include <cairo.h>

#include "tools/sample_data/sample_pictures.h"

namespace sample_data {

// The menu's backdrop, 1024 x 768: a dusk sky, hills and, from kMenuLakeTop down, the lake.
// The water movie paints its frames over the same backdrop, so the picture and the movie match.
constexpr int kMenuLakeTop = 500;
void PaintMenuBackdrop(cairo_t* cr);

// The change-player list shows five rows.
constexpr int kProfileRows = 5;

// The clear hole of a list row in ProfileBase.png (512 x 300), in the picture's pixels.
PixelRect ProfileRowHole(int row);

}  // namespace sample_data
