#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"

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
    // Found the way every other asset is; only regular files, so that nothing can block.
    const FileSystem* files = Get().files;
    const std::string resolved = files ? files->Resolve(path) : std::string(path);
    if (files && !files->IsRegularFile(path)) {
        return nullptr;
    }
    return FfmpegMovie::Open(resolved.c_str(), renderer);
}

}  // namespace platform
