// What one hardware frame submits: the layers drawn, in order, with their textures, the
// textures' generations, the vertices and the clips, and the back buffer's size and bars. Two
// equal records draw the same picture, so a frame equal to the one the window shows need not
// be drawn again. Sprites that draw nothing (alpha 0 at every vertex) are recorded alike.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/graphics.h"
#include "engine/platform/types.h"

class Layer;

class FrameRecord {
public:
    // Starts a new record for a back buffer of that size with these bars (count 0 to 2).
    void Start(int32_t width, int32_t height, const platform::Rect* bars, int32_t barCount);
    void AddLayer(const Layer* layer, uint32_t textureGeneration);
    // A record that equals no other, not even itself: the next frame is drawn.
    void Invalidate() { valid = false; }

    bool operator==(const FrameRecord& other) const;
    bool operator!=(const FrameRecord& other) const { return !(*this == other); }

private:
    struct Entry {
        const Layer* layer = nullptr;
        platform::TextureHandle texture = 0;
        uint32_t generation = 0;
        int32_t vertexCount = 0;
        bool clipped = false;
        platform::Rect clip;
    };

    bool valid = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<platform::Rect> bars;
    std::vector<Entry> entries;
    // Every entry's vertices, one after the other.
    std::vector<platform::Vertex> vertices;
};
