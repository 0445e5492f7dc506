/*
 * Turns the vertices the renderer holds back into sprites in logical coordinates, so that tests
 * can judge what is on the screen. AppendDrawn does the conversion for one layer; the DrawnSprites
 * overloads choose the layers, and the lookups for text, buttons and windows match sprite ids
 * against their results. DrawnInk goes on from a sprite to the texels it shows. LayersDrawnOutside
 * works the other way: it takes recorded draw calls and carries a logical rectangle into
 * back-buffer pixels to compare them.
 */
#include "tests/harness/drawn_sprites.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_window.h"

namespace {

void AppendDrawn(const Renderer& renderer, const Layer& layer, std::vector<DrawnSprite>* out)
{
    // With a scale of 1.5 and a left bar of 20, a vertex at 170.5 comes back as (170.5 - 0.5 - 20)
    // / 1.5 = 100. A scale of zero or less is read as 1, which keeps the division defined.
    const float scale = renderer.GetScale() > 0.0f ? renderer.GetScale() : 1.0f;
    const float ox = static_cast<float>(renderer.GetOffsetX());
    const float oy = static_cast<float>(renderer.GetOffsetY());
    // Back-buffer vertices carry the +0.5 texel offset and the screen's scale and bars.
    auto logicalX = [&](float x) { return (x - platform::kPixelCentre - ox) / scale; };
    auto logicalY = [&](float y) { return (y - platform::kPixelCentre - oy) / scale; };
    for (int32_t i = 0; i < layer.GetUsedSlots(); ++i) {
        // A slot within the used range can still be empty; a negative id marks it.
        const SpriteSlot* slot = layer.GetSlot(i);
        if (!slot || slot->id < 0) {
            continue;
        }
        const SpriteVertex* v = layer.GetSpriteVertices(slot->id);
        if (!v) {
            continue;
        }
        DrawnSprite s;
        s.layer = layer.GetKey();
        s.picture = layer.GetImagePath();
        s.depth = layer.GetDepth();
        s.id = slot->id;
        // Corner 0 is joined to corner 1 by the width and to corner 2 by the height; vertex 4 is
        // the corner opposite 0.
        const float ax = logicalX(v[0].x);
        const float ay = logicalY(v[0].y);
        const float bx = logicalX(v[1].x);
        const float by = logicalY(v[1].y);
        const float cx = logicalX(v[2].x);
        const float cy = logicalY(v[2].y);
        const float dx = logicalX(v[4].x);
        const float dy = logicalY(v[4].y);
        const float width = std::hypot(bx - ax, by - ay);
        const float height = std::hypot(cx - ax, cy - ay);
        // The middle of the diagonal stays put when a sprite turns, so the box built around it is
        // the unturned one and the turn goes into `angle` alone. A 100 by 50 sprite centred on
        // (200, 200) and turned a quarter has corner 0 at (225, 150) and corner 1 at (225, 250):
        // the box is still 150 to 250 by 175 to 225, with an angle of pi/2.
        const float midX = (ax + dx) / 2.0f;
        const float midY = (ay + dy) / 2.0f;
        s.angle = width > 0.0f ? std::atan2(by - ay, bx - ax) : 0.0f;
        s.x0 = midX - width / 2.0f;
        s.y0 = midY - height / 2.0f;
        s.x1 = midX + width / 2.0f;
        s.y1 = midY + height / 2.0f;
        // Alpha is the top byte of the colour, so 0x80FFFFFF gives 128. The first corner speaks
        // for the whole sprite.
        s.alpha = static_cast<int32_t>(v[0].color >> 24);
        // Undoes the layer's texture factor, because ReadDrawnText compares these values with the
        // font's glyph positions and DrawnInk multiplies them by the texture size.
        const float us = layer.GetUScale() != 0.0f ? layer.GetUScale() : 1.0f;
        const float vs = layer.GetVScale() != 0.0f ? layer.GetVScale() : 1.0f;
        s.u0 = v[0].u / us;
        s.v0 = v[0].v / vs;
        s.u1 = v[4].u / us;
        s.v1 = v[4].v / vs;
        out->push_back(s);
    }
}

}  // namespace

// Sprites come in the renderer's layer order, then in slot order. Wholly transparent ones are
// included, so callers that care must look at the alpha.
std::vector<DrawnSprite> DrawnSprites(Renderer* renderer)
{
    std::vector<DrawnSprite> drawn;
    if (!renderer || !renderer->HasDevice()) {
        return drawn;
    }
    for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
        const Layer* layer = renderer->GetLayerAt(i);
        if (layer && layer->IsDrawn()) {
            AppendDrawn(*renderer, *layer, &drawn);
        }
    }
    return drawn;
}

std::vector<DrawnSprite> DrawnSprites(Renderer* renderer, const char* group, const char* name)
{
    return DrawnSprites(renderer, renderer ? renderer->FindLayer(group, name) : nullptr);
}

std::vector<DrawnSprite> DrawnSprites(Renderer* renderer, const Layer* layer)
{
    std::vector<DrawnSprite> drawn;
    if (renderer && renderer->HasDevice() && layer && layer->IsDrawn()) {
        AppendDrawn(*renderer, *layer, &drawn);
    }
    return drawn;
}

bool FindDrawnSprite(Renderer* renderer, const char* group, const char* name, int32_t id,
                     DrawnSprite* out)
{
    const Layer* layer = renderer ? renderer->FindLayer(group, name) : nullptr;
    return FindDrawnSprite(renderer, layer, id, out);
}

// When nothing matches, `out` is left as it was, so a caller that ignores the result keeps its own
// starting value.
bool FindDrawnSprite(Renderer* renderer, const Layer* layer, int32_t id, DrawnSprite* out)
{
    for (const DrawnSprite& s : DrawnSprites(renderer, layer)) {
        if (s.id == id) {
            if (out) {
                *out = s;
            }
            return true;
        }
    }
    return false;
}

// Sprites are matched by id alone, without a look at their layer, so `drawn` should come from the
// font's own layer; a repeated id would let the later sprite win.
DrawnText ReadDrawnText(const std::vector<DrawnSprite>& drawn, const FontLayer& font,
                        const FontText& text)
{
    std::unordered_map<int32_t, const DrawnSprite*> byId;
    for (const DrawnSprite& sprite : drawn) {
        byId[sprite.id] = &sprite;
    }
    DrawnText read;
    for (int32_t i = 0; i < text.spriteCount; ++i) {
        const auto found = byId.find(text.spriteIds[static_cast<size_t>(i)]);
        if (found == byId.end()) {
            continue;
        }
        const DrawnSprite& sprite = *found->second;
        read.sprites.push_back(sprite);
        // The character is recognised by where its picture lies in the font texture, not taken
        // from the text's string. The lowest matching code wins, and a sprite that matches no
        // glyph is kept without adding a character, so `glyphs` can be shorter than `sprites`. The
        // tolerance of 1e-4 is about a tenth of a texel in a texture 1024 wide.
        for (int code = 1; code < 256; ++code) {
            const auto c = static_cast<unsigned char>(code);
            if (font.HasGlyph(c) && std::abs(font.GetGlyphU(c) - sprite.u0) < 1e-4f &&
                std::abs(font.GetGlyphV(c) - sprite.v0) < 1e-4f) {
                read.glyphs += static_cast<char>(c);
                break;
            }
        }
    }
    return read;
}

// Finds the box around the texels with any alpha, in logical coordinates. The sprite's angle plays
// no part, so for a turned sprite this is the box before the turn.
bool DrawnInk(Layer* layer, const DrawnSprite& sprite, InkBox* out)
{
    if (!layer || layer->GetTextureWidth() <= 0 || layer->GetTextureHeight() <= 0) {
        return false;
    }
    const float width = static_cast<float>(layer->GetTextureWidth());
    const float height = static_cast<float>(layer->GetTextureHeight());
    const float tu0 = sprite.u0 * width;
    const float tv0 = sprite.v0 * height;
    const float tu1 = sprite.u1 * width;
    const float tv1 = sprite.v1 * height;
    // An empty or mirrored texture range has no ink box, and stopping here also keeps the scales
    // below from dividing by zero.
    if (tu1 <= tu0 || tv1 <= tv0) {
        return false;
    }
    // The texels whose middles the sprite shows, as drawn on the screen.
    const float sx = sprite.Width() / (tu1 - tu0);
    const float sy = sprite.Height() / (tv1 - tv0);
    bool inked = false;
    InkBox box;
    // A texel counts if its middle lies in the range. For 10.7 to 12.4 the loop starts at 10,
    // whose middle 10.5 is skipped below, takes 11, and ends at 12 because 12.5 is past the range.
    for (auto ty = static_cast<int32_t>(std::floor(tv0)); ty + 0.5f < tv1; ++ty) {
        for (auto tx = static_cast<int32_t>(std::floor(tu0)); tx + 0.5f < tu1; ++tx) {
            if (tx + 0.5f < tu0 || ty + 0.5f < tv0 || layer->GetTexelAlpha(tx, ty) <= 0) {
                continue;
            }
            // If the sprite starts at x 10 and texel 64 and draws each texel 2 wide, texel 70
            // covers 22 to 24. A texel cut by the sprite's edge is taken whole, so the box may
            // reach past the sprite by up to half a texel.
            const InkBox texel{sprite.x0 + (static_cast<float>(tx) - tu0) * sx,
                               sprite.y0 + (static_cast<float>(ty) - tv0) * sy,
                               sprite.x0 + (static_cast<float>(tx + 1) - tu0) * sx,
                               sprite.y0 + (static_cast<float>(ty + 1) - tv0) * sy};
            // The first inked texel sets the box outright, so its starting values never enter the
            // minimum and maximum.
            if (!inked) {
                box = texel;
                inked = true;
            }
            box.x0 = std::min(box.x0, texel.x0);
            box.y0 = std::min(box.y0, texel.y0);
            box.x1 = std::max(box.x1, texel.x1);
            box.y1 = std::max(box.y1, texel.y1);
        }
    }
    if (inked && out) {
        *out = box;
    }
    return inked;
}

namespace {

// Calls take with each element of kind E that the canvas holds and keeps, and its drawn sprite.
template <class E, class Take>
void ForEachDrawnElement(Renderer* renderer, UICanvas* canvas, Take take)
{
    if (!canvas) {
        return;
    }
    const std::vector<DrawnSprite> drawn = DrawnSprites(renderer, canvas->GetSpriteLayer());
    for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
        const auto* element = dynamic_cast<const E*>(canvas->GetElementAt(i));
        // An element marked for removal is passed over even if its sprite is still drawn.
        if (!element || element->IsMarkedForRemoval()) {
            continue;
        }
        // An element whose sprite is not among the drawn ones gets no call, which is how hidden
        // buttons and windows drop out.
        for (const DrawnSprite& sprite : drawn) {
            if (sprite.id == element->GetSpriteId()) {
                take(*element, sprite);
            }
        }
    }
}

}  // namespace

std::vector<DrawnButton> DrawnButtons(Renderer* renderer, UICanvas* canvas)
{
    std::vector<DrawnButton> buttons;
    FontLayer* font = canvas ? canvas->GetFontLayer() : nullptr;
    ForEachDrawnElement<UIButton>(renderer, canvas, [&](const UIButton& button,
                                                        const DrawnSprite& sprite) {
        // The label is the string the font layer stores, not one read back from glyphs; it is
        // empty if there is no font layer or no such text.
        const FontText* text = font ? font->FindText(button.GetLabelTextId()) : nullptr;
        buttons.push_back({text ? text->text : "", sprite});
    });
    return buttons;
}

std::vector<DrawnSprite> DrawnWindows(Renderer* renderer, UICanvas* canvas)
{
    std::vector<DrawnSprite> windows;
    ForEachDrawnElement<UIWindow>(renderer, canvas,
                                  [&](const UIWindow&, const DrawnSprite& sprite) {
                                      windows.push_back(sprite);
                                  });
    return windows;
}

std::vector<std::string> LayersDrawnOutside(
    Renderer* renderer, const std::vector<platform::HeadlessGraphics::DrawCall>& draws,
    const std::string& group, float x0, float y0, float x1, float y1)
{
    std::vector<std::string> out;
    if (!renderer) {
        return out;
    }
    const float s = renderer->GetScale();
    const float ox = static_cast<float>(renderer->GetOffsetX());
    const float oy = static_cast<float>(renderer->GetOffsetY());
    // The rectangle goes to pixels here: with a scale of 1.5 and a bar of 20, a logical 100
    // becomes 170.
    const float left = ox + s * x0;
    const float top = oy + s * y0;
    const float right = ox + s * x1;
    const float bottom = oy + s * y1;
    int32_t width = 0;
    int32_t height = 0;
    renderer->GetBackBufferSize(&width, &height);
    for (const platform::HeadlessGraphics::DrawCall& call : draws) {
        // A draw call carries only its texture, so the layer is found through that; if several
        // layers share it, the last one gives the key.
        std::string key;
        for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
            if (renderer->GetLayerAt(i)->GetTexture() == call.texture) {
                key = renderer->GetLayerAt(i)->GetKey();
            }
        }
        // The key must begin with the group and an underscore: "Menu" takes "Menu_Back" but not
        // "MenuTwo_Back". A call whose texture belongs to no layer has an empty key and is skipped
        // too.
        if (key.rfind(group + "_", 0) != 0) {
            continue;
        }
        for (size_t first = 0; first + 3 <= call.vertices.size(); first += 3) {
            const platform::Vertex* v = &call.vertices[first];
            // A triangle with all three corners transparent paints nothing and may lie anywhere.
            if ((v[0].color >> 24) == 0 && (v[1].color >> 24) == 0 && (v[2].color >> 24) == 0) {
                continue;
            }
            // Pixel edges: the vertices stand half a pixel in.
            float bl = std::min({v[0].x, v[1].x, v[2].x}) - platform::kPixelCentre;
            float bt = std::min({v[0].y, v[1].y, v[2].y}) - platform::kPixelCentre;
            float br = std::max({v[0].x, v[1].x, v[2].x}) - platform::kPixelCentre;
            float bb = std::max({v[0].y, v[1].y, v[2].y}) - platform::kPixelCentre;
            // What falls outside the back buffer is cut off first, so only the visible part can
            // count as outside the rectangle.
            bl = std::max(bl, 0.0f);
            bt = std::max(bt, 0.0f);
            br = std::min(br, static_cast<float>(width));
            bb = std::min(bb, static_cast<float>(height));
            // The run that holds the triangle's first vertex narrows it further: a run from vertex
            // 6 with 6 vertices covers the triangles starting at 6 and 9. A triangle in no run
            // keeps its bounds.
            for (const platform::ClippedRun& run : call.runs) {
                if (static_cast<size_t>(run.firstVertex) <= first &&
                    first < static_cast<size_t>(run.firstVertex + run.vertexCount)) {
                    bl = std::max(bl, static_cast<float>(run.clip.left));
                    bt = std::max(bt, static_cast<float>(run.clip.top));
                    br = std::min(br, static_cast<float>(run.clip.right));
                    bb = std::min(bb, static_cast<float>(run.clip.bottom));
                }
            }
            const bool shows = bl < br && bt < bb;
            // Half a pixel of rounding either way.
            if (shows && (bl < left - 0.5f || bt < top - 0.5f || br > right + 0.5f ||
                          bb > bottom + 0.5f)) {
                out.push_back(key);
                // One stray triangle is enough for a call, but a layer drawn by several calls can
                // be listed more than once.
                break;
            }
        }
    }
    return out;
}
