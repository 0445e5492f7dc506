#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter LodgeGround()
{
    return Appended({"LodgeGround", "DUMMY",
                     {View("LodgeGroundView1", "",
                           {Link(kChapterEnd, kForward, kAhead),
                            Link("C4L1V1", 11, {240.0f, 470.0f, 150.0f, 140.0f})})}},
                    LodgeGroundLightScenes());
}

}  // namespace sample_data
