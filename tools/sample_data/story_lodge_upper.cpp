#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter LodgeUpper() { return {"LodgeUpper", "DUMMY", {LastView("LodgeUpperView1")}}; }

}  // namespace sample_data
