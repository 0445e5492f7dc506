// Chapters whose walks are not written yet.
#include <gtest/gtest.h>

#include "tests/story/story_run.h"

namespace story {

// Each walk here fails its test at once and leaves the run untouched, so a chapter that has no
// steps shows as a failure instead of passing silently.
void PlayLodgeGround(StoryRun&) { FAIL() << "LodgeGround walk not written"; }
void PlayChurch(StoryRun&) { FAIL() << "Church walk not written"; }
void PlayCellar(StoryRun&) { FAIL() << "Cellar walk not written"; }
void PlayHuts(StoryRun&) { FAIL() << "Huts walk not written"; }
void PlayControlRoom(StoryRun&) { FAIL() << "ControlRoom walk not written"; }
void PlayAnnaTeddys(StoryRun&) { FAIL() << "AnnaTeddys walk not written"; }

}  // namespace story
