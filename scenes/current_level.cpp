/*
 * Asks the chapter afresh on each call, so no level is remembered.
 */
#include "scenes/current_level.h"

#include "scenes/chapter_host.h"
#include "scenes/game_seam.h"

Level* CurrentLevel()
{
    ChapterHost* manager = GetGameSeam().GetChapter();
    return manager ? manager->GetCurrentLevel() : nullptr;
}
