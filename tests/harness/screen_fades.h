// What of the screen is still fading as a player sees it: the game's fade, the chapter's fade
// between levels, or a tutorial tip, a window or a button of a canvas on screen drawn below
// full alpha (each fades in when it opens).
#pragma once

#include <string>

class Game;
class Renderer;

// The first thing still fading, named ("the game's fade", "the tutorial tip", "a window of
// <canvas group>", "the button Close of <canvas group>"); "" once everything stands.
std::string StillFading(Game* game, Renderer* renderer);
