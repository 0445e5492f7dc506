// The frame a window manager draws round the game's window: its caption and borders, which
// stand outside the client area SDL sizes.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform {

struct WindowFrame {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// The frame of a window not yet shown, as its window manager says it will draw it (SDL
// knows the frame only once the window is shown). False without a window manager that
// answers, or off X11: the window then has no frame to leave room for.
bool AskWindowFrame(SDL_Window* window, WindowFrame* frame);

}  // namespace platform
