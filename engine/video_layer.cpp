#include "engine/video_layer.h"

#include "engine/platform/platform.h"
#include "engine/renderer.h"

namespace {

constexpr float kScreenCentreX = 512.0f;
constexpr float kScreenCentreY = 384.0f;

}  // namespace

VideoLayer::VideoLayer(Renderer* owner, const char* layerKey, const char* moviePath,
                       bool loops, float movieScale, float x, float y)
    : Layer(owner, layerKey), loop(loops), scale(movieScale), offsetX(x), offsetY(y)
{
    textureWidth = kPresetWidth;
    textureHeight = kPresetHeight;
    // Each step stops at its failure and leaves the layer registered but not ready. A layer
    // that could never draw starts no streaming thread.
    platform::MovieSystem* movies = platform::Get().movies;
    if (!movies || vertexBuffer == 0 || !moviePath) {
        return;
    }
    filter = std::make_unique<CTextureRenderer>(owner, this);
    movie = movies->Open(moviePath, filter.get());
    if (!movie) {
        movieRefused = moviePath[0] != '\0';
        return;
    }
    if (!movie->Run()) {
        movie.reset();
        movieRefused = true;
        return;
    }
    ready = true;
}

VideoLayer::~VideoLayer()
{
    // The streaming thread may be inside the filter right now: refuse further samples and
    // join it before the filter and this layer's busy flag go.
    if (filter) {
        filter->RequestStop();
    }
    ReleaseMovie();
}

void VideoLayer::ReleaseMovie()
{
    if (movie) {
        movie->Stop();
        movie.reset();
    }
    filter.reset();
}

void VideoLayer::Update(float dt)
{
    (void)dt;
    // A device reset marks every layer ready again; a movie that never started stays not
    // ready, so that callers waiting for its first frame give up.
    if (!movie && !finished) {
        ready = false;
    }
    if (!ready || finished || !filter || !TakeBusy()) {
        return;
    }
    if (filter->HasFrameBuffer()) {
        if (texture == 0 || sprite < 0) {
            CreateFrameTexture();
        }
        // The texture keeps the size it was made with; only a frame of that size fits.
        const bool fits = textureWidth == filter->GetWidth() && textureHeight == filter->GetHeight();
        platform::GraphicsDevice* device = Device();
        if (texture != 0 && fits && device && filter->HasNewFrame() &&
            device->UpdateTexture(texture, filter->GetFrameBuffer())) {
            filter->ClearNewFrame();
            firstFrame = true;
        }
    }
    ReleaseBusy();

    if (!movie) {
        return;
    }
    int32_t code = 0;
    if (!movie->GetEvent(&code) || code != platform::kMovieEventComplete) {
        return;
    }
    if (loop) {
        movie->SeekToStart();
        return;
    }
    ReleaseMovie();
    finished = true;
}

void VideoLayer::Stop()
{
    if (finished) {
        return;
    }
    // Only a running stream can acknowledge; without one there is nothing to wait for.
    if (filter && movie) {
        filter->RequestStop();
        platform::Clock* clock = platform::Get().clock;
        for (uint32_t waited = 0; clock && !filter->IsStopAcknowledged() && waited < kStopWaitMs;
             waited += kStopWaitStepMs) {
            clock->Sleep(kStopWaitStepMs);
        }
    }
    // Stopping the movie joins its thread, acknowledged or not.
    ReleaseMovie();
    finished = true;
}

int VideoLayer::SetAlpha(float alpha)
{
    if (!firstFrame || sprite < 0) {
        return -1;
    }
    return SetSpriteAlpha(sprite, alpha);
}

bool VideoLayer::CreateFrameTexture()
{
    if (!filter) {
        return false;
    }
    bool made = false;
    if (texture == 0) {
        texture = CreateBlankTexture(filter->GetWidth(), filter->GetHeight());
        made = texture != 0;
    }
    // Centred on the screen centre plus the offsets, at the texture's own size (the preset
    // size when no texture could be made).
    const int32_t hw = textureWidth / 2;
    const int32_t hh = textureHeight / 2;
    const float x0 = kScreenCentreX + offsetX - static_cast<float>(hw);
    const float y0 = kScreenCentreY + offsetY - static_cast<float>(hh);
    const float x1 = kScreenCentreX + offsetX + static_cast<float>(hw);
    const float y1 = kScreenCentreY + offsetY + static_cast<float>(hh);
    // Placed once: a texture that keeps failing must not add a sprite every frame.
    if (sprite < 0) {
        sprite = AddSprite(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    } else if (made) {
        MoveSprite(sprite, x0, y0, x1, y1, 0.0f);
    }
    return true;
}
