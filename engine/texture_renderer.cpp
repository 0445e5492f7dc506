#include "engine/texture_renderer.h"

#include "engine/video_layer.h"

using platform::MediaResult;

CTextureRenderer::CTextureRenderer(Renderer* owner, VideoLayer* videoLayer)
    : renderer(owner), layer(videoLayer)
{
}

MediaResult CTextureRenderer::CheckMediaType(const platform::MediaType* type)
{
    if (!type) {
        return MediaResult::Pointer;
    }
    if (type->formatType != platform::MediaFormatType::VideoInfo) {
        return MediaResult::InvalidArg;
    }
    if (type->majorType != platform::MediaMajorType::Video ||
        type->subtype != platform::MediaSubtype::Rgb24) {
        return MediaResult::Fail;
    }
    return MediaResult::Ok;
}

// Runs while the movie is connected, before streaming starts; a second type replaces the
// buffer instead of leaking it.
MediaResult CTextureRenderer::SetMediaType(const platform::MediaType* type)
{
    if (!type) {
        return MediaResult::Pointer;
    }
    const int32_t w = type->bitmapWidth;
    // Top-down types carry a negative height; the frame is as tall either way.
    const int64_t h = type->bitmapHeight < 0 ? -int64_t{type->bitmapHeight} : type->bitmapHeight;
    if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide) {
        return MediaResult::Fail;
    }
    width = w;
    height = static_cast<int32_t>(h);
    pitch = platform::Rgb24Pitch(w);
    frameBuffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    newFrame.store(false, std::memory_order_release);
    return MediaResult::Ok;
}

MediaResult CTextureRenderer::DoRenderSample(const platform::MediaSample* sample)
{
    // Once the stop is acknowledged the streamer never touches the frame buffer or the
    // layer again.
    if (stopRequested.load(std::memory_order_acquire)) {
        stopAcknowledged.store(true, std::memory_order_release);
        return MediaResult::Fail;
    }
    if (!sample || !sample->data) {
        return MediaResult::Pointer;
    }
    // A short sample would be read past its end.
    const size_t needed = static_cast<size_t>(height) * static_cast<size_t>(pitch);
    if (frameBuffer.empty() || sample->size < needed) {
        return MediaResult::Fail;
    }
    // The game thread is copying: this frame is dropped, the next one is shown.
    if (!layer->TakeBusy()) {
        return MediaResult::Fail;
    }
    // Source rows run from the bottom of the picture up.
    for (int32_t k = 0; k < height; ++k) {
        const uint8_t* src = sample->data + static_cast<size_t>(k) * static_cast<size_t>(pitch);
        uint32_t* dst = frameBuffer.data() + static_cast<size_t>(height - 1 - k) * width;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t b = src[3 * x];
            const uint32_t g = src[3 * x + 1];
            const uint32_t r = src[3 * x + 2];
            dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    layer->ReleaseBusy();
    newFrame.store(true, std::memory_order_release);
    return MediaResult::Ok;
}
