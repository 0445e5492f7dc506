// A layer showing one movie as a sprite at the movie's own pixel size: the movie streams
// into its renderer filter on a thread of its own, and once per frame the game thread
// copies the newest frame into the texture, loops or ends the movie, and reports when the
// first frame arrived and when the movie finished. Made by Renderer::AddVideoLayer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/layer.h"
#include "engine/platform/movie.h"
#include "engine/texture_renderer.h"

class VideoLayer : public Layer {
public:
    // The texture size the layer reports until the movie's own size is known.
    static constexpr int32_t kPresetWidth = 1024;
    static constexpr int32_t kPresetHeight = 768;
    // A stop waits this long at most for the streaming thread to acknowledge it: a movie
    // that has stopped delivering never will.
    static constexpr uint32_t kStopWaitStepMs = 10;
    static constexpr uint32_t kStopWaitMs = 200;

    // Starts the movie at once; ready only when it runs.
    VideoLayer(Renderer* renderer, const char* key, const char* moviePath, bool loop, float scale,
               float offsetX, float offsetY);
    // Stops the streaming thread and waits for it before anything goes.
    ~VideoLayer() override;

    // Game thread, once per frame; dt is not read.
    void Update(float dt);
    // Stops a running movie for good; its last frame stays on the sprite.
    void Stop();
    bool HasFirstFrame() const { return firstFrame; }
    bool IsFinished() const { return finished; }
    // The movie itself could not be opened or started (not the device or a missing system).
    bool IsMovieRefused() const { return movieRefused; }
    // -1 before the first frame.
    int SetAlpha(float alpha);
    bool CreateFrameTexture();

    // The frame buffer's busy flag: either thread takes it with a test-and-set and skips
    // its step when the other holds it; nobody waits for it.
    bool TakeBusy() { return !busy.test_and_set(std::memory_order_acquire); }
    void ReleaseBusy() { busy.clear(std::memory_order_release); }

    // Read access for tests and tools.
    bool IsLooping() const { return loop; }
    float GetScale() const { return scale; }
    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }
    int32_t GetSprite() const { return sprite; }
    CTextureRenderer* GetFilter() const { return filter.get(); }
    bool IsPlaying() const { return movie != nullptr; }

private:
    // The movie first (its thread joined), then the filter it delivers to.
    void ReleaseMovie();

    bool loop = false;
    bool finished = false;
    bool movieRefused = false;
    float scale = 1.0f;
    std::unique_ptr<CTextureRenderer> filter;
    bool firstFrame = false;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int32_t sprite = -1;
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    std::unique_ptr<platform::Movie> movie;
};
