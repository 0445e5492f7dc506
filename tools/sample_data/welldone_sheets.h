// The flourish's "Well" and "Done" sheets. The full-screen games cut them in 128-pixel frames
// and the games over 800 x 600 in 100-pixel ones, and the two cuts do not line up: a 100-pixel
// frame starts every 102.4 pixels across and every 109.7 down. Each word is drawn where a frame
// of each cut overlap, so that no frame of either cut shows a piece of a word.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// One box of w x h on the sheet for each frame of the 128-pixel cut, in frame order, each inside
// that frame and inside a 100-pixel frame of its own. The two cuts cannot both show the word
// standing still: the boxes keep it as still as they can in the 128-pixel cut, which most
// games show, and then in the other. Empty when a box that large fits in no shared part.
std::vector<ScreenRect> WelldoneWordBoxes(float w, float h);

// What the frames of the cut at that frame size show of the boxes: "" when each frame shows
// at most one, whole and clear of its edge; otherwise the first frame that does not, as
// "frame 3 of the 100-pixel cut cuts a word" or "... shows two words".
std::string WelldoneCutFault(const std::vector<ScreenRect>& boxes, int frameSize);

// Both sheets, each word in the same boxes, so that the two words move as one; not written
// when a frame of either cut would cut a word or a word reaches the texels beside a frame.
bool BuildWelldoneSheets(SampleWriter& out);

}  // namespace sample_data
