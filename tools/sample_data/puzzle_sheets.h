// What the timed puzzles' picture files share: flip-book sheets whose frames show their
// number, and short tones for their sounds.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sample_data/cairo_picture.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/screen_layout.h"

namespace sample_data {

// A 1024 x 768 sheet of square frames of that side, row by row: each frame a disc with a hand
// that turns once over the sheet, the label and the frame's number.
bool WriteFrameSheet(SampleWriter& out, const char* relPath, const char* label, int cell,
                     uint32_t argb);

// A mono 22050 Hz tone, scrambled Ogg.
bool WriteShortTone(SampleWriter& out, const char* relPath, double hz, int frames);

// A puzzle's background with its way back drawn along the bottom band, on a dark plate in its
// place: "back to" the title of the view the puzzle always leads back to. Written only when
// the boxes laid out on it, the way back and the display's panels over every puzzle lie apart,
// and the puzzle's view has a title in the story.
bool WritePuzzleBackground(SampleWriter& out, const std::string& path, CairoPicture& picture,
                           const char* puzzleLevel, ScreenLayout layout = ScreenLayout());

// Straight 0xAARRGGBB as Cairo's source colour.
void SetSource(cairo_t* cr, uint32_t argb);

}  // namespace sample_data
