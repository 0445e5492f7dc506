// The movie layer's renderer filter: accepts uncompressed RGB24 frames only and converts
// each one, on the movie's streaming thread, into a 32-bit frame buffer that the layer
// copies into its texture on the game thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/platform/movie.h"

class Renderer;
class VideoLayer;

class CTextureRenderer : public platform::MovieRenderer {
public:
    // Larger frames are refused: no movie of the game comes near it.
    static constexpr int32_t kMaxFrameSide = 4096;

    CTextureRenderer(Renderer* renderer, VideoLayer* layer);
    CTextureRenderer(const CTextureRenderer&) = delete;
    CTextureRenderer& operator=(const CTextureRenderer&) = delete;

    platform::MediaResult CheckMediaType(const platform::MediaType* type) override;
    platform::MediaResult SetMediaType(const platform::MediaType* type) override;
    // Streaming thread.
    platform::MediaResult DoRenderSample(const platform::MediaSample* sample) override;

    // Game thread: every later sample is refused; the first refusal acknowledges.
    void RequestStop() { stopRequested.store(true, std::memory_order_release); }
    bool IsStopAcknowledged() const { return stopAcknowledged.load(std::memory_order_acquire); }
    bool IsStopRequested() const { return stopRequested.load(std::memory_order_acquire); }

    // Game thread, holding the layer's busy flag.
    bool HasFrameBuffer() const { return !frameBuffer.empty(); }
    bool HasNewFrame() const { return newFrame.load(std::memory_order_acquire); }
    void ClearNewFrame() { newFrame.store(false, std::memory_order_release); }
    // Top row first, uint32 0xAARRGGBB (memory blue, green, red, 255), width per row.
    const uint32_t* GetFrameBuffer() const { return frameBuffer.data(); }

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetPitch() const { return pitch; }
    Renderer* GetRenderer() const { return renderer; }

private:
    Renderer* renderer = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    VideoLayer* layer = nullptr;
    std::vector<uint32_t> frameBuffer;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> stopAcknowledged{false};
    std::atomic<bool> newFrame{false};
};
