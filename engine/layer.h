// A batch of sprites on one texture, drawn with one call: backgrounds, objects, buttons,
// the cursor. Sprites are addressed by ids unique across all layers; the layer also reads
// a texel's alpha back for pixel-exact clicks. Made, sorted and deleted by the Renderer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/graphics.h"
#include "engine/texel_coverage.h"

class Renderer;

using SpriteVertex = platform::Vertex;

struct SpriteSlot {
    int32_t id = -1;  // -1 once the sprite is removed
    int32_t firstVertex = 0;
};

class Layer {
public:
    static constexpr int32_t kMaxSlots = 999;
    static constexpr int32_t kVerticesPerSprite = 6;
    static constexpr int32_t kMaxVertices = kMaxSlots * kVerticesPerSprite;
    // Removals piled up beyond this compact the layer.
    static constexpr int32_t kMaxRemovedSlots = 100;
    // Where a removed sprite waits, off screen, until compaction.
    static constexpr float kParkedPosition = 10000.0f;
    static constexpr int32_t kKindImage = 1;
    static constexpr int32_t kKindBlank = 2;

    // A layer showing a picture; ready when both the texture and the vertex buffer exist.
    Layer(Renderer* renderer, const char* key, const char* imagePath);
    // A layer without a picture; the derived layer makes its texture and declares it ready.
    Layer(Renderer* renderer, const char* key);
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    platform::TextureHandle LoadTexture(const char* imagePath);
    platform::TextureHandle CreateBlankTexture(int32_t width, int32_t height);

    int32_t AddSprite(float x0, float y0, float x1, float y1, float uL, float vT, float uR,
                      float vB, float angle);
    int SetSprite(int32_t id, float x0, float y0, float x1, float y1, float uL, float vT,
                  float uR, float vB, float angle);
    int MoveSprite(int32_t id, float x0, float y0, float x1, float y1, float angle);
    int SetSpriteAlpha(int32_t id, float alpha);
    int RemoveSprite(int32_t id);
    int RemoveAllSprites();
    int ResetIfAllRemoved();
    int32_t GetTexelAlpha(int32_t tx, int32_t ty);
    void Compact();

    const char* GetKey() const { return key; }
    void SetVisible(bool value);
    bool IsVisible() const { return visible; }
    int32_t GetDepth() const { return depth; }
    void SetDepth(int32_t value) { depth = value; }
    bool IsReady() const { return ready; }
    void OnDeviceLost();
    void OnDeviceReset();

    void Draw();
    void DrawSoftware();
    int UnlockVertices();
    // Whether Draw issues a draw call now.
    bool IsDrawn() const;
    // The vertices Draw submits, removed sprites' parked ones included.
    const SpriteVertex* GetDrawnVertices() const { return shadow.data(); }
    int32_t GetDrawnVertexCount() const { return kVerticesPerSprite * usedSlots; }
    // True when one sprite of the layer hides the back-buffer rectangle (pixels) entirely:
    // unturned, drawn fully opaque, from a texture without a see-through texel.
    bool HidesArea(const platform::Rect& area);

    // In software mode, marks the back-buffer area of every live sprite for redrawing
    // (the layer is going away or changes visibility).
    void MarkSpritesDirty();
    // In software mode, the same once the texture's pixels changed since the last call: the
    // renderer asks every layer before it draws any, so that a new movie frame is drawn.
    void MarkRepaintedSpritesDirty();

    // Nothing of the layer shows outside this rectangle of the logical screen; null lets it
    // draw everywhere again.
    void SetClip(const platform::Rect* logical);
    // The clip in back-buffer pixels, as the sprites' edges fall there; false without one.
    bool GetClipPixels(platform::Rect* out) const;

    // Read access for tests and tools.
    int32_t GetKind() const { return kind; }
    const char* GetImagePath() const { return imagePath; }
    int32_t GetTextureWidth() const { return textureWidth; }
    int32_t GetTextureHeight() const { return textureHeight; }
    float GetUScale() const { return uScale; }
    float GetVScale() const { return vScale; }
    platform::TextureHandle GetTexture() const { return texture; }
    platform::VertexBufferHandle GetVertexBuffer() const { return vertexBuffer; }
    bool IsLocked() const { return locked; }
    int32_t GetUsedSlots() const { return usedSlots; }
    int32_t GetRemovedSlots() const { return removedSlots; }
    // The slot at a table index (drawing order), or null past the used slots.
    const SpriteSlot* GetSlot(int32_t index) const;
    // The six vertices of a live sprite as last written, or null.
    const SpriteVertex* GetSpriteVertices(int32_t id) const;

    // Tests only: the shared sprite id counter starts again at 0.
    static void ResetSpriteIdsForTests();

protected:
    platform::GraphicsDevice* Device() const;

    int32_t kind = kKindImage;
    Renderer* renderer = nullptr;
    char key[256] = {};
    char imagePath[256] = {};
    int32_t depth = 0;
    bool visible = true;
    bool ready = false;
    int32_t usedSlots = 0;
    int32_t removedSlots = 0;
    std::array<SpriteSlot, kMaxSlots> slots{};
    std::array<SpriteVertex, kMaxVertices> shadow{};
    platform::TextureHandle texture = 0;
    SpriteVertex* lockedVertices = nullptr;
    bool locked = false;
    platform::VertexBufferHandle vertexBuffer = 0;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    float uScale = 1.0f;
    float vScale = 1.0f;

private:
    bool LockVertices();
    // The texture's coverage at its current generation; null when it cannot be read.
    const TexelCoverage* Coverage();
    // The big unturned sprites that show mostly see-through texels, each with the part of
    // the back buffer where it can change a pixel.
    void CollectClippedRuns();
    int32_t FindSlot(int32_t id) const;
    void WriteSprite(int32_t first, float x0, float y0, float x1, float y1, float uL, float vT,
                     float uR, float vB, float angle, bool keepTexCoords);
    // Every run of the draw call kept inside the layer's clip, and the vertices outside the
    // runs given runs of their own.
    void ClipRuns();
    // Marks the back-buffer rectangle spanned by a sprite's four corners.
    void MarkDirty(int32_t first);
    // The software blit of one sprite, redrawing only dirty pixels inside limit.
    struct BlitTarget {
        const uint32_t* texels = nullptr;
        int32_t texWidth = 0;
        int32_t texHeight = 0;
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        int32_t stride = 0;  // back-buffer pixels a row, as the dirty map counts them
        platform::Rect limit;
    };
    void BlitSprite(const SpriteVertex& v0, const SpriteVertex& v4, const BlitTarget& target);
    void BlitTurnedSprite(const SpriteVertex* v, const BlitTarget& target);

    // What Coverage last found, for that texture at that generation.
    TexelCoverage coverage;
    platform::TextureHandle coverageTexture = 0;
    uint32_t coverageGeneration = 0;
    std::vector<platform::ClippedRun> clippedRuns;
    std::vector<platform::ClippedRun> allRuns;
    bool clipped = false;
    platform::Rect clip;
    // The texture and generation the software blit last drew.
    platform::TextureHandle paintedTexture = 0;
    uint32_t paintedGeneration = 0;
};

// A sprite over the whole logical screen showing the whole picture; -1 without a layer.
int32_t AddFullScreenSprite(Layer* layer);
// The same, starting at the given alpha: the sprites that logos and transitions fade.
int32_t AddFullScreenSprite(Layer* layer, float alpha);
