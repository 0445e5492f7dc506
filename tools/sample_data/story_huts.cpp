#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter Huts() { return {"Huts", "DUMMY", {LastView("HutsView1")}}; }

}  // namespace sample_data
