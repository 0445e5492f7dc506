#include "tools/sample_data/story_table.h"

#include "tools/sample_data/story_rows.h"

namespace sample_data {

const std::array<StoryChapter, 8> kSampleChapters{
    Garden(), LodgeUpper(), LodgeGround(), Church(), Cellar(), Huts(), ControlRoom(), AnnaTeddys(),
};

}  // namespace sample_data
