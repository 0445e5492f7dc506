#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"

#include <unistd.h>

#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "engine/platform/ffmpeg/ffmpeg_movie.h"
#include "engine/platform/platform.h"

namespace platform {

FfmpegMovieSystem::FfmpegMovieSystem()
{
    av_log_set_level(AV_LOG_QUIET);
}

std::unique_ptr<Movie> FfmpegMovieSystem::Open(const char* path, MovieRenderer* renderer)
{
    if (!path) {
        return nullptr;
    }
    // Found the way every other asset is. Only a regular file, opened here without waiting,
    // so that a FIFO cannot block; the decoder then opens that same file through the
    // descriptor, so nothing can be swapped in between.
    const FileSystem* files = Get().files;
    if (!files) {
        return FfmpegMovie::Open(path, renderer);
    }
    const int fd = files->OpenRegularFile(path);
    if (fd < 0) {
        return nullptr;
    }
    const std::string opened = "file:/proc/self/fd/" + std::to_string(fd);
    std::unique_ptr<Movie> movie = FfmpegMovie::Open(opened.c_str(), renderer);
    ::close(fd);
    return movie;
}

}  // namespace platform
