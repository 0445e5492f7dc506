// Where the game's cell arithmetic cuts the frames of a 1024 x 768 sheet, and whether pictures
// drawn in boxes on the sheet show whole in every frame of a cut. A cut whose frame size does
// not divide the sheet spreads its frames: 100-pixel frames start every 102.4 pixels across
// and every 109.7 down.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_data/story_table.h"

namespace sample_data {

// Kept clear between a picture's box and a frame's edge: the texel just outside a frame that
// linear filtering reads at its rim.
constexpr float kSheetCutClear = 1.0f;

struct FrameSpan {
    float start = 0.0f;
    float size = 0.0f;
};

// The frames of a cut along one axis: those of the top row across, those of the left column
// down.
std::vector<FrameSpan> CutSpans(int frameSize, bool across);

// What the frames of the cut at that frame size show of the boxes: "" when each frame shows
// at most one, whole and a texel clear of its edge; otherwise the first frame that does not,
// as "frame 3 of the 100-pixel cut cuts a ring" or "... shows two rings" (`what` names it).
std::string SheetCutFault(const std::vector<ScreenRect>& boxes, int frameSize, const char* what);

}  // namespace sample_data
