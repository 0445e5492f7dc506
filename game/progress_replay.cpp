#include "game/progress_replay.h"

// The chapter's levels do not yet take replayed events: the log is kept in the profile, and a
// resumed chapter starts at its saved location with its levels as built.
void ApplySavedProgress(Profile* /*profile*/)
{
}
