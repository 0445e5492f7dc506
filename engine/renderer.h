// The graphics device and the registry of named layers that make up every picture: maps the
// 1024 x 768 logical screen onto the back buffer, draws the layers in depth order, presents,
// recovers a lost device, and falls back to a software device with dirty-pixel redraws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_record.h"
#include "engine/told_files.h"
#include "engine/platform/graphics.h"
#include "engine/platform/types.h"

namespace platform {
class WindowSystem;
}

class FontLayer;
class Layer;
class VideoLayer;

class Renderer {
public:
    static constexpr int32_t kLogicalWidth = 1024;
    static constexpr int32_t kLogicalHeight = 768;
    // The registry starts with room for this many layers and grows beyond it.
    static constexpr int32_t kInitialLayerCapacity = 200;
    // Forced resets tried by a display-mode switch before it gives up.
    static constexpr int32_t kMaxSwitchResets = 10;
    static constexpr uint32_t kLostDeviceSleepMs = 500;

    Renderer(platform::WindowSystem* window, bool fullscreen, bool widescreen);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int InitDevice(platform::WindowSystem* window);  // 1 hardware, 0 software, -1 failure
    int CreateSoftwareDevice();
    int SetupPresentParameters(bool widescreen);
    int ResetDevice(bool force);
    int SwitchDisplayMode(bool fullscreen, bool widescreen);
    void CenterWindow();
    bool IsHardware() const { return !software; }
    platform::GraphicsDevice* GetDevice() { return device; }
    float GetScale() const { return scale; }
    int32_t GetOffsetX() const { return offsetX; }
    int32_t GetOffsetY() const { return offsetY; }
    void SetWindowSize(int32_t width, int32_t height);
    int GetBackBufferLock(int32_t* pitch, uint8_t** bits);

    int BeginFrame();
    int DrawLayers();
    int EndFrame();
    int Present();

    // Frame saving, on by default, on the hardware device: a frame that would submit what
    // the window already shows is neither drawn nor presented, layers beneath an opaque
    // sprite that fills the screen are not drawn, and a big sprite of a mostly see-through
    // picture is drawn only where its texels can show. Off, every frame is drawn in full.
    void SetFrameSaving(bool on) { frameSaving = on; }
    bool IsFrameSaving() const { return frameSaving; }
    // From BeginFrame to the next: this frame is not drawn, the window keeps its picture.
    bool IsFrameSkipped() const { return frameSkipped; }
    // The layers the last frame drew, in order.
    const std::vector<Layer*>& GetDrawnLayers() const { return drawList; }

    Layer* FindLayer(const char* group, const char* name);
    int AddLayer(const char* group, const char* name, const char* imagePath);
    // -1 only when the key exists: a font layer whose sheet is missing is kept and draws
    // nothing; the sheet is told on standard error as a picture of AddLayer is.
    int AddFontLayer(const char* group, const char* name, const char* fontImagePath,
                     int32_t sheetWidth, int32_t sheetHeight);
    // The layer of that key when it is a font layer, else null.
    FontLayer* FindFontLayer(const char* group, const char* name);
    int RemoveLayer(const char* group, const char* name);
    int SetLayerVisible(const char* group, const char* name, bool visible);
    int SetLayerDepth(const char* group, const char* name, int32_t depth);
    // -1 only when the key exists: the layer is kept whether or not its movie started.
    int AddVideoLayer(const char* group, const char* name, const char* moviePath, bool loop,
                      float scale, float offsetX, float offsetY);
    // The layer of that key when it is a video layer, else null.
    VideoLayer* FindVideoLayer(const char* group, const char* name);
    // Drawing order, for tests and tools.
    int32_t GetLayerCount() const { return static_cast<int32_t>(layers.size()); }
    Layer* GetLayerAt(int32_t index);

    // For the other layer kinds: the registry key of a group and a name, and appending a
    // layer built with it (owned from then on, drawn on top until the next depth sort).
    // Callers refuse an existing key first, with FindLayer.
    static void MakeLayerKey(char (&key)[256], const char* group, const char* name);
    void AppendLayer(Layer* layer);

    // Every layer of the group, those there now and those added later, shows nothing outside
    // this rectangle of the logical screen; null lets the group draw everywhere again.
    void SetGroupClip(const char* group, const platform::Rect* logical);

    // Software mode: marks a back-buffer rectangle (pixels, corners in any order) for
    // redrawing; nothing in hardware mode.
    void MarkDirty(float x0, float y0, float x1, float y1);
    void MarkAllDirty();
    bool IsPixelDirty(int32_t x, int32_t y) const;
    // The dirty maps: one byte per back-buffer pixel, row-major, and one per row.
    const uint8_t* GetDirtyPixels() const { return dirtyPixels.data(); }
    const uint8_t* GetDirtyRows() const { return dirtyRows.data(); }
    // The size of the back buffer the device really has (the software blit's limits).
    void GetBackBufferSize(int32_t* width, int32_t* height) const;
    // The window's client size as it is now, 0 x 0 without a window: the device shows the
    // back buffer stretched over it, and a window manager may size a full-screen window
    // after the switch, so the pointer reads this anew.
    void GetClientSize(int32_t* width, int32_t* height) const;

    // Read access for tests and tools.
    bool IsFullscreen() const { return fullscreen; }
    bool IsWidescreen() const { return widescreen; }
    bool HasDevice() const { return deviceCreated; }
    const platform::PresentParams& GetPresentParams() const { return present; }
    int32_t GetWindowWidth() const { return windowWidth; }
    int32_t GetWindowHeight() const { return windowHeight; }
    // The black bars of widescreen full screen, cleared after the layers; count 0 to 2.
    int32_t GetBars(platform::Rect* first, platform::Rect* second) const;

private:
    // Tells, once, a picture that gave the layer no texture.
    void TellPictureNotShown(const Layer& layer, const char* imagePath);
    // The parameters for a reset: the widescreen flag counts in hardware mode only.
    bool RebuildPresentParameters();
    // Back buffer size, scale and offsets; needs no device capabilities.
    void BuildPresentParameters(bool wide);
    void OnBackBufferChanged();
    void MarkLayersLost();
    void MarkLayersReset();
    int32_t FindLayerIndex(const char* group, const char* name) const;
    void SortLayers();
    // Chooses the layers to draw and records what they submit.
    void PlanFrame();
    // Software mode: the dirty pixels of the locked back buffer start black, as a hardware
    // frame starts from its clear, so that where no layer draws (beside a small game's area)
    // nothing moved away is left behind.
    void ClearDirtyPixels();
    // The part of the back buffer the bars leave, or false when there is none to fill.
    bool GetScreenArea(platform::Rect* area) const;

    platform::WindowSystem* window = nullptr;
    platform::Rect clientRect;
    bool software = false;
    platform::GraphicsDevice* device = nullptr;
    bool deviceCreated = false;
    platform::PresentParams present;
    int32_t lockedPitch = 0;
    uint8_t* lockedBits = nullptr;
    std::vector<Layer*> layers;
    bool fullscreen = false;
    float scale = 1.0f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    // The size the device's back buffer really has: it stays behind when a reset fails.
    int32_t deviceWidth = 0;
    int32_t deviceHeight = 0;
    std::vector<uint8_t> dirtyPixels;
    std::vector<uint8_t> dirtyRows;
    bool softwareBlitFailed = false;
    bool widescreen = false;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    bool frameSaving = true;
    bool frameSkipped = false;
    std::vector<Layer*> drawList;
    struct GroupClip {
        std::string group;
        platform::Rect logical;
    };
    std::vector<GroupClip> groupClips;
    // Pictures and movies told on standard error as missing or damaged.
    ToldFiles toldFiles;
    FrameRecord planned;
    // What the last present showed.
    FrameRecord shown;
};
