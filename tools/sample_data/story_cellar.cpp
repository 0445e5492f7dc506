#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter Cellar() { return {"Cellar", "DUMMY", {LastView("CellarView1")}}; }

}  // namespace sample_data
