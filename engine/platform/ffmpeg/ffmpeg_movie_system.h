// The movie service of the shipped game: movies decoded with FFmpeg, paths resolved through
// the game's file system.
#pragma once

#include "engine/platform/movie.h"

namespace platform {

class FfmpegMovieSystem : public MovieSystem {
public:
    // Silences the libraries' own messages: the game prints nothing.
    FfmpegMovieSystem();
    std::unique_ptr<Movie> Open(const char* path, MovieRenderer* renderer) override;
};

}  // namespace platform
