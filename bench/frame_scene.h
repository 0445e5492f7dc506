// The scenes the frame benchmarks draw, described once so that the game's renderer and the
// bare SDL program draw the same textures and the same quads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct SpriteSpec {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

struct LayerSpec {
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    bool textureAlpha = true;
    uint32_t seed = 1;
    // Moved a little and turned every frame when the scene moves; slid only, unturned, when
    // it does not turn.
    bool moves = true;
    bool turns = true;
    // The part of the picture that shows, as fractions of its size: the rest is see-through,
    // as around the menu's boat, title and buttons.
    float shownLeft = 0.0f;
    float shownTop = 0.0f;
    float shownRight = 1.0f;
    float shownBottom = 1.0f;
    // Its picture changes as a movie's does, 25 times a second of a 60 Hz loop.
    bool movie = false;
    std::vector<SpriteSpec> sprites;
};

struct TextSpec {
    float x = 0.0f;
    float y = 0.0f;
    std::string text;
};

struct SceneSpec {
    std::vector<LayerSpec> layers;
    // One font layer above the others when there are texts.
    int32_t fontCellWidth = 32;
    int32_t fontCellHeight = 32;
    std::vector<TextSpec> texts;
    // Pixels the quads cover per frame, overlaps counted.
    double coveredPixels = 0.0;
};

// 20 layers of 200 sprites, squares of maxSide / 4 to maxSide, a quarter of them turned and a
// third half transparent.
SceneSpec ManyLayers(float maxSide);
// A typical in-game frame: a 1024 x 768 background, 30 sprites from a sheet, two emitters'
// particle layers and a font layer with three lines.
SceneSpec TypicalFrame();
// The main menu: a movie over its background, scrolling fog and a swinging boat over the
// movie (moving every frame), buttons and title as full-screen pictures, and texts.
SceneSpec MenuFrame();
// A view where only the rain moves: TypicalFrame with its objects at rest.
SceneSpec RainyView();

// The sprite as it stands in the given frame of a moving scene.
SpriteSpec AtFrame(const SpriteSpec& sprite, int frame, bool turns);

// The layer's picture, see-through outside its shown part; uint32 0xAARRGGBB.
std::vector<uint32_t> LayerPicture(const LayerSpec& layer);

// The font sheet (20 x 5 cells) and the glyph quads of a text, as the font layer lays them.
int32_t FontSheetWidth(const SceneSpec& scene);
int32_t FontSheetHeight(const SceneSpec& scene);
std::vector<SpriteSpec> GlyphQuads(const SceneSpec& scene, const TextSpec& text);

}  // namespace bench
