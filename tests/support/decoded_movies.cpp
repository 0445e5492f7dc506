/*
 * Plays the given movie files in real time through the FFmpeg backend and keeps copies of their
 * frames. Each movie has its own collector, which the streaming thread fills while the calling
 * thread polls for the end. A collector's size and frames are read only after its movie is
 * destroyed and the thread joined, so the last loop takes no lock.
 */
#include "tests/support/decoded_movies.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/platform/ffmpeg/ffmpeg_movie.h"

namespace fixtures {

namespace {

// Far beyond any sample movie's length, should a stream never end.
constexpr auto kLongestWait = std::chrono::seconds(60);

class FrameCollector : public platform::MovieRenderer {
public:
    platform::MediaResult CheckMediaType(const platform::MediaType* type) override
    {
        return type->subtype == platform::MediaSubtype::Rgb24 ? platform::MediaResult::Ok
                                                              : platform::MediaResult::Fail;
    }
    platform::MediaResult SetMediaType(const platform::MediaType* type) override
    {
        width = type->bitmapWidth;
        height = type->bitmapHeight;
        return platform::MediaResult::Ok;
    }
    platform::MediaResult DoRenderSample(const platform::MediaSample* sample) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.emplace_back(sample->data, sample->data + sample->size);
        return platform::MediaResult::Ok;
    }

    int32_t width = 0;
    int32_t height = 0;
    std::mutex mutex;  // guards frames while the movie streams
    std::vector<std::vector<uint8_t>> frames;
};

}  // namespace

std::vector<DecodedMovie> DecodeMovies(const std::vector<std::string>& paths)
{
    // Sized once and never grown: each movie is handed a pointer to its collector. Declared before
    // the movies, so the collectors outlive them.
    std::vector<FrameCollector> collectors(paths.size());
    std::vector<std::unique_ptr<platform::FfmpegMovie>> movies;
    for (size_t i = 0; i < paths.size(); ++i) {
        movies.push_back(platform::FfmpegMovie::Open(paths[i].c_str(), &collectors[i]));
        if (movies.back() && !movies.back()->Run()) {
            movies.back().reset();
        }
    }
    const auto end = std::chrono::steady_clock::now() + kLongestWait;
    for (std::unique_ptr<platform::FfmpegMovie>& movie : movies) {
        int32_t code = 0;
        // One deadline covers all the movies, so the waits together stay near 60 seconds however
        // many paths there are. A movie that failed to open or run is null and skips the wait.
        while (movie && !(movie->GetEvent(&code) && code == platform::kMovieEventComplete) &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Joins the streaming thread: the frames are all in.
        movie.reset();
    }
    std::vector<DecodedMovie> decoded(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        // A movie without frames keeps a null frames pointer and zero size, at the same index as
        // its path.
        if (!collectors[i].frames.empty()) {
            decoded[i].width = collectors[i].width;
            decoded[i].height = collectors[i].height;
            decoded[i].frames = std::make_shared<const std::vector<std::vector<uint8_t>>>(
                std::move(collectors[i].frames));
        }
    }
    return decoded;
}

}  // namespace fixtures
