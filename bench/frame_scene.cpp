/*
 * Builds benchmark scenes as plain data and turns that data into what a renderer needs: layer
 * pixels, sprites at a given frame and glyph quads for texts. Each scene function fills the layers
 * and texts and then has Count total the covered area, which itself lays out the texts through
 * GlyphQuads. Random placement comes from a generator created inside the function, so calling it
 * again gives the same scene. Moving a scene leaves its description alone: AtFrame works out a
 * frame's sprite from the resting one.
 */
#include "bench/frame_scene.h"

#include "bench/bench_pictures.h"
#include "engine/font_layer_glyphs.h"

namespace bench {

namespace {

constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;

// A linear congruential generator with its own state, so scene building never disturbs other
// random sequences. Each instance starts at state 1: the first step gives 2745024, whose upper
// bits are 41, so the first result is 41 / 32767, about 0.00125.
class Random {
public:
    float Next()
    {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. Dividing the 15 kept
        // bits by 32767 makes both 0 and 1 possible results.
        state = state * 214013u + 2531011u;
        return static_cast<float>((state >> 16) & 0x7FFF) / 32767.0f;
    }

private:
    uint32_t state = 1;
};

// Run this last in a scene: it reads the sprites, the texts and the font cell size. Turning,
// transparency and overlap do not lower the total.
void Count(SceneSpec* scene)
{
    scene->coveredPixels = 0.0;
    for (const LayerSpec& layer : scene->layers) {
        for (const SpriteSpec& s : layer.sprites) {
            // Widened before the multiplication, so the product and the sum are kept in double.
            scene->coveredPixels += static_cast<double>(s.width) * s.height;
        }
    }
    for (const TextSpec& t : scene->texts) {
        scene->coveredPixels += static_cast<double>(GlyphQuads(*scene, t).size()) *
                                scene->fontCellWidth * scene->fontCellHeight;
    }
}

// Square sprites of minSide to maxSide at random places.
void Scatter(LayerSpec* layer, Random* random, int count, float minSide, float maxSide)
{
    for (int s = 0; s < count; ++s) {
        SpriteSpec sp;
        // The order of draws is part of the scene: side, x, y, then an angle for some. The side
        // comes first because it limits the position: a side of 64 leaves x 0 to 960. Sides up to
        // 768 keep both ranges from going negative.
        sp.width = minSide + (maxSide - minSide) * random->Next();
        sp.height = sp.width;
        sp.x = random->Next() * (kWidth - sp.width);
        sp.y = random->Next() * (kHeight - sp.height);
        // Sprites 0, 4, 8 and so on are turned, and only they use a fourth draw. Sprites 0, 3, 6
        // and so on are half transparent, so sprite 12 is both.
        sp.angle = (s % 4 == 0) ? random->Next() * 6.28f : 0.0f;
        sp.alpha = (s % 3 == 0) ? 0.5f : 1.0f;
        layer->sprites.push_back(sp);
    }
}

}  // namespace

SceneSpec ManyLayers(float maxSide)
{
    SceneSpec scene;
    // One generator serves all the layers; a new one per layer would put the same sprites in the
    // same places 20 times.
    Random random;
    for (int i = 0; i < 20; ++i) {
        LayerSpec layer;
        layer.textureWidth = 256;
        layer.textureHeight = 256;
        layer.seed = static_cast<uint32_t>(i + 1);
        Scatter(&layer, &random, 200, maxSide / 4, maxSide);
        scene.layers.push_back(layer);
    }
    Count(&scene);
    return scene;
}

SceneSpec TypicalFrame()
{
    SceneSpec scene;
    Random random;
    LayerSpec background;
    background.textureWidth = 1024;
    background.textureHeight = 768;
    background.textureAlpha = false;
    background.moves = false;
    background.sprites.push_back(SpriteSpec{0.0f, 0.0f, kWidth, kHeight});
    // The background goes in first and the objects second; RainyView counts on the objects being
    // at index 1.
    scene.layers.push_back(background);

    // Objects and characters: cells of a 4 x 4 sheet.
    LayerSpec sprites;
    sprites.textureWidth = 512;
    sprites.textureHeight = 512;
    sprites.seed = 2;
    Scatter(&sprites, &random, 30, 64.0f, 160.0f);
    for (size_t i = 0; i < sprites.sprites.size(); ++i) {
        SpriteSpec& s = sprites.sprites[i];
        // The column runs fastest: sprite 6 takes column 2, row 1, so u is 0.5 to 0.75 and v 0.25
        // to 0.5. Sprite 16 starts again at the first cell.
        s.u0 = static_cast<float>(i % 4) * 0.25f;
        s.v0 = static_cast<float>((i / 4) % 4) * 0.25f;
        s.u1 = s.u0 + 0.25f;
        s.v1 = s.v0 + 0.25f;
    }
    scene.layers.push_back(sprites);

    // Two emitters, each on a layer of its own: small turning particles.
    for (uint32_t e = 0; e < 2; ++e) {
        LayerSpec particles;
        particles.textureWidth = 64;
        particles.textureHeight = 64;
        // Seeds 3 and 4, after the background's default 1 and the objects' 2.
        particles.seed = 3 + e;
        Scatter(&particles, &random, 150, 8.0f, 32.0f);
        scene.layers.push_back(particles);
    }

    scene.texts = {{100.0f, 600.0f, "The lighthouse keeper left a note."},
                   {100.0f, 640.0f, "Pick up the brass key, Alice?"},
                   {100.0f, 680.0f, "Options  Exit  Change Player"}};
    Count(&scene);
    return scene;
}

SceneSpec MenuFrame()
{
    SceneSpec scene;
    // The shown parts and the motions of the sample menu's pictures.
    auto fullScreen = [&](bool alpha, bool moves, bool movie, uint32_t seed, float left, float top,
                          float right, float bottom) {
        LayerSpec layer;
        layer.textureWidth = 1024;
        layer.textureHeight = 768;
        layer.textureAlpha = alpha;
        layer.moves = moves;
        layer.turns = false;
        layer.movie = movie;
        layer.seed = seed;
        layer.shownLeft = left;
        layer.shownTop = top;
        layer.shownRight = right;
        layer.shownBottom = bottom;
        layer.sprites.push_back(SpriteSpec{0.0f, 0.0f, kWidth, kHeight});
        scene.layers.push_back(layer);
    };
    // The order of these calls is the order of the layers, from the back to the front.
    fullScreen(false, false, false, 10, 0.0f, 0.0f, 1.0f, 1.0f);     // background
    fullScreen(false, false, true, 11, 0.0f, 0.0f, 1.0f, 1.0f);      // water movie
    fullScreen(true, true, false, 12, 0.0f, 0.33f, 1.0f, 1.0f);      // fog
    fullScreen(true, true, false, 13, 0.6f, 0.5f, 0.83f, 0.8f);      // boat
    fullScreen(true, false, false, 14, 0.09f, 0.09f, 0.35f, 0.56f);  // buttons
    fullScreen(true, false, false, 15, 0.44f, 0.05f, 0.91f, 0.2f);   // title
    scene.texts = {{420.0f, 640.0f, "Alice"}};
    // The shown parts do not matter here: each picture counts as a whole quad, so the six layers
    // give 6 x 1024 x 768 = 4718592 pixels before the text.
    Count(&scene);
    return scene;
}

SceneSpec RainyView()
{
    SceneSpec scene = TypicalFrame();
    scene.layers[1].moves = false;
    return scene;
}

// Pass the resting sprite and not an earlier result, since the whole offset for the frame is added
// each time.
SpriteSpec AtFrame(const SpriteSpec& sprite, int frame, bool turns)
{
    SpriteSpec s = sprite;
    // The slide is 0 to 15 pixels and jumps back: frame 15 adds 15, frame 16 adds 0. The angle
    // below keeps growing instead, reaching 1 radian at frame 100.
    s.x += static_cast<float>(frame % 16);
    if (turns) {
        s.angle += 0.01f * static_cast<float>(frame);
    }
    return s;
}

std::vector<uint32_t> LayerPicture(const LayerSpec& layer)
{
    const int w = layer.textureWidth;
    const int h = layer.textureHeight;
    std::vector<uint32_t> pixels = PaintedPicture(w, h, layer.textureAlpha, layer.seed);
    // Edges are cut down to whole pixels; left and top belong to the shown part, right and bottom
    // do not. For the boat, 0.6 to 0.83 of 1024 gives 614 and 849, so columns 614 to 848 stay.
    const int x0 = static_cast<int>(layer.shownLeft * static_cast<float>(w));
    const int x1 = static_cast<int>(layer.shownRight * static_cast<float>(w));
    const int y0 = static_cast<int>(layer.shownTop * static_cast<float>(h));
    const int y1 = static_cast<int>(layer.shownBottom * static_cast<float>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                // Only the alpha byte is cleared; the colour bits stay as painted.
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x] &= 0x00FFFFFFu;
            }
        }
    }
    return pixels;
}

int32_t FontSheetWidth(const SceneSpec& scene)
{
    return scene.fontCellWidth * font_glyphs::kColumns;
}

int32_t FontSheetHeight(const SceneSpec& scene)
{
    return scene.fontCellHeight * font_glyphs::kRows;
}

std::vector<SpriteSpec> GlyphQuads(const SceneSpec& scene, const TextSpec& text)
{
    std::vector<SpriteSpec> quads;
    // The size of one cell in texture coordinates: 0.05 by 0.2 for a sheet of 20 x 5 cells.
    const float du = 1.0f / font_glyphs::kColumns;
    const float dv = 1.0f / font_glyphs::kRows;
    float pen = text.x;
    for (char c : text.text) {
        // Negative means no cell found yet. A space sets its cell first, so the search below is
        // skipped for it, and otherwise the search ends at the first match.
        int32_t cell = -1;
        float advance = 0.0f;
        if (c == ' ') {
            cell = font_glyphs::kSpaceCell;
            advance = font_glyphs::kSpaceGlyph.advance;
        }
        for (size_t i = 0; i < font_glyphs::kSheetGlyphs.size() && cell < 0; ++i) {
            if (font_glyphs::kSheetGlyphs[i].code == c) {
                cell = static_cast<int32_t>(i);
                advance = font_glyphs::kSheetGlyphs[i].advance;
            }
        }
        // A character without a glyph gives no quad and does not move the pen, so the next one
        // takes its place.
        if (cell < 0) {
            continue;
        }
        SpriteSpec q;
        q.x = pen;
        q.y = text.y;
        q.width = static_cast<float>(scene.fontCellWidth);
        q.height = static_cast<float>(scene.fontCellHeight);
        // Cells are numbered row by row: with 20 columns, cell 23 is column 3, row 1, so u0 is
        // 0.15 and v0 is 0.2.
        q.u0 = static_cast<float>(cell % font_glyphs::kColumns) * du;
        q.v0 = static_cast<float>(cell / font_glyphs::kColumns) * dv;
        q.u1 = q.u0 + du;
        q.v1 = q.v0 + dv;
        quads.push_back(q);
        // The quad is a full cell wide, but the pen moves by the glyph's own advance plus one
        // pixel.
        pen += static_cast<float>(advance * scene.fontCellWidth * font_glyphs::kAdvanceFactor) +
               1.0f;
    }
    return quads;
}

}  // namespace bench
