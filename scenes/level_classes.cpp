#include "scenes/level_classes.h"

#include "puzzles/church_puzzle.h"
#include "puzzles/flashing_lights.h"
#include "puzzles/phone_puzzle.h"
#include "scenes/level_adventure.h"
#include "scenes/scene_factory.h"

// Each scene type, the box game and each puzzle registers its constructor here under its class
// name as it is written; a class not registered yet simply makes no level.
void RegisterLevelClasses(SceneFactory& factory)
{
    RegisterLevelAdventure(factory);
    RegisterPhonePuzzle(factory);
    RegisterChurchPuzzle(factory);
    RegisterFlashingLights(factory);
}
