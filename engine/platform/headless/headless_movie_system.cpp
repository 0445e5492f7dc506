/*
 * Opens fake movies from a table of specs by path, once the renderer has accepted the media type.
 * The caller owns each movie, while the open list holds plain pointers; whichever side is
 * destroyed first clears the other's link.
 */
#include "engine/platform/headless/headless_movie_system.h"

#include <algorithm>

namespace platform {

HeadlessMovieSystem::~HeadlessMovieSystem()
{
    // Movies that outlive the service no longer report back to it.
    for (HeadlessMovie* movie : open) {
        movie->owner = nullptr;
    }
}

void HeadlessMovieSystem::Add(const std::string& path, const HeadlessMovieSpec& spec)
{
    // Adding a path again replaces its spec; movies already open keep their own copy.
    table[path] = spec;
}

std::unique_ptr<Movie> HeadlessMovieSystem::Open(const char* path, MovieRenderer* renderer)
{
    ++opens;
    if (!path || !renderer) {
        return nullptr;
    }
    auto it = table.find(path);
    if (it == table.end()) {
        unknownPaths.emplace_back(path);
        return nullptr;
    }
    const HeadlessMovieSpec& spec = it->second;
    const MediaType type{MediaMajorType::Video, spec.subtype, MediaFormatType::VideoInfo,
                         spec.width, spec.height};
    // The type is set only after the check passes, and a refusal at either step leaves no movie in
    // the list.
    if (renderer->CheckMediaType(&type) != MediaResult::Ok ||
        renderer->SetMediaType(&type) != MediaResult::Ok) {
        return nullptr;
    }
    auto movie = std::make_unique<HeadlessMovie>(this, spec, renderer);
    open.push_back(movie.get());
    return movie;
}

void HeadlessMovieSystem::DeliverDue()
{
    // Delivering never opens or closes a movie, so the list holds still.
    for (HeadlessMovie* movie : open) {
        movie->DeliverDue();
    }
}

void HeadlessMovieSystem::Forget(HeadlessMovie* movie)
{
    open.erase(std::remove(open.begin(), open.end(), movie), open.end());
}

}  // namespace platform
