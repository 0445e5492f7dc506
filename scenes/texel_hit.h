// Pixel-exact clicks on objects cut from a scene's objects picture. The UV rectangles of the
// objects assume a fixed picture size (1024 x 768 for full-screen scenes, 800 x 600 for the
// box and match games) whatever size the picture really has.
#pragma once

#include <cstdint>

class Layer;
struct LevelObject;

struct PictureSize {
    int32_t width = 1024;
    int32_t height = 768;
};

constexpr PictureSize kFullScreenPicture{1024, 768};
constexpr PictureSize kSmallScreenPicture{800, 600};

// The alpha (0..255) of the picture under the pointer (px, py), with the texel
// (px - trunc(x) + trunc(u0 x width), py - trunc(y) + trunc(v0 x height)) of the object;
// the rotation is not considered. -1, a miss, without a layer, for a texel outside the
// nominal picture, for coordinates no texel can have, or when the read fails; 0 for a texel
// inside the nominal picture but beyond a smaller texture.
int32_t ObjectTexelAlpha(Layer* layer, const LevelObject& object, int32_t px, int32_t py,
                         PictureSize picture);

// The pointer lies strictly inside the object's rectangle and its texel there is opaque
// (alpha above 0). The active flag is the caller's to check.
bool HitsObject(Layer* layer, const LevelObject& object, int32_t px, int32_t py,
                PictureSize picture);
