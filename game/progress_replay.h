// Replays a player's saved progress log into the levels of the chapter just built, inside the
// loading screen's last frame.
#pragma once

class Profile;

// Null does nothing.
void ApplySavedProgress(Profile* profile);
