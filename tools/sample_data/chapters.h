// The sample chapters under data/Chapters/: the story table's chapters, each scene written by
// the art generator under data/levels/<chapter>/ and data/gfx/<chapter>/<scene>/.
#pragma once

#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// The chapter's scenes and its chapter file; false, with a line on standard error, when the
// chapter holds more scenes than its file can list (nothing of the file is written then).
bool WriteChapter(SampleWriter& out, const StoryChapter& chapter);

}  // namespace sample_data
