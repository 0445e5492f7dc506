// The real graphics device on SDL_Renderer. Textures keep a CPU copy (alpha reads, device
// re-creation); each draw is one SDL_RenderGeometry call. A back buffer smaller or larger
// than the window is drawn into a texture and stretched over the window when presented;
// the software device draws on a CPU back buffer shown through one streaming texture.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/graphics.h"
#include "engine/platform/resource_table.h"
#include "engine/platform/sdl/sdl_clock.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class SdlWindow;

class SdlGraphics : public GraphicsDevice {
public:
    explicit SdlGraphics(SdlWindow* window);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    bool GetDesktopMode(int32_t* width, int32_t* height) override;
    bool CanReadCaps() override;

    bool CreateDevice(DeviceType type, const PresentParams& params) override;
    void ReleaseDevice() override;
    bool HasDevice() override { return hasDevice; }
    CooperativeLevel TestCooperativeLevel() override;
    bool Reset(const PresentParams& params) override;

    void Clear(const Rect* rect) override;
    void BeginScene() override;
    void EndScene() override {}
    bool Present() override;
    bool KeepsPicture() override;
    void SkipPresent() override;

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

    // SDL lost the renderer's resources: the device reports itself lost until reset.
    void OnRenderReset();
    // The window was exposed, resized or moved to another display: its picture is gone.
    void OnWindowExposed() { pictureKept = false; }

    // Tests and benchmarks. The back buffer as drawn so far this frame (uint32 0xAARRGGBB,
    // row-major), whole or one rectangle; call before Present.
    bool ReadPixels(std::vector<uint32_t>* out, const Rect* rect = nullptr);
    // What Present puts on the window, at the window's pixel size.
    bool ReadOutput(std::vector<uint32_t>* out, int32_t* width, int32_t* height);
    // True while the back buffer is a texture stretched over the window.
    bool IsStretching() const { return stretchTarget != nullptr; }
    DeviceType GetDeviceType() const { return deviceType; }
    bool IsLost() const { return lost; }
    // The SDL render driver in use ("opengl", "software"...), empty without one.
    const char* GetRendererName() const;
    // Benchmarks measure the frame itself: off, a present never sleeps to the refresh.
    void SetFramePacing(bool on) { pacingAllowed = on; }
    // What the pacer holds a frame to: the display's refresh, 60 Hz when unknown.
    int64_t GetFramePeriodMicroseconds() const { return pacer.GetPeriodMicroseconds(); }

private:
    bool ValidParams(const PresentParams& p) const;
    void ApplyWindowMode(const PresentParams& p);
    bool MakeRenderer();
    void DestroyRenderer();
    bool UploadTexture(TextureHandle handle, const TextureData& data);
    // Uploads a texture just added to the table; one the renderer refuses is removed again,
    // giving adopted pixels back.
    TextureHandle UploadNew(TextureHandle handle, std::vector<uint32_t>* adopted);
    // Chooses between drawing straight to the window and drawing into a stretched texture,
    // once per frame, before anything is drawn in it.
    bool PrepareFrame();
    bool RefreshStretchTarget();
    // Puts the back buffer on the window as Present shows it; leaves the window selected.
    bool ComposeOutput();
    void RestoreTarget();
    // A device that asked for vsync gets the refresh pacing, whether the driver's vsync
    // waits or not; the pacer sleeps nothing where it does.
    bool Paced() const
    {
        return pacingAllowed && deviceType == DeviceType::Hardware && !params.immediate;
    }
    void StartPacing();
    bool Drawable() const { return hasDevice && !lost && renderer != nullptr; }

    SdlWindow* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Hardware: the back buffer when it differs from the window size. Software: the
    // streaming texture the CPU back buffer is shown through.
    SDL_Texture* stretchTarget = nullptr;
    SDL_Texture* softwareTexture = nullptr;
    std::map<TextureHandle, SDL_Texture*> sdlTextures;
    ResourceTable resources;
    std::vector<uint32_t> backBuffer;
    std::vector<SDL_Vertex> scratch;
    DeviceType deviceType = DeviceType::Hardware;
    PresentParams params;
    bool hasDevice = false;
    bool lost = false;
    bool backBufferLocked = false;
    bool framePrepared = false;
    // The window shows the last present; cleared by whatever may have spoilt it.
    bool pictureKept = false;
    SdlClock clock;
    FramePacer pacer{&clock};
    bool pacingAllowed = true;
};

}  // namespace platform
