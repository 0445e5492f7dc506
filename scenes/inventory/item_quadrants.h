// The four views of an item picture, one quadrant each, shared with the sample builder, which
// keeps what filtering reads beside them clear.
#pragma once

#include "puzzles/texture_rect.h"

// Lying in a scene.
inline constexpr TextureRect kItemInScene{0.0f, 0.0f, 0.5f, 0.5f};
// In the bar.
inline constexpr TextureRect kItemInBar{0.5f, 0.0f, 1.0f, 0.5f};
// Held by the cursor, and flying back to the bar.
inline constexpr TextureRect kItemHeld{0.0f, 0.5f, 0.5f, 1.0f};
// Highlighted in the bar, and used.
inline constexpr TextureRect kItemHighlighted{0.5f, 0.5f, 1.0f, 1.0f};
