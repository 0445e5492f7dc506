#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter LodgeGround() { return {"LodgeGround", "DUMMY", {LastView("LodgeGroundView1")}}; }

}  // namespace sample_data
