// Textures and vertex buffers kept in memory, shared by the graphics backends: the
// CPU copy of a texture serves alpha reads and re-creation after a device reset.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/graphics.h"

namespace platform {

struct TextureData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    bool locked = false;
    // Counts the changes of the pixels after creation.
    uint32_t generation = 0;
};

struct VertexBufferData {
    std::vector<Vertex> vertices;
    bool locked = false;
};

class ResourceTable {
public:
    TextureHandle AddTexture(int32_t width, int32_t height, const uint32_t* pixels);
    // Takes the pixels as the copy; 0, leaving them, unless there are width * height.
    TextureHandle AdoptTexture(int32_t width, int32_t height, std::vector<uint32_t>* pixels);
    TextureData* FindTexture(TextureHandle texture);
    // Copies a whole picture over the texture's pixels; null for an unknown texture or no
    // pixels.
    TextureData* ReplacePixels(TextureHandle texture, const uint32_t* pixels);
    uint32_t GetTextureGeneration(TextureHandle texture);
    void RemoveTexture(TextureHandle texture);
    // The CPU copy for reading; null for an unknown handle.
    const uint32_t* LockTexture(TextureHandle texture, int32_t* width, int32_t* height);
    void UnlockTexture(TextureHandle texture);
    const std::map<TextureHandle, TextureData>& Textures() const { return textures; }

    VertexBufferHandle AddVertexBuffer(int32_t vertexCount);
    VertexBufferData* FindVertexBuffer(VertexBufferHandle buffer);
    void RemoveVertexBuffer(VertexBufferHandle buffer);
    Vertex* LockVertexBuffer(VertexBufferHandle buffer);
    bool UnlockVertexBuffer(VertexBufferHandle buffer);

    void Clear();

private:
    std::map<TextureHandle, TextureData> textures;
    std::map<VertexBufferHandle, VertexBufferData> buffers;
    int32_t nextHandle = 1;
};

}  // namespace platform
