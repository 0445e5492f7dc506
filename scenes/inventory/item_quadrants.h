// The four views of an item picture, one quadrant each, shared with the sample builder, which
// keeps what filtering reads beside them clear.
#pragma once

struct ItemQuadrant {
    float u0, v0, u1, v1;
};

// Lying in a scene.
inline constexpr ItemQuadrant kItemInScene{0.0f, 0.0f, 0.5f, 0.5f};
// In the bar.
inline constexpr ItemQuadrant kItemInBar{0.5f, 0.0f, 1.0f, 0.5f};
// Held by the cursor, and flying back to the bar.
inline constexpr ItemQuadrant kItemHeld{0.0f, 0.5f, 0.5f, 1.0f};
// Highlighted in the bar, and used.
inline constexpr ItemQuadrant kItemHighlighted{0.5f, 0.5f, 1.0f, 1.0f};
