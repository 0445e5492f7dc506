// The sample tree's movies on the headless movie system, as a player sees them play: the
// menu's water and the clouds for ever, a view's first-entry movie for three seconds, the
// game's intro for two.
#pragma once

namespace platform {
class HeadlessMovieSystem;
}

namespace fixtures {

void AddSampleMovies(platform::HeadlessMovieSystem& movies);

}  // namespace fixtures
