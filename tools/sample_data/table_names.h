// The check that every name a scene's row holds is found in the tables: the scenes its links,
// entrances and item spots lead to, the items it takes and gives, the objects its places fit,
// the movie of its first visit.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_data/story_table.h"

namespace sample_data {

// What the scene's row names and the chapter, the item table or the tree's movies lack, one
// text each ("no scene \"C1L2V9\" in Garden", "no item \"Hamer\"", "no movie \"AnnaRom.avi\"
// for view C2L5V1 in LodgeUpper"), in row order and repeated where two fields hold the same
// missing name; also a label's missing title and an info spot's missing text. The items lying
// in the view are not among them.
std::vector<std::string> MissingNames(const StoryChapter& chapter, const SceneRow& scene);

}  // namespace sample_data
