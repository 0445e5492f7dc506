/*
 * Keeps textures and vertex buffers in main memory under numeric handles. Adding checks the size,
 * stores the data and hands out the next number from a counter both kinds share; 0 reports a
 * refusal. The other calls look the handle up and treat an unknown one as a quiet failure. Locking
 * sets a flag and exposes the stored data itself, so pointers must not be used after the entry is
 * removed or the table cleared.
 */
#include "engine/platform/resource_table.h"

#include <algorithm>

namespace platform {

namespace {
// Larger textures are refused: no picture of the game comes near it.
constexpr int32_t kMaxTextureSide = 16384;
// 1 << 20 is 1048576 vertices; that count is still accepted, one more is refused.
constexpr int32_t kMaxVertices = 1 << 20;

bool ValidTextureSize(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

}  // namespace

TextureHandle ResourceTable::AddTexture(int32_t width, int32_t height, const uint32_t* pixels)
{
    if (!ValidTextureSize(width, height)) {
        return 0;
    }
    TextureData t;
    t.width = width;
    t.height = height;
    size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels) {
        t.pixels.assign(pixels, pixels + n);
    } else {
        // Without source pixels the texture starts as transparent black.
        t.pixels.assign(n, 0u);
    }
    TextureHandle h = nextHandle++;
    textures.emplace(h, std::move(t));
    return h;
}

// Takes the pixels over without copying: on success the caller's vector is left empty, on refusal
// it is untouched. The count must match exactly, so a 4 by 2 texture needs 8 pixels.
TextureHandle ResourceTable::AdoptTexture(int32_t width, int32_t height,
                                          std::vector<uint32_t>* pixels)
{
    if (!pixels || !ValidTextureSize(width, height) ||
        pixels->size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return 0;
    }
    TextureData t;
    t.width = width;
    t.height = height;
    t.pixels.swap(*pixels);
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

// The source must hold as many pixels as the texture, since the count comes from the stored size.
// Raising the generation lets a holder of an older copy notice the change.
TextureData* ResourceTable::ReplacePixels(TextureHandle texture, const uint32_t* pixels)
{
    TextureData* t = FindTexture(texture);
    if (!t || !pixels) {
        return nullptr;
    }
    std::copy(pixels, pixels + t->pixels.size(), t->pixels.begin());
    ++t->generation;
    return t;
}

uint32_t ResourceTable::GetTextureGeneration(TextureHandle texture)
{
    const TextureData* t = FindTexture(texture);
    return t ? t->generation : 0;
}

// The pixels are handed out read-only, so locking leaves the generation alone. For an unknown
// handle width and height are not written.
const uint32_t* ResourceTable::LockTexture(TextureHandle texture, int32_t* width, int32_t* height)
{
    TextureData* t = FindTexture(texture);
    if (!t) {
        return nullptr;
    }
    t->locked = true;
    *width = t->width;
    *height = t->height;
    return t->pixels.data();
}

void ResourceTable::UnlockTexture(TextureHandle texture)
{
    if (TextureData* t = FindTexture(texture)) {
        t->locked = false;
    }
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

Vertex* ResourceTable::LockVertexBuffer(VertexBufferHandle buffer)
{
    VertexBufferData* b = FindVertexBuffer(buffer);
    if (!b) {
        return nullptr;
    }
    b->locked = true;
    return b->vertices.data();
}

bool ResourceTable::UnlockVertexBuffer(VertexBufferHandle buffer)
{
    VertexBufferData* b = FindVertexBuffer(buffer);
    if (!b) {
        return false;
    }
    b->locked = false;
    return true;
}

// The handle counter runs on, so handles from before the clear do not match later entries.
void ResourceTable::Clear()
{
    textures.clear();
    buffers.clear();
}

}  // namespace platform
