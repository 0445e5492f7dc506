// A round knob with grip teeth and a white mark pointing up, for the puzzles' knob sheets.
#pragma once

#include <cstdint>

#include "tools/sample_data/cairo_picture.h"

namespace sample_data {

// Fills the circle that fits the rectangle, a few pixels clear of its edges.
void DrawKnob(CairoPicture& picture, double left, double top, double width, double height,
              uint32_t body);

}  // namespace sample_data
