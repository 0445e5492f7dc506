#include "tools/sample_data/story_rows.h"

namespace sample_data {

StoryChapter AnnaTeddys()
{
    return {"AnnaTeddys",
            "DUMMY",
            {FirstView("AnnaTeddysView1", "AnnaTeddysView2"),
             LastView("AnnaTeddysView2", "AnnaTeddysView1")}};
}

}  // namespace sample_data
