// Chapters whose walks are not written yet.
#include <gtest/gtest.h>

#include "tests/story/story_run.h"

namespace story {

void PlayLodgeUpper(StoryRun&) { FAIL() << "LodgeUpper walk not written"; }

}  // namespace story
