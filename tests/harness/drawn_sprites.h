// What the renderer would draw this frame, as a player sees it on the 1024 x 768 logical
// screen: every live sprite of every visible, ready layer, in drawing order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_graphics.h"

class FontLayer;
class Layer;
class Renderer;
class UICanvas;
struct FontText;

struct DrawnSprite {
    std::string layer;    // the layer's key, group and name joined by "_"
    std::string picture;  // the picture the layer was made from, "" for movies and blank layers
    int32_t depth = 0;
    int32_t id = -1;
    // The rectangle before the turn, logical pixels; the turn is about its middle.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // Radians in (-pi, pi], read from the top edge's direction.
    float angle = 0.0f;
    int32_t alpha = 255;
    // The part of the picture shown, in fractions of it.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    float CentreX() const { return (x0 + x1) / 2.0f; }
    float CentreY() const { return (y0 + y1) / 2.0f; }
};

// Whether any of it falls on the 1024 x 768 logical screen: a sprite parked off it is drawn
// but never seen.
inline bool IsOnScreen(const DrawnSprite& s)
{
    return s.x1 > 0.0f && s.x0 < 1024.0f && s.y1 > 0.0f && s.y0 < 768.0f;
}

// Every sprite the renderer would draw now, bottom first. Removed sprites, parked off screen,
// and layers that are hidden or have no texture draw nothing and are left out.
std::vector<DrawnSprite> DrawnSprites(Renderer* renderer);
// Those of the layer of that group and name (none when it is hidden or missing).
std::vector<DrawnSprite> DrawnSprites(Renderer* renderer, const char* group, const char* name);
std::vector<DrawnSprite> DrawnSprites(Renderer* renderer, const Layer* layer);
// The drawn sprite of that id on that layer; false when it is not drawn.
bool FindDrawnSprite(Renderer* renderer, const char* group, const char* name, int32_t id,
                     DrawnSprite* out);
bool FindDrawnSprite(Renderer* renderer, const Layer* layer, int32_t id, DrawnSprite* out);

// A text of a font layer as the player reads it: the characters of the glyph cells its drawn
// sprites show, so that one the font has no glyph for, which draws nothing, is missing, and
// those sprites in order.
struct DrawnText {
    std::string glyphs;
    std::vector<DrawnSprite> sprites;
};
// drawn: the font layer's sprites as DrawnSprites gives them.
DrawnText ReadDrawnText(const std::vector<DrawnSprite>& drawn, const FontLayer& font,
                        const FontText& text);

// Where an unturned drawn sprite of that layer shows ink: the logical rectangle of the texels
// it shows whose alpha is above 0. False when all it shows is see-through or the layer's
// picture cannot be read.
struct InkBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    bool Meets(const InkBox& other) const
    {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};
bool DrawnInk(Layer* layer, const DrawnSprite& sprite, InkBox* out);

// A button of a canvas as drawn: its caption and its sprite.
struct DrawnButton {
    std::string label;
    DrawnSprite sprite;
};

// The buttons of the canvas that are drawn now, in the order they were added; those on their
// way out are left out.
std::vector<DrawnButton> DrawnButtons(Renderer* renderer, UICanvas* canvas);
// The panels of the canvas's windows that are drawn now, likewise.
std::vector<DrawnSprite> DrawnWindows(Renderer* renderer, UICanvas* canvas);

// The layers of the group whose recorded draw calls reach a back-buffer pixel outside that
// logical rectangle, as far as their clips let them: a triangle counts when its box, inside
// the back buffer and its run's clip, reaches past the rectangle's pixels. Triangles drawn at
// alpha 0 show nothing and count for nothing.
std::vector<std::string> LayersDrawnOutside(
    Renderer* renderer, const std::vector<platform::HeadlessGraphics::DrawCall>& draws,
    const std::string& group, float x0, float y0, float x1, float y1);
