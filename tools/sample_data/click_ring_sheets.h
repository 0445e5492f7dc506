// The rings a click shows where it lands. The hidden-object, place and adventure scenes cut
// WrongClick.png and ObjectFoundAnimation.png in 128-pixel frames, the box and match games in
// 100-pixel ones; ObjectMatchAnimation.png only the match game plays, in 100-pixel frames.
// Every game puts a frame's top left corner 50 pixels up and left of the click.
#pragma once

#include <vector>

#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// One square box of the given side on the sheet for each frame of the first cut, in frame
// order. With one cut each box sits round the click's place in its frame; with a second,
// smaller cut each box lies inside its frame and inside a frame of the second cut of its own,
// as near the click's place in both as the two cuts allow. Empty when no such place exists.
std::vector<ScreenRect> ClickRingBoxes(const std::vector<int>& frameSizes, float side);

// The three sheets, a ring growing over the frames of each; a sheet is not written when a
// frame of a cut some game plays it in would show a ring cut or two rings, or its drawing
// reaches the texels beside a frame that filtering reads (cell_margins.h).
bool BuildClickRingSheets(SampleWriter& out);

}  // namespace sample_data
