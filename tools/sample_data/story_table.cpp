/*
 * Builds the chapter table during static initialization and finds scenes by name within one
 * chapter.
 */
#include "tools/sample_data/story_table.h"

#include <cstring>

#include "tools/sample_data/story_rows.h"

namespace sample_data {

const std::array<StoryChapter, 8> kSampleChapters{
    Garden(), LodgeUpper(), LodgeGround(), Church(), Cellar(), Huts(), ControlRoom(), AnnaTeddys(),
};

// The first match wins; the pointer refers into chapter.scenes, so it must not outlive the chapter
// or a change to that vector.
const SceneRow* FindScene(const StoryChapter& chapter, const char* name)
{
    for (const SceneRow& row : chapter.scenes) {
        if (std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace sample_data
