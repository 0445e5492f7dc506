// The endless band behind some scenes: a picture of two halves, one above the other, shown
// side by side as two sprites that follow each other across the screen and wrap round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class Renderer;

class ScrollingStrip {
public:
    static constexpr float kHeight = 300.0f;
    static constexpr const char* kLayerName = "LevelBackAnimLayer1";

    // width: of each half on screen (800 or 1024). hardwareOnly: the band stands still with
    // the software renderer (it is redrawn pixel by pixel there).
    ScrollingStrip(float halfWidth, bool onlyInHardware)
        : width(halfWidth), hardwareOnly(onlyInHardware)
    {
    }

    // Re-creates the layer in the group from the picture at the depth and places the halves
    // at y (top) to y + 300; speed in pixels per tick, its sign the direction. Off when the
    // picture cannot be loaded.
    void Create(Renderer* renderer, const char* group, const char* picturePath, int32_t y,
                float speed, int32_t depth);
    // One tick: moves the band, sets the two sprites while the layer exists, wraps.
    void Update(Renderer* renderer, const char* group, float dt);
    // Removes the layer; the band is off.
    void Remove(Renderer* renderer, const char* group);

    // Where the second half starts for the first half at offset (the first stands at offset
    // to offset + width): after the first while the band has not yet come fully in, else
    // before it.
    static float SecondHalfX(float offset, float speed, float width);
    // The offset after the wrap rule: past one width in the direction of travel it starts
    // again one width on the other side.
    static float Wrap(float offset, float speed, float width);

    bool IsOn() const { return on; }
    float GetOffset() const { return offset; }
    float GetSpeed() const { return speed; }
    int32_t GetSpriteId(int32_t half) const
    {
        return half == 0 || half == 1 ? sprites[static_cast<size_t>(half)] : -1;
    }

private:
    float width = 800.0f;
    bool hardwareOnly = false;
    bool on = false;
    float offset = 0.0f;
    float speed = 0.0f;
    float top = 0.0f;
    std::array<int32_t, 2> sprites{{-1, -1}};
};
