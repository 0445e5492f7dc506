/*
 * Passes one scene factory through sixteen registration functions, one call for each level class,
 * and keeps nothing itself. A new level class needs its header among these includes and its own
 * call in the function below. A forgotten header stops the build, while a forgotten call compiles
 * and only shows when a scene asks for that class.
 */
#include "game/level_classes.h"

#include "puzzles/anna_box.h"
#include "puzzles/block_slider.h"
#include "puzzles/captain_safe.h"
#include "puzzles/church_puzzle.h"
#include "puzzles/cryptogram.h"
#include "puzzles/flashing_lights.h"
#include "puzzles/knobs.h"
#include "puzzles/lower_lounge_door.h"
#include "puzzles/phone_puzzle.h"
#include "puzzles/ring_puzzle.h"
#include "puzzles/telescope.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/collect/level_collect.h"
#include "scenes/match/level_match.h"
#include "scenes/place/level_place.h"

// Each class registers its constructor under its class name as the scene files write it; a
// class not registered simply makes no level.
void RegisterLevelClasses(SceneFactory& factory)
{
    // The factory is handed on by reference, so these calls all fill the caller's own object.
    RegisterLevelAdventure(factory);
    RegisterCaptainSafe(factory);
    RegisterLevelBoxAndKeys(factory);
    RegisterLevelMatch(factory);
    RegisterLevelPlace(factory);
    RegisterCryptogram(factory);
    RegisterBlockSlider(factory);
    RegisterLevelCollect(factory);
    RegisterPhonePuzzle(factory);
    RegisterChurchPuzzle(factory);
    RegisterFlashingLights(factory);
    RegisterKnobs(factory);
    RegisterTelescope(factory);
    RegisterLowerLoungeDoor(factory);
    RegisterAnnaBox(factory);
    RegisterRingPuzzle(factory);
}
