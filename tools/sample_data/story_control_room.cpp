#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter ControlRoom() { return {"ControlRoom", "DUMMY", {LastView("ControlRoomView1")}}; }

}  // namespace sample_data
