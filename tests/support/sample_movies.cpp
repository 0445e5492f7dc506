/*
 * Registers the movies found in the sample tree with the headless movie system, under the
 * "./data/gfx/" paths. The public functions differ mainly in two switches given to AddMovies:
 * whether view movies end, and whether they carry real decoded frames. Decoding happens at the
 * first request for real frames and its result is shared by later calls. The backdrop variant
 * skips the tree and names its two movies itself.
 */
#include "tests/support/sample_movies.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_movie_system.h"
#include "tests/support/decoded_movies.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/story_table.h"

namespace fixtures {

namespace {

namespace fs = std::filesystem;

// The tree's movie files below data/gfx/, as paths relative to it.
std::vector<std::string> SampleMovieFiles()
{
    std::vector<std::string> files;
    const fs::path gfx = SampleFile("data/gfx");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(gfx)) {
        if (e.path().extension() == ".avi") {
            files.push_back(fs::relative(e.path(), gfx).generic_string());
        }
    }
    return files;
}

// Searching backwards from position 0 can match only at the start, so this tests the prefix:
// "Videos/Clouds.avi" is no view movie.
bool IsViewMovie(const std::string& rel) { return rel.rfind("Videos/", 0) != 0; }

// The views' first-entry movies decoded once for the whole program: each takes its length in
// real time.
const std::map<std::string, DecodedMovie>& DecodedViewMovies()
{
    static const std::map<std::string, DecodedMovie> decoded = [] {
        std::vector<std::string> rels;
        std::vector<std::string> paths;
        for (const std::string& rel : SampleMovieFiles()) {
            if (IsViewMovie(rel)) {
                rels.push_back(rel);
                paths.push_back(SampleFile("data/gfx/" + rel));
            }
        }
        // Results are matched to names by index, so rels and paths must be filled in step.
        const std::vector<DecodedMovie> movies = DecodeMovies(paths);
        std::map<std::string, DecodedMovie> byPath;
        for (size_t i = 0; i < rels.size(); ++i) {
            byPath[rels[i]] = movies[i];
        }
        return byPath;
    }();
    return decoded;
}

void AddMovies(platform::HeadlessMovieSystem& movies, bool viewMoviesEnd, bool realViewFrames)
{
    for (const std::string& rel : SampleMovieFiles()) {
        // Movies under Videos/ are long in either mode; the flag changes only the view movies.
        const bool looping = !viewMoviesEnd || !IsViewMovie(rel);
        platform::HeadlessMovieSpec spec;
        // Nothing truly loops: 100000 frames of 40 ms last 4,000 seconds, longer than a test
        // plays, while 24 of 125 ms make the three seconds of a view movie.
        spec.frameCount = looping ? 100000 : 24;
        spec.intervalMs = looping ? 40 : 125;
        if (realViewFrames && IsViewMovie(rel)) {
            // The map is built from the same listing and filter, so at() finds each view movie as
            // long as the tree stays unchanged after the first decoding.
            const DecodedMovie& real = DecodedViewMovies().at(rel);
            // Without decoded frames the spec keeps its default picture, and the timing set above
            // holds either way.
            if (real.frames) {
                spec.width = real.width;
                spec.height = real.height;
                spec.frames = real.frames;
            }
        }
        movies.Add("./data/gfx/" + rel, spec);
    }
    // The game's intro and the chapters' own intros end by themselves, as they do on screen.
    platform::HeadlessMovieSpec intro;
    intro.frameCount = 50;
    movies.Add("./data/gfx/Videos/Intro.avi", intro);
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        // "DUMMY" marks a chapter that has no intro movie, so no path is registered for it.
        if (std::string(chapter.introMovie) != "DUMMY") {
            movies.Add(std::string("./data/gfx/Videos/") + chapter.introMovie, intro);
        }
    }
}

}  // namespace

void AddSampleMovies(platform::HeadlessMovieSystem& movies) { AddMovies(movies, true, false); }

void AddSampleMoviesAsSeen(platform::HeadlessMovieSystem& movies)
{
    AddMovies(movies, true, true);
}

void AddEndlessSampleMovies(platform::HeadlessMovieSystem& movies)
{
    AddMovies(movies, false, false);
}

void AddEndlessBackdropMovies(platform::HeadlessMovieSystem& movies)
{
    platform::HeadlessMovieSpec endless;
    endless.frameCount = 100000;
    endless.intervalMs = 40;
    for (const char* movie : {"./data/gfx/Videos/MenuWater.avi", "./data/gfx/Videos/Clouds.avi"}) {
        movies.Add(movie, endless);
    }
}

}  // namespace fixtures
