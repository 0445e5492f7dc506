// A hidden-object scene's hint picture: each object's cell, laid out like the objects sheet,
// shows the object and where in the scene it lies.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_pictures.h"
#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// The hint window stretches an object's cell over this square of the screen, whatever the
// cell's shape.
constexpr int kHintPictureSide = 256;

// Where the object lies on the screen, as the hint says it: "top left", "middle" ...
std::string HintPlace(const ScreenRect& rect);

// Written when nothing lies beside the cells the game reads (`read`, cell_margins.h).
bool WriteHintSheet(SampleWriter& out, const std::string& path, int width, int height,
                    const std::vector<ObjectRow>& rows, const std::vector<PixelRect>& cells,
                    const std::vector<SheetCell>& read);

}  // namespace sample_data
