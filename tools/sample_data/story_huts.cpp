#include "tools/sample_data/story_rows.h"

namespace sample_data {

// The letter grid alone: it shows from the moment it is built and ends the chapter once solved
// or skipped, so no movie comes before it and nothing else shares the chapter.
StoryChapter Huts()
{
    return {"Huts", "DUMMY", {FixedGame("Cryptogram", "the letter grid", "CRYPTOGRAM")}};
}

}  // namespace sample_data
