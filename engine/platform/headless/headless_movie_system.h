// The test movie service: a table of fake movie files by path; every other path fails to
// open, as a missing or broken file does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_movie.h"
#include "engine/platform/movie.h"

namespace platform {

class HeadlessMovieSystem : public MovieSystem {
public:
    ~HeadlessMovieSystem() override;

    void Add(const std::string& path, const HeadlessMovieSpec& spec);
    std::unique_ptr<Movie> Open(const char* path, MovieRenderer* renderer) override;

    // The movies open now, oldest first; null when there is none.
    const std::vector<HeadlessMovie*>& OpenMovies() const { return open; }
    HeadlessMovie* Latest() const { return open.empty() ? nullptr : open.back(); }
    // Every virtual-clock movie delivers what is due.
    void DeliverDue();

    // Script and records.
    bool refuseRun = false;
    int32_t opens = 0;  // attempts, failed ones included
    // The paths asked for that the table does not hold, in order.
    std::vector<std::string> unknownPaths;

private:
    friend class HeadlessMovie;
    void Forget(HeadlessMovie* movie);

    std::map<std::string, HeadlessMovieSpec> table;
    std::vector<HeadlessMovie*> open;
};

}  // namespace platform
