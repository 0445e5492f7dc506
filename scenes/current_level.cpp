#include "scenes/current_level.h"

#include "game/game.h"
#include "scenes/level_manager.h"

Level* CurrentLevel()
{
    Game* game = Game::GetInstance();
    LevelManager* manager = game ? game->GetLevelManager() : nullptr;
    return manager ? manager->GetCurrentLevel() : nullptr;
}
