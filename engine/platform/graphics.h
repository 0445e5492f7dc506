// The graphics device: textures with CPU copies, vertex buffers of pre-transformed
// vertices, triangle lists, clears, present with device loss and reset, and a
// lockable back buffer for the software device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/types.h"

namespace platform {

// A pre-transformed vertex: back-buffer pixels, z, reciprocal w, ARGB colour, texture u/v.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    uint32_t color = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(Vertex) == 28, "vertex layout is 28 bytes");

// Vertices stand half a pixel down and right of the pixel edge they mean, as on pixel-centre
// rasterisers.
constexpr float kPixelCentre = 0.5f;

// A stretch of a draw call's vertices drawn only inside a back-buffer rectangle: because
// everything it would draw outside blends nothing but see-through texels, or because its
// layer must show nothing outside. An empty clip draws nothing.
struct ClippedRun {
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
    Rect clip;
};

enum class DeviceType {
    Hardware,
    Software,  // CPU back buffer, locked for the software blit
};

struct PresentParams {
    bool windowed = true;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    bool immediate = false;            // no vsync
    bool lockableBackBuffer = false;
};

enum class CooperativeLevel {
    Ok,
    Lost,      // lost and cannot be reset yet
    NotReset,  // lost and can be reset now
};

// Handles are positive; 0 is "none".
using TextureHandle = int32_t;
using VertexBufferHandle = int32_t;

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual bool GetDesktopMode(int32_t* width, int32_t* height) = 0;
    // False when the device capabilities cannot be read.
    virtual bool CanReadCaps() = 0;

    virtual bool CreateDevice(DeviceType type, const PresentParams& params) = 0;
    virtual void ReleaseDevice() = 0;
    virtual bool HasDevice() = 0;
    virtual CooperativeLevel TestCooperativeLevel() = 0;
    // Re-creates the device's resources from the CPU copies.
    virtual bool Reset(const PresentParams& params) = 0;

    // Clears to black; rect null clears the whole back buffer.
    virtual void Clear(const Rect* rect) = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Shows the back buffer stretched over the window's whole client area, whatever the
    // two sizes; false when the device was lost.
    virtual bool Present() = 0;
    // True while the window still shows what the last present put there: nothing exposed,
    // resized or reset it since. A frame that would draw that same picture again may then be
    // neither drawn nor presented.
    virtual bool KeepsPicture() = 0;
    // Stands in for Present on a frame that is not drawn: the window keeps its picture, and
    // the call waits as a present would, so the game loop keeps the display's rate.
    virtual void SkipPresent() = 0;

    // Software device only: 32-bit BGRA pixels (uint32 0xAARRGGBB), pitch in bytes.
    virtual bool LockBackBuffer(int32_t* pitch, uint8_t** bits) = 0;
    virtual void UnlockBackBuffer() = 0;

    // Pixels are uint32 0xAARRGGBB, row-major, width per row; null pixels give a blank texture.
    virtual TextureHandle CreateTexture(int32_t width, int32_t height, const uint32_t* pixels) = 0;
    // As CreateTexture, but the pixels become the CPU copy instead of being copied, so a
    // decoded picture is not held twice while it is uploaded. They must be width * height;
    // on success the vector is left empty, on failure untouched.
    virtual TextureHandle AdoptTexture(int32_t width, int32_t height,
                                       std::vector<uint32_t>* pixels) = 0;
    virtual bool UpdateTexture(TextureHandle texture, const uint32_t* pixels) = 0;
    // Counts the UpdateTexture calls that changed a texture; 0 for an unknown texture.
    virtual uint32_t GetTextureGeneration(TextureHandle texture) = 0;
    virtual void ReleaseTexture(TextureHandle texture) = 0;
    // Read access to the CPU copy; pitch in pixels. Null when locking fails.
    virtual const uint32_t* LockTexture(TextureHandle texture, int32_t* width, int32_t* height) = 0;
    virtual void UnlockTexture(TextureHandle texture) = 0;

    virtual VertexBufferHandle CreateVertexBuffer(int32_t vertexCount) = 0;
    virtual Vertex* LockVertexBuffer(VertexBufferHandle buffer) = 0;
    virtual bool UnlockVertexBuffer(VertexBufferHandle buffer) = 0;
    virtual void ReleaseVertexBuffer(VertexBufferHandle buffer) = 0;

    // Draws a triangle list from the start of the buffer with the texture, alpha-blended,
    // in order. The runs (by first vertex, not overlapping, whole triangles) are drawn inside
    // their clips; the vertices outside every run are drawn whole.
    virtual void DrawTriangles(TextureHandle texture, VertexBufferHandle buffer,
                               int32_t triangleCount, const ClippedRun* runs, int32_t runCount) = 0;
};

}  // namespace platform
