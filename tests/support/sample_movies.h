// The sample tree's movies on the headless movie system, as a player sees them play: the
// menu's water and the clouds for ever, a view's first-entry movie for three seconds, the
// game's intro for two.
#pragma once

namespace platform {
class HeadlessMovieSystem;
}

namespace fixtures {

void AddSampleMovies(platform::HeadlessMovieSystem& movies);
// The same, the first-entry movies showing their real frames at those times, as the FFmpeg
// backend decodes them (once a program, in about three seconds of real time).
void AddSampleMoviesAsSeen(platform::HeadlessMovieSystem& movies);
// Every movie of the tree playing for ever, the first-entry movies too, but the game's intro,
// which is as short as above.
void AddEndlessSampleMovies(platform::HeadlessMovieSystem& movies);

// Only the menu's water and the display's clouds, playing for ever; no other movie is known.
void AddEndlessBackdropMovies(platform::HeadlessMovieSystem& movies);

}  // namespace fixtures
