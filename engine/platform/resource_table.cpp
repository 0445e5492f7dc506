#include "engine/platform/resource_table.h"

#include <algorithm>

namespace platform {

namespace {
// Larger textures are refused: no picture of the game comes near it.
constexpr int32_t kMaxTextureSide = 16384;
constexpr int32_t kMaxVertices = 1 << 20;
}  // namespace

TextureHandle ResourceTable::AddTexture(int32_t width, int32_t height, const uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        return 0;
    }
    TextureData t;
    t.width = width;
    t.height = height;
    size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels) {
        t.pixels.assign(pixels, pixels + n);
    } else {
        t.pixels.assign(n, 0u);
    }
    TextureHandle h = nextHandle++;
    textures.emplace(h, std::move(t));
    return h;
}

TextureData* ResourceTable::FindTexture(TextureHandle texture)
{
    auto it = textures.find(texture);
    return it == textures.end() ? nullptr : &it->second;
}

void ResourceTable::RemoveTexture(TextureHandle texture)
{
    textures.erase(texture);
}

VertexBufferHandle ResourceTable::AddVertexBuffer(int32_t vertexCount)
{
    if (vertexCount <= 0 || vertexCount > kMaxVertices) {
        return 0;
    }
    VertexBufferData b;
    b.vertices.assign(static_cast<size_t>(vertexCount), Vertex{});
    VertexBufferHandle h = nextHandle++;
    buffers.emplace(h, std::move(b));
    return h;
}

VertexBufferData* ResourceTable::FindVertexBuffer(VertexBufferHandle buffer)
{
    auto it = buffers.find(buffer);
    return it == buffers.end() ? nullptr : &it->second;
}

void ResourceTable::RemoveVertexBuffer(VertexBufferHandle buffer)
{
    buffers.erase(buffer);
}

void ResourceTable::Clear()
{
    textures.clear();
    buffers.clear();
}

}  // namespace platform
