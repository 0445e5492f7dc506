// The real platform of the shipped game: the SDL window, clock and graphics device, made
// once by the entry point and installed as the services every part of the game reaches.
// Construction touches nothing; SDL video starts when the window is first asked for.
#pragma once

#include "engine/platform/sdl/sdl_clock.h"
#include "engine/platform/sdl/sdl_graphics.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_window.h"

namespace platform {

class SdlPlatform {
public:
    SdlPlatform();
    // Releases the renderer, then the window, then SDL itself.
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Puts the window, clock, graphics and input devices into platform::Get(); files and
    // folders keep their defaults.
    void Install();

    SdlWindow& Window() { return window; }
    SdlClock& Clock() { return clock; }
    SdlGraphics& Graphics() { return graphics; }
    SdlInput& Input() { return input; }

private:
    // Declared in this order so that the device goes before the window it draws on.
    SdlWindow window;
    SdlClock clock;
    SdlGraphics graphics{&window};
    // Input and sound devices join here.
    SdlInput input{&window};
};

}  // namespace platform
