#include "scenes/current_level.h"

#include "scenes/game_seam.h"
#include "scenes/manager/level_manager.h"

Level* CurrentLevel()
{
    LevelManager* manager = GetGameSeam().GetLevelManager();
    return manager ? manager->GetCurrentLevel() : nullptr;
}
