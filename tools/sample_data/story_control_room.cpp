#include "tools/sample_data/story_rows.h"

namespace sample_data {

// The scepter alone: it shows from the moment it is built and ends the chapter once solved or
// skipped, so no movie comes before it and nothing else shares the chapter.
StoryChapter ControlRoom()
{
    return {"ControlRoom", "DUMMY", {FixedGame("BlockSlider", "the scepter", "BLOCKSLIDER")}};
}

}  // namespace sample_data
