/*
 * Answers the game's polling of mouse and keyboard from SDL's current state, corrected by the
 * changes OnEvent has queued since the last read. OnEvent feeds `keys` and `buttons`, and
 * GetMouseButtons and GetKeyState each take one step from their queue. The pointer is tied to the
 * buttons: when a button read ends at a stop, the next GetCursorPos gives the place of the coming
 * press, so the game reads buttons first and position after.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <cstring>
#include <iterator>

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

// SDL's button numbers with the game's bits, in the order the device keeps them.
struct ButtonRow {
    int sdl = 0;
    uint8_t bit = 0;
};
constexpr ButtonRow kButtons[] = {
    {SDL_BUTTON_LEFT, kMouseLeft},
    {SDL_BUTTON_RIGHT, kMouseRight},
    {SDL_BUTTON_MIDDLE, kMouseMiddle},
};

}  // namespace

void SdlInput::GetCursorPos(int32_t* x, int32_t* y)
{
    if (showPressPlace) {
        // The press place is given out once; later calls return the live position until another
        // button read ends at a stop.
        showPressPlace = false;
        *x = pressX;
        *y = pressY;
        return;
    }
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
        // With the window at (100, 50) and the pointer at (80, 60) on the desktop, the result is
        // (-20, 10).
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
    InputChanges::States held{};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        // Buttons are queued under their index in kButtons, not SDL's number; OnEvent uses the
        // same index.
        held[i] = (state & SDL_BUTTON(kButtons[i].sdl)) != 0;
    }
    const InputChanges::States& down = buttons.Read(held);
    movedSinceRead = false;
    showPressPlace = buttons.TakeStopPlace(&pressX, &pressY);
    uint8_t bits = 0;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (down[i]) {
            bits |= kButtons[i].bit;
        }
    }
    return bits;
}

void SdlInput::GetKeyState(uint8_t out[256])
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    MapSdlKeyState(state, count, out);
    InputChanges::States held{};
    for (size_t code = 0; code < held.size(); ++code) {
        // `out` serves first as the held state for Read, then is overwritten with the replayed
        // one, so a key already released can still read as down.
        held[code] = out[code] != 0;
    }
    const InputChanges::States& down = keys.Read(held);
    for (size_t code = 0; code < down.size(); ++code) {
        out[code] = down[code] ? 0x80 : 0;
    }
}

bool SdlInput::IsCapsLockOn()
{
    // True while the lock is on, and also while the key itself is held down.
    if ((SDL_GetModState() & KMOD_CAPS) != 0) {
        return true;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && count > SDL_SCANCODE_CAPSLOCK && state[SDL_SCANCODE_CAPSLOCK] != 0;
}

void SdlInput::OnEvent(const SDL_Event& event)
{
    // A repeat is no change of state.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
        const uint8_t code = DikFromSdlScancode(event.key.keysym.scancode);
        if (code != 0) {
            keys.Note(code, event.type == SDL_KEYDOWN);
        }
    } else if (event.type == SDL_MOUSEMOTION) {
        movedSinceRead = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            if (kButtons[i].sdl != event.button.button) {
                continue;
            }
            // A press after a move gets a stop queued before it. The first read then ends with the
            // button still up and the pointer at the press place, and the next read shows the
            // press, so the game can react to the new position before the click. Further presses
            // without a move add no stop.
            if (down && movedSinceRead) {
                buttons.NoteStop(event.button.x, event.button.y);
                movedSinceRead = false;
            }
            buttons.Note(static_cast<uint8_t>(i), down);
        }
    }
}

}  // namespace platform
