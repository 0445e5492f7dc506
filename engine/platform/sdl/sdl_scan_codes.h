// SDL's keyboard (USB usage numbers) translated to the DirectInput scan codes the game's
// key handling is written against.
#pragma once

#include <cstdint>

namespace platform {

// The DirectInput scan code of an SDL scancode; 0 for keys the game has no code for.
uint8_t DikFromSdlScancode(int sdlScancode);

// Fills the 256 key bytes (0x80 = down) from SDL's keyboard state of `count` entries.
void MapSdlKeyState(const uint8_t* sdlState, int count, uint8_t keys[256]);

}  // namespace platform
