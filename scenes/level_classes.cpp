#include "scenes/level_classes.h"

#include "puzzles/anna_box.h"
#include "puzzles/captain_safe.h"
#include "puzzles/block_slider.h"
#include "puzzles/cryptogram.h"
#include "puzzles/church_puzzle.h"
#include "puzzles/flashing_lights.h"
#include "puzzles/phone_puzzle.h"
#include "puzzles/knobs.h"
#include "puzzles/telescope.h"
#include "puzzles/lower_lounge_door.h"
#include "puzzles/ring_puzzle.h"
#include "scenes/level_adventure.h"
#include "scenes/level_box_and_keys.h"
#include "scenes/level_match.h"
#include "scenes/level_place.h"
#include "scenes/level_collect.h"
#include "scenes/scene_factory.h"

// Each scene type, the box game and each puzzle registers its constructor here under its class
// name as it is written; a class not registered yet simply makes no level.
void RegisterLevelClasses(SceneFactory& factory)
{
    RegisterLevelAdventure(factory);
    factory.Register("CaptainSafe", CaptainSafe::Make);
    RegisterLevelBoxAndKeys(factory);
    RegisterLevelMatch(factory);
    RegisterLevelPlace(factory);
    RegisterCryptogram(factory);
    RegisterBlockSlider(factory);
    RegisterLevelCollect(factory);
    RegisterPhonePuzzle(factory);
    RegisterChurchPuzzle(factory);
    RegisterFlashingLights(factory);
    factory.Register("Knobs", Knobs::Make);
    factory.Register("Telescope", Telescope::Make);
    RegisterLowerLoungeDoor(factory);
    RegisterAnnaBox(factory);
    RegisterRingPuzzle(factory);
}
