// What kind of level a Level is: the scene types stored in scene files, and the mini-games
// chosen by their fixed paths.
#pragma once

#include <cstdint>

enum class LevelType : int32_t {
    Collect = 1,
    Place = 2,
    Match = 3,
    Adventure = 4,
    // Never stored in a file: the box game and every puzzle, recognised by their paths.
    MiniGame = 5,
};
