#include "scenes/level_classes.h"

#include "puzzles/knobs.h"
#include "puzzles/telescope.h"
#include "scenes/level_adventure.h"
#include "scenes/scene_factory.h"

// Each scene type, the box game and each puzzle registers its constructor here under its class
// name as it is written; a class not registered yet simply makes no level.
void RegisterLevelClasses(SceneFactory& factory)
{
    RegisterLevelAdventure(factory);
    factory.Register("Knobs", Knobs::Make);
    factory.Register("Telescope", Telescope::Make);
}
