#include "engine/frame_record.h"

#include <algorithm>
#include <cstring>

#include "engine/layer.h"

namespace {

bool SameRect(const platform::Rect& a, const platform::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Every texture blends, so a sprite whose vertices all carry alpha 0 leaves the back buffer
// as it was, wherever it stands and whatever texels it shows.
bool DrawsNothing(const platform::Vertex* sprite)
{
    for (int32_t k = 0; k < Layer::kVerticesPerSprite; ++k) {
        if ((sprite[k].color >> 24) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FrameRecord::Start(int32_t w, int32_t h, const platform::Rect* barRects, int32_t barCount)
{
    valid = true;
    width = w;
    height = h;
    bars.assign(barRects, barRects + (barCount > 0 ? barCount : 0));
    entries.clear();
    vertices.clear();
}

void FrameRecord::AddLayer(const Layer* layer, uint32_t textureGeneration)
{
    const int32_t count = layer->GetDrawnVertexCount();
    Entry entry;
    entry.layer = layer;
    entry.texture = layer->GetTexture();
    entry.generation = textureGeneration;
    entry.vertexCount = count;
    entry.clipped = layer->GetClipPixels(&entry.clip);
    entries.push_back(entry);
    const platform::Vertex* drawn = layer->GetDrawnVertices();
    vertices.insert(vertices.end(), drawn, drawn + count);
    // An unseen sprite that steps its frames or moves must not make the frame differ.
    for (size_t first = vertices.size() - static_cast<size_t>(count); first < vertices.size();
         first += Layer::kVerticesPerSprite) {
        if (DrawsNothing(&vertices[first])) {
            std::fill_n(&vertices[first], Layer::kVerticesPerSprite, platform::Vertex{});
        }
    }
}

bool FrameRecord::operator==(const FrameRecord& other) const
{
    if (!valid || !other.valid || width != other.width || height != other.height ||
        bars.size() != other.bars.size() || entries.size() != other.entries.size() ||
        vertices.size() != other.vertices.size()) {
        return false;
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        if (!SameRect(bars[i], other.bars[i])) {
            return false;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        const Entry& b = other.entries[i];
        if (a.layer != b.layer || a.texture != b.texture || a.generation != b.generation ||
            a.vertexCount != b.vertexCount || a.clipped != b.clipped ||
            (a.clipped && !SameRect(a.clip, b.clip))) {
            return false;
        }
    }
    // Bit for bit: a vertex that moved by the smallest step may move a pixel.
    return vertices.empty() ||
           std::memcmp(vertices.data(), other.vertices.data(),
                       vertices.size() * sizeof(platform::Vertex)) == 0;
}
