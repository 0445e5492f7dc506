#include "engine/platform/sdl/sdl_input.h"

#include <cstring>

#include <SDL.h>

#include "engine/platform/sdl/sdl_scan_codes.h"
#include "engine/platform/sdl/sdl_window.h"

namespace platform {

namespace {

// Drivers that can read the pointer anywhere on the desktop; elsewhere SDL only knows the
// last position inside the window.
bool HasGlobalPointer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0 ||
                      std::strcmp(driver, "cocoa") == 0);
}

}  // namespace

void SdlInput::GetCursorPos(int32_t* x, int32_t* y)
{
    int cx = 0;
    int cy = 0;
    SDL_Window* sdlWindow = window ? window->GetSdlWindow() : nullptr;
    if (sdlWindow && SDL_GetMouseFocus() != sdlWindow && HasGlobalPointer()) {
        // SDL clamps the window-relative position to the client area; outside it the
        // game wants the real distance, negative left of and above the window.
        int gx = 0;
        int gy = 0;
        int wx = 0;
        int wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(sdlWindow, &wx, &wy);
        cx = gx - wx;
        cy = gy - wy;
    } else {
        SDL_GetMouseState(&cx, &cy);
    }
    *x = cx;
    *y = cy;
}

uint8_t SdlInput::GetMouseButtons()
{
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    uint8_t bits = 0;
    if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) {
        bits |= kMouseLeft;
    }
    if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) {
        bits |= kMouseRight;
    }
    if (state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) {
        bits |= kMouseMiddle;
    }
    return bits;
}

void SdlInput::GetKeyState(uint8_t keys[256])
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    MapSdlKeyState(state, count, keys);
}

bool SdlInput::IsCapsLockOn()
{
    if ((SDL_GetModState() & KMOD_CAPS) != 0) {
        return true;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && count > SDL_SCANCODE_CAPSLOCK && state[SDL_SCANCODE_CAPSLOCK] != 0;
}

}  // namespace platform
