// The parts of the main menu's moving pictures that it draws, shared with the sample builder,
// which keeps what filtering reads beside them clear.
#pragma once

#include "puzzles/texture_rect.h"

// The boat, less its first hundredth across and down.
inline constexpr TextureRect kBoatPart{0.01f, 0.01f, 1.0f, 1.0f};
// The two screens of fog, each half the picture: the second stands right of the first as in
// the picture, and the first right of the second where the loop starts again.
inline constexpr TextureRect kFogFirstScreen{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr TextureRect kFogSecondScreen{0.5f, 0.0f, 1.0f, 1.0f};
