#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"
#include "engine/platform/openal/openal_sound.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "game/win_main.h"

int main()
{
    platform::SdlPlatform sdl;
    sdl.Install();
    // Without a sound device the game runs silent, keeping every volume.
    platform::OpenAlSound sound;
    sound.Init();
    platform::Get().sound = &sound;
    platform::FfmpegMovieSystem movies;
    platform::Get().movies = &movies;
    const int code = WinMain(1);
    platform::Get().movies = nullptr;
    platform::Get().sound = nullptr;
    return code;
}
