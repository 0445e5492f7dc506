#include "engine/platform/sdl/sdl_platform.h"
#include "game/win_main.h"

int main()
{
    platform::SdlPlatform sdl;
    sdl.Install();
    return WinMain(1);
}
