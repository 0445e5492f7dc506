#include "engine/platform/sdl/sdl_clock.h"

#include <SDL.h>

namespace platform {

uint32_t SdlClock::GetTicks()
{
    // SDL initialises its timer on first use; the tick count wraps like the game expects.
    return SDL_GetTicks();
}

void SdlClock::Sleep(uint32_t ms)
{
    SDL_Delay(ms);
}

}  // namespace platform
