/*
 * Finds a puzzle's row by a linear, case-sensitive scan; the pointer returned stays valid, as the
 * table is constant.
 */
#include "puzzles/puzzle_scene.h"

#include <cstring>

const PuzzleScene* FindPuzzleScene(const char* levelName)
{
    if (!levelName) {
        return nullptr;
    }
    for (const PuzzleScene& scene : kPuzzleScenes) {
        if (std::strcmp(scene.levelName, levelName) == 0) {
            return &scene;
        }
    }
    return nullptr;
}
