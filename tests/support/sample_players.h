// Players made in tests, for what they keep on disk.
#pragma once

#include "game/profile.h"

namespace fixtures {

// A player some way into the story, at the Cellar: the file is 801 + 269 + 2 x 1,028 = 3,126
// bytes.
inline Profile PlayerInTheCellar(const char* name)
{
    Profile profile(name);
    profile.SetChapter("Cellar");
    profile.SetLocation("CellarStairs", "Cellar");
    profile.SetLevelCode("Level05", "010101010101");
    profile.LogItemFound("Hammer");
    profile.LogItemUsed("Hammer", "CellarStairs");
    return profile;
}

}  // namespace fixtures
