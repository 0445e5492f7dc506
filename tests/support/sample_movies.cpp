#include "tests/support/sample_movies.h"

#include <filesystem>
#include <string>

#include "engine/platform/headless/headless_movie_system.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/story_table.h"

namespace fixtures {

namespace {

void AddMovies(platform::HeadlessMovieSystem& movies, bool viewMoviesEnd)
{
    namespace fs = std::filesystem;
    const fs::path gfx = SampleFile("data/gfx");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(gfx)) {
        if (e.path().extension() == ".avi") {
            const std::string rel = fs::relative(e.path(), gfx).generic_string();
            const bool looping = !viewMoviesEnd || rel.rfind("Videos/", 0) == 0;
            platform::HeadlessMovieSpec spec;
            spec.frameCount = looping ? 100000 : 24;
            spec.intervalMs = looping ? 40 : 125;
            movies.Add("./data/gfx/" + rel, spec);
        }
    }
    // The game's intro and the chapters' own intros end by themselves, as they do on screen.
    platform::HeadlessMovieSpec intro;
    intro.frameCount = 50;
    movies.Add("./data/gfx/Videos/Intro.avi", intro);
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        if (std::string(chapter.introMovie) != "DUMMY") {
            movies.Add(std::string("./data/gfx/Videos/") + chapter.introMovie, intro);
        }
    }
}

}  // namespace

void AddSampleMovies(platform::HeadlessMovieSystem& movies) { AddMovies(movies, true); }

void AddEndlessSampleMovies(platform::HeadlessMovieSystem& movies) { AddMovies(movies, false); }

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
