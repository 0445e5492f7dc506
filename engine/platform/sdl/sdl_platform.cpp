#include "engine/platform/sdl/sdl_platform.h"

#include <malloc.h>

#include <SDL.h>

#include "engine/platform/platform.h"

namespace platform {

namespace {

// glibc's own starting value.
constexpr int kMmapThresholdBytes = 128 * 1024;

}  // namespace

SdlPlatform::SdlPlatform()
{
    window.SetGraphics(&graphics);
    window.SetInput(&input);
}

SdlPlatform::~SdlPlatform()
{
    Platform& p = Get();
    if (p.window == &window) {
        p.window = nullptr;
    }
    if (p.clock == &clock) {
        p.clock = nullptr;
    }
    if (p.graphics == &graphics) {
        p.graphics = nullptr;
    }
    if (p.input == &input) {
        p.input = nullptr;
    }
    graphics.ReleaseDevice();
    window.DestroyWindow();
    window.QuitVideo();
    SDL_Quit();
}

void SdlPlatform::Install()
{
    // Hints are plain settings: they take effect when video and the renderer start.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // File bytes and decoded pictures are large and short-lived. glibc raises its mmap
    // threshold after the first such buffer is freed, so later ones would come from the heap
    // and stay resident after they are freed (11 MB at the main menu): keep it fixed.
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    Platform& p = Get();
    p.window = &window;
    p.clock = &clock;
    p.graphics = &graphics;
    p.input = &input;
}

}  // namespace platform
