// No screen: records what the game draws and keeps every texture in memory. Tests script
// the desktop, refused devices, device loss, refused resets and failing locks; the software
// device has a real back buffer, so the software blit can be checked pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/platform/graphics.h"
#include "engine/platform/resource_table.h"

namespace platform {

class HeadlessGraphics : public GraphicsDevice {
public:
    struct DrawCall {
        TextureHandle texture = 0;
        VertexBufferHandle buffer = 0;
        int32_t triangleCount = 0;
        bool bufferLocked = false;  // drawn while still locked: a fault of the caller
        std::vector<Vertex> vertices;
        std::vector<ClippedRun> runs;
    };

    struct ClearCall {
        bool whole = true;
        Rect rect;
        size_t drawsBefore = 0;  // draw calls recorded when the clear came
    };

    bool GetDesktopMode(int32_t* width, int32_t* height) override;
    bool CanReadCaps() override { return !capsUnreadable; }

    bool CreateDevice(DeviceType type, const PresentParams& params) override;
    void ReleaseDevice() override;
    bool HasDevice() override { return hasDevice; }
    CooperativeLevel TestCooperativeLevel() override;
    bool Reset(const PresentParams& params) override;

    void Clear(const Rect* rect) override;
    void BeginScene() override { ++beginScenes; }
    void EndScene() override { ++endScenes; }
    bool Present() override;
    bool KeepsPicture() override { return keepsPicture && shown && !lost; }
    void SkipPresent() override { ++skippedPresents; }

    bool LockBackBuffer(int32_t* pitch, uint8_t** bits) override;
    void UnlockBackBuffer() override { backBufferLocked = false; }

    TextureHandle CreateTexture(int32_t width, int32_t height, const uint32_t* pixels) override;
    TextureHandle AdoptTexture(int32_t width, int32_t height,
                               std::vector<uint32_t>* pixels) override;
    bool UpdateTexture(TextureHandle texture, const uint32_t* pixels) override;
    uint32_t GetTextureGeneration(TextureHandle texture) override
    {
        return resources.GetTextureGeneration(texture);
    }
    void ReleaseTexture(TextureHandle texture) override;
    const uint32_t* LockTexture(TextureHandle texture, int32_t* width, int32_t* height) override;
    void UnlockTexture(TextureHandle texture) override;

    VertexBufferHandle CreateVertexBuffer(int32_t vertexCount) override;
    Vertex* LockVertexBuffer(VertexBufferHandle buffer) override;
    bool UnlockVertexBuffer(VertexBufferHandle buffer) override;
    void ReleaseVertexBuffer(VertexBufferHandle buffer) override;

    void DrawTriangles(TextureHandle texture, VertexBufferHandle buffer, int32_t triangleCount,
                       const ClippedRun* runs, int32_t runCount) override;

    // Inspection.
    ResourceTable& Resources() { return resources; }
    DeviceType GetDeviceType() const { return deviceType; }
    const PresentParams& GetParams() const { return params; }
    bool IsLost() const { return lost; }
    // Software device: the back buffer, uint32 0xAARRGGBB, params.backBufferWidth per row.
    std::vector<uint32_t>& BackBuffer() { return backBuffer; }
    uint32_t BackBufferPixel(int32_t x, int32_t y) const;
    // The window lost its picture (exposed, resized) until the next present.
    void Expose() { shown = false; }
    // Forgets the recorded draws, clears and counters, keeping the device and resources.
    void ClearRecords();

    // Script, set by tests.
    int32_t desktopWidth = 1024;
    int32_t desktopHeight = 768;
    bool refuseHardware = false;
    bool refuseSoftware = false;
    bool capsUnreadable = false;
    int32_t lostPresents = 0;                       // the next N presents report a lost device
    std::deque<CooperativeLevel> cooperativeAnswers;  // answered first, in order
    int32_t refuseResets = 0;                       // the next N resets fail
    bool refuseTextures = false;
    bool refuseTextureLock = false;
    bool refuseVertexBuffers = false;
    bool refuseVertexLock = false;
    bool refuseBackBufferLock = false;
    // A window that keeps the last present until a new one; off, every frame is drawn in
    // full, as the tests of the draw calls expect.
    bool keepsPicture = false;

    // Records.
    std::vector<DrawCall> draws;
    std::vector<ClearCall> clears;
    int32_t hardwareCreates = 0;  // attempts, refused ones included
    int32_t softwareCreates = 0;
    int32_t presents = 0;
    int32_t skippedPresents = 0;
    int32_t beginScenes = 0;
    int32_t endScenes = 0;
    int32_t resetAttempts = 0;
    int32_t resetsDone = 0;
    int32_t cooperativeTests = 0;
    int32_t backBufferLocks = 0;

private:
    bool AllocateBackBuffer();

    ResourceTable resources;
    bool hasDevice = false;
    DeviceType deviceType = DeviceType::Hardware;
    PresentParams params;
    bool lost = false;
    // A present has shown a picture since the device was made or reset.
    bool shown = false;
    std::vector<uint32_t> backBuffer;
    bool backBufferLocked = false;
};

}  // namespace platform
