// The views' first-visit movies the tree holds, each named here once: the story's rows take
// their file names from here, the movie builders write them to their paths, and the sound
// table writes their soundtracks beside them.
#pragma once

#include <array>
#include <string>

namespace sample_data {

struct ViewMovieFile {
    const char* chapter = "";
    const char* view = "";
    const char* file = "";
    // The movie's path with ".ogg" after it, which the game plays with it.
    const char* soundtrack = "";
};

namespace view_movies_detail {

// What follows `prefix` at the start of `text`, or null when `text` does not start with it.
constexpr const char* After(const char* prefix, const char* text)
{
    if (!text) {
        return nullptr;
    }
    for (; *prefix != '\0'; ++prefix, ++text) {
        if (*text != *prefix) {
            return nullptr;
        }
    }
    return text;
}

// The soundtrack lies beside the movie, in "data/gfx/<chapter>/<view>/", named after it.
constexpr bool SoundtrackBeside(const ViewMovieFile& movie)
{
    const char* rest = After("data/gfx/", movie.soundtrack);
    rest = After("/", After(movie.chapter, rest));
    rest = After("/", After(movie.view, rest));
    rest = After(".ogg", After(movie.file, rest));
    return rest && *rest == '\0';
}

}  // namespace view_movies_detail

constexpr ViewMovieFile kLetterMovie{"Garden", "C1L3V2", "Letter.avi",
                                     "data/gfx/Garden/C1L3V2/Letter.avi.ogg"};
constexpr ViewMovieFile kHookMovie{"Garden", "C3L9V2", "Hook.avi",
                                   "data/gfx/Garden/C3L9V2/Hook.avi.ogg"};
constexpr ViewMovieFile kAnnaRoomMovie{"LodgeUpper", "C2L5V1", "AnnaRoom.avi",
                                       "data/gfx/LodgeUpper/C2L5V1/AnnaRoom.avi.ogg"};
constexpr ViewMovieFile kDownstairsMovie{"LodgeUpper", "C2L1V2", "Downstairs.avi",
                                         "data/gfx/LodgeUpper/C2L1V2/Downstairs.avi.ogg"};
constexpr ViewMovieFile kPuzzlePieceMovie{"LodgeUpper", "C2L3V3", "PuzzlePiece.avi",
                                          "data/gfx/LodgeUpper/C2L3V3/PuzzlePiece.avi.ogg"};

constexpr std::array<ViewMovieFile, 5> kViewMovies{kLetterMovie, kHookMovie, kAnnaRoomMovie,
                                                   kDownstairsMovie, kPuzzlePieceMovie};

constexpr bool SoundtracksBeside()
{
    for (const ViewMovieFile& movie : kViewMovies) {
        if (!view_movies_detail::SoundtrackBeside(movie)) {
            return false;
        }
    }
    return true;
}
static_assert(SoundtracksBeside(), "each soundtrack is its movie's path with .ogg after it");

// "data/gfx/<chapter>/<view>/<file>", where the game looks for the view's movie.
std::string ViewMoviePath(const ViewMovieFile& movie);
// The tree's movie of that file name for the chapter's view, or null.
const ViewMovieFile* FindViewMovie(const char* chapter, const char* view, const char* file);

}  // namespace sample_data
