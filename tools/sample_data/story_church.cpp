#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter Church() { return {"Church", "DUMMY", {LastView("ChurchView1")}}; }

}  // namespace sample_data
