/*
 * Runs a band of two picture halves across the screen. Create builds the layer with its two
 * sprites, Update shifts them each tick and Remove takes the layer away. Only the first half's
 * offset is stored; the second's place is derived from it, so the two cannot drift apart.
 */
#include "scenes/scrolling_strip.h"

#include "engine/layer.h"
#include "engine/renderer.h"
#include "scenes/scene_layers.h"

void ScrollingStrip::Create(Renderer* renderer, const char* group, const char* picturePath,
                            int32_t y, float stripSpeed, int32_t depth)
{
    // Cleared first, so that a failed load leaves the band off with no sprite ids from an earlier
    // layer.
    on = false;
    sprites = {{-1, -1}};
    speed = stripSpeed;
    top = static_cast<float>(y);
    Layer* layer = RecreateLayer(renderer, group, kLayerName, picturePath, depth);
    if (!layer) {
        return;
    }
    offset = speed > 0.0f ? -width : width;
    sprites[0] = layer->AddSprite(0.0f, top, width, top + kHeight, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f);
    sprites[1] = layer->AddSprite(width, top, 2.0f * width, top + kHeight, 0.0f, 0.5f, 1.0f,
                                  1.0f, 0.0f);
    on = true;
}

void ScrollingStrip::Update(Renderer* renderer, const char* group, float dt)
{
    if (!on || (hardwareOnly && (!renderer || !renderer->IsHardware()))) {
        return;
    }
    offset += speed * dt;
    // A layer gone since creation leaves the sprites alone; the band still moves.
    if (Layer* layer = renderer ? renderer->FindLayer(group, kLayerName) : nullptr) {
        const float second = SecondHalfX(offset, speed, width);
        layer->SetSprite(sprites[0], offset, top, offset + width, top + kHeight, 0.0f, 0.0f, 1.0f,
                         0.5f, 0.0f);
        layer->SetSprite(sprites[1], second, top, second + width, top + kHeight, 0.0f, 0.5f, 1.0f,
                         1.0f, 0.0f);
    }
    offset = Wrap(offset, speed, width);
}

void ScrollingStrip::Remove(Renderer* renderer, const char* group)
{
    if (renderer && group) {
        renderer->RemoveLayer(group, kLayerName);
    }
    on = false;
    sprites = {{-1, -1}};
}

// For width 800 moving right, offset -300 puts the second half at 500 and offset 300 puts it at
// -500. At offset 0 the direction decides: -800 moving right, 800 moving left.
float ScrollingStrip::SecondHalfX(float offset, float speed, float width)
{
    const bool after = speed > 0.0f ? offset < 0.0f : offset <= 0.0f;
    return after ? offset + width : offset - width;
}

// For width 800 moving right, 802 becomes -800 and the 2 beyond the edge are dropped; exactly 800
// stays until the next tick.
float ScrollingStrip::Wrap(float offset, float speed, float width)
{
    if (speed > 0.0f) {
        return offset > width ? -width : offset;
    }
    return offset < -width ? width : offset;
}
