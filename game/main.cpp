#include <cstdio>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/ffmpeg/ffmpeg_movie_system.h"
#include "engine/platform/openal/openal_sound.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "game/win_main.h"

namespace {

void ReportNoWindow(const platform::SdlWindow& window)
{
    std::fprintf(stderr, "Velmora: cannot open the game's window: %s\n", window.GetProblem());
}

}  // namespace

int main()
{
    // Without its data the game could only show a black window for ever: say so and stop
    // before any window opens.
    std::string dataFolder;
    if (!platform::HasDataFolder(*platform::Get().files, &dataFolder)) {
        std::fprintf(stderr, "Velmora: no data folder at %s; start the game from the folder "
                             "that holds data/ (scripts/play.sh does)\n", dataFolder.c_str());
        return 1;
    }
    platform::SdlPlatform sdl;
    sdl.Install();
    // Without a display the game would run unseen until killed: say so before the sound
    // device, which has lines of its own to say, is opened.
    if (!sdl.Window().InitVideo()) {
        ReportNoWindow(sdl.Window());
        return kExitNoWindow;
    }
    // Without a sound device the game runs silent, keeping every volume.
    platform::OpenAlSound sound;
    sound.Init();
    platform::Get().sound = &sound;
    platform::FfmpegMovieSystem movies;
    platform::Get().movies = &movies;
    const int code = WinMain(1);
    if (code == kExitNoWindow) {
        ReportNoWindow(sdl.Window());
    }
    platform::Get().movies = nullptr;
    platform::Get().sound = nullptr;
    return code;
}
