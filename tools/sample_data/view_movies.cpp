/*
 * Finds a view's movie by matching three names exactly, case included, and joins those same names
 * into its path.
 */
#include "tools/sample_data/view_movies.h"

#include <cstring>

namespace sample_data {

std::string ViewMoviePath(const ViewMovieFile& movie)
{
    return std::string("data/gfx/") + movie.chapter + "/" + movie.view + "/" + movie.file;
}

const ViewMovieFile* FindViewMovie(const char* chapter, const char* view, const char* file)
{
    for (const ViewMovieFile& movie : kViewMovies) {
        if (std::strcmp(movie.chapter, chapter) == 0 && std::strcmp(movie.view, view) == 0 &&
            std::strcmp(movie.file, file) == 0) {
            // Points into this source file's own static copy of the table: never free it, nor
            // compare its address with another file's entries.
            return &movie;
        }
    }
    return nullptr;
}

}  // namespace sample_data
