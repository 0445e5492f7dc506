// Chapters whose walks are not written yet.
#include <gtest/gtest.h>

#include "tests/story/story_run.h"

namespace story {

void PlayLodgeUpper(StoryRun&) { FAIL() << "LodgeUpper walk not written"; }
void PlayLodgeGround(StoryRun&) { FAIL() << "LodgeGround walk not written"; }
void PlayChurch(StoryRun&) { FAIL() << "Church walk not written"; }
void PlayCellar(StoryRun&) { FAIL() << "Cellar walk not written"; }

}  // namespace story
