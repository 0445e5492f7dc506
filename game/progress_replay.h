// Replays a player's saved progress log into the levels of the chapter just built, inside the
// loading screen's last frame, through the same operations that changed the world when the
// events first happened. Nothing is logged while it runs.
#pragma once

class LevelManager;
class Profile;

// Null for either does nothing. Items, levels and puzzles the log names that the chapter does
// not hold are skipped, and so are events of any kind it does not know.
void ApplySavedProgress(Profile* profile, LevelManager* manager);
