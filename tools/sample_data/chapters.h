// The sample chapters under data/Chapters/: the story table's chapters, each scene written by
// the art generator under data/levels/<chapter>/ and data/gfx/<chapter>/<scene>/.
#pragma once

#include "tools/sample_data/story_table.h"
