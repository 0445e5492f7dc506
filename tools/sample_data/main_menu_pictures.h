// Where things lie in the main menu's sample pictures.
#pragma once

#include "tools/sample_data/sample_pictures.h"

namespace sample_data {

// The change-player list shows five rows.
constexpr int kProfileRows = 5;

// The clear hole of a list row in ProfileBase.png (512 x 300), in the picture's pixels.
PixelRect ProfileRowHole(int row);

}  // namespace sample_data
