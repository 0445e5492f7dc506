/*
 * Draws on an SDL renderer, or for the software device shows a CPU pixel buffer through one.
 * CreateDevice and Reset store the parameters and let MakeRenderer build what SDL owns, refilling
 * its textures from the CPU copies in `resources`, which outlive the renderer. A hardware frame
 * runs from PrepareFrame, which settles whether the window or the stretch texture is drawn on,
 * through the draws to Present, which composes, shows, paces and selects the target again.
 * OnRenderReset only marks the device lost; hardware drawing then does nothing until the device is
 * made anew.
 */
#include "engine/platform/sdl/sdl_graphics.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/platform/sdl/sdl_window.h"

namespace platform {

namespace {

constexpr int32_t kMaxBackBufferSide = 16384;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Each cast keeps the low eight bits of the shifted value: 0x80FF4020 gives red 0xFF, green 0x40,
// blue 0x20 and alpha 0x80.
SDL_Color ToSdlColor(uint32_t argb)
{
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

int FindRenderDriver(const char* name)
{
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

SdlGraphics::SdlGraphics(SdlWindow* w) : window(w) {}

SdlGraphics::~SdlGraphics()
{
    ReleaseDevice();
}

bool SdlGraphics::GetDesktopMode(int32_t* width, int32_t* height)
{
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return false;
    }
    *width = mode.w;
    *height = mode.h;
    return true;
}

bool SdlGraphics::CanReadCaps()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// The upper limit keeps the later arithmetic in range: at 16384 a row is 65536 bytes, which fits
// the int pitch SDL takes.
bool SdlGraphics::ValidParams(const PresentParams& p) const
{
    return p.backBufferWidth > 0 && p.backBufferHeight > 0 &&
           p.backBufferWidth <= kMaxBackBufferSide && p.backBufferHeight <= kMaxBackBufferSide;
}

void SdlGraphics::ApplyWindowMode(const PresentParams& p)
{
    // Equal flags mean the window is in the wrong mode: windowed is wanted while it is full
    // screen, or the reverse. A window already in the right mode is left alone.
    if (p.windowed == window->IsFullscreen()) {
        window->SetStyle(p.windowed ? WindowStyle::Captioned : WindowStyle::Popup);
    }
}

// Works from `deviceType` and `params`, so both must be set before the call. A failure at any step
// takes down what was built so far, leaving `renderer` null; success means every texture in the
// table has its SDL counterpart again.
bool SdlGraphics::MakeRenderer()
{
    SDL_Window* w = window->GetSdlWindow();
    // One draw call per layer is few enough, but queueing lets SDL skip redundant state.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (deviceType == DeviceType::Hardware) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (!params.immediate) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer = SDL_CreateRenderer(w, -1, flags);
        SDL_RendererInfo info;
        // A driver forced by name may be SDL's software one: that is no hardware device.
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 ||
                         (info.flags & SDL_RENDERER_ACCELERATED) == 0)) {
            DestroyRenderer();
        }
    } else {
        // By index: a driver named in the environment must not replace the software one.
        const int index = FindRenderDriver("software");
        // Without a software driver the index is -1, which SDL_CreateRenderer would read as a free
        // choice of driver; creation is skipped instead.
        if (index >= 0) {
            renderer = SDL_CreateRenderer(w, index, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (deviceType == DeviceType::Software) {
        softwareTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, params.backBufferWidth,
                                            params.backBufferHeight);
        if (!softwareTexture) {
            DestroyRenderer();
            return false;
        }
        // The back buffer replaces what is on the window, so its alpha must not blend with the
        // cleared background.
        SDL_SetTextureBlendMode(softwareTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(softwareTexture, SDL_ScaleModeLinear);
    }
    for (const auto& [handle, data] : resources.Textures()) {
        if (!UploadTexture(handle, data)) {
            DestroyRenderer();
            return false;
        }
    }
    framePrepared = false;
    StartPacing();
    // The hardware device starts with its target chosen and, if stretched, cleared. The software
    // device needs no stretch target: its streaming texture is scaled over the window when
    // composed.
    if (deviceType == DeviceType::Hardware && !RefreshStretchTarget()) {
        DestroyRenderer();
        return false;
    }
    return true;
}

void SdlGraphics::StartPacing()
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window->GetSdlWindow());
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    // Zero stands for an unknown rate, either because a query failed or because SDL itself reports
    // none; the pacer then uses its default period.
    pacer.SetRefreshRate(known ? mode.refresh_rate : 0);
    pacer.Restart();
}

// Each pointer is cleared once its object is gone, so this may run on a half-built renderer or
// twice in a row. The CPU copies in `resources` are not touched, which is what lets MakeRenderer
// fill a new renderer.
void SdlGraphics::DestroyRenderer()
{
    // Textures belong to the renderer: they go first.
    for (auto& entry : sdlTextures) {
        SDL_DestroyTexture(entry.second);
    }
    sdlTextures.clear();
    if (stretchTarget) {
        SDL_DestroyTexture(stretchTarget);
        stretchTarget = nullptr;
    }
    if (softwareTexture) {
        SDL_DestroyTexture(softwareTexture);
        softwareTexture = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    framePrepared = false;
    pictureKept = false;
}

bool SdlGraphics::UploadTexture(TextureHandle handle, const TextureData& data)
{
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, data.width, data.height);
    if (!t) {
        return false;
    }
    // The pitch is in bytes, four per pixel: a texture 256 wide has rows of 1024. The handle
    // enters `sdlTextures` only after the upload succeeds, so an entry there always has its
    // pixels.
    if (SDL_UpdateTexture(t, nullptr, data.pixels.data(), data.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    sdlTextures[handle] = t;
    return true;
}

// The checks come before ReleaseDevice, so a refused call leaves an existing device as it was.
// Past that point the old device is gone, and a renderer that can't be made leaves none. Textures
// already in the table carry over to the new device.
bool SdlGraphics::CreateDevice(DeviceType type, const PresentParams& p)
{
    if (!window || !window->HasWindow() || !ValidParams(p)) {
        return false;
    }
    ReleaseDevice();
    deviceType = type;
    params = p;
    ApplyWindowMode(p);
    if (type == DeviceType::Software) {
        backBuffer.assign(static_cast<size_t>(p.backBufferWidth) * p.backBufferHeight,
                          kOpaqueBlack);
    }
    if (!MakeRenderer()) {
        backBuffer.clear();
        return false;
    }
    hasDevice = true;
    lost = false;
    return true;
}

// Handles stay in the table after this: only the SDL objects and the CPU back buffer go, and the
// next CreateDevice uploads the textures again.
void SdlGraphics::ReleaseDevice()
{
    DestroyRenderer();
    hasDevice = false;
    lost = false;
    backBuffer.clear();
    backBufferLocked = false;
}

CooperativeLevel SdlGraphics::TestCooperativeLevel()
{
    if (!hasDevice) {
        return CooperativeLevel::Lost;
    }
    // A device marked lost is reported as NotReset, meaning that Reset may be tried at once; Lost
    // is left for having no device at all.
    return lost ? CooperativeLevel::NotReset : CooperativeLevel::Ok;
}

bool SdlGraphics::Reset(const PresentParams& p)
{
    if (!hasDevice || !ValidParams(p) || !window->HasWindow()) {
        return false;
    }
    // The old renderer has to go before the new one, since SDL allows one renderer per window.
    // `hasDevice` stays true even if the new one fails, so Reset can be called again.
    DestroyRenderer();
    params = p;
    ApplyWindowMode(p);
    if (deviceType == DeviceType::Software) {
        backBuffer.assign(static_cast<size_t>(p.backBufferWidth) * p.backBufferHeight,
                          kOpaqueBlack);
        backBufferLocked = false;
    }
    // A failed re-creation leaves the device lost; the game tries again later.
    if (!MakeRenderer()) {
        lost = true;
        return false;
    }
    lost = false;
    return true;
}

void SdlGraphics::OnRenderReset()
{
    // Only the flag is set here. The SDL objects stay until Reset destroys and rebuilds them, and
    // Drawable turns false so that nothing is drawn with them meanwhile.
    if (hasDevice) {
        lost = true;
    }
    pictureKept = false;
}

bool SdlGraphics::RefreshStretchTarget()
{
    int outW = 0;
    int outH = 0;
    SDL_GetWindowSizeInPixels(window->GetSdlWindow(), &outW, &outH);
    const bool needed = outW != params.backBufferWidth || outH != params.backBufferHeight;
    // Nothing changes while need and texture agree. A 640 by 480 back buffer needs the texture in
    // a 1920 by 1080 window and not in a 640 by 480 one. The texture's own size can't go stale,
    // because new parameters come with a new renderer.
    if (needed == (stretchTarget != nullptr)) {
        return true;
    }
    pictureKept = false;
    if (!needed) {
        // The texture may be the current target, so the window is selected before it is destroyed.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(stretchTarget);
        stretchTarget = nullptr;
        return true;
    }
    stretchTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, params.backBufferWidth,
                                      params.backBufferHeight);
    if (!stretchTarget) {
        return false;
    }
    SDL_SetTextureBlendMode(stretchTarget, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(stretchTarget, SDL_ScaleModeLinear);
    if (SDL_SetRenderTarget(renderer, stretchTarget) != 0) {
        SDL_DestroyTexture(stretchTarget);
        stretchTarget = nullptr;
        return false;
    }
    // A new target texture has undefined contents; clearing it keeps them from showing where the
    // game draws nothing in its first frame.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
}

bool SdlGraphics::PrepareFrame()
{
    if (!Drawable()) {
        return false;
    }
    // A window manager may answer a full-screen request after the device was made: each
    // frame looks again whether the back buffer must be stretched over the window.
    if (!framePrepared && deviceType == DeviceType::Hardware) {
        // This runs before the first draw of a frame only, because changing the target later would
        // split the frame between the window and the texture. Present opens the next frame by
        // clearing `framePrepared`.
        RefreshStretchTarget();
    }
    framePrepared = true;
    return true;
}

void SdlGraphics::RestoreTarget()
{
    if (stretchTarget) {
        SDL_SetRenderTarget(renderer, stretchTarget);
    }
}

bool SdlGraphics::ComposeOutput()
{
    if (deviceType == DeviceType::Software) {
        // The whole CPU buffer is uploaded each time, and the copy with null rectangles scales it
        // over the full window.
        if (SDL_UpdateTexture(softwareTexture, nullptr, backBuffer.data(),
                              params.backBufferWidth * 4) != 0) {
            return false;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        return SDL_RenderCopy(renderer, softwareTexture, nullptr, nullptr) == 0;
    }
    if (!stretchTarget) {
        // Without a stretch target the frame was drawn straight to the window, so there is nothing
        // to copy.
        return true;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return SDL_RenderCopy(renderer, stretchTarget, nullptr, nullptr) == 0;
}

void SdlGraphics::Clear(const Rect* rect)
{
    if (deviceType == DeviceType::Software) {
        if (!hasDevice || backBuffer.empty()) {
            return;
        }
        const int32_t w = params.backBufferWidth;
        const int32_t h = params.backBufferHeight;
        Rect r = rect ? *rect : Rect{0, 0, w, h};
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, w);
        r.bottom = std::min(r.bottom, h);
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint32_t* row = backBuffer.data() + static_cast<size_t>(y) * w;
            // The max turns an inverted rectangle into an empty fill: left 50 and right 10 give
            // the range 50 to 50, where std::fill would otherwise run past its end.
            std::fill(row + r.left, row + std::max(r.left, r.right), kOpaqueBlack);
        }
        return;
    }
    if (!PrepareFrame()) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (!rect) {
        SDL_RenderClear(renderer);
        return;
    }
    if (rect->right <= rect->left || rect->bottom <= rect->top) {
        return;
    }
    // A clear replaces the pixels, alpha included: no blending.
    const SDL_Rect r{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &r);
    // The other draws rely on blending being on, so the mode is put back after the fill.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::BeginScene()
{
    if (deviceType == DeviceType::Hardware) {
        PrepareFrame();
    }
}

bool SdlGraphics::Present()
{
    if (!hasDevice || lost || !renderer) {
        return false;
    }
    // Only a lost device fails the present: the game answers a failure with a reset.
    ComposeOutput();
    SDL_RenderPresent(renderer);
    if (Paced()) {
        pacer.AfterPresent();
    }
    // Composing left the window selected; the next frame's draws must land in the stretch texture
    // again.
    RestoreTarget();
    framePrepared = false;
    pictureKept = true;
    return true;
}

bool SdlGraphics::KeepsPicture()
{
    // The software device always presents: its back buffer is redrawn only where dirty.
    return pictureKept && Drawable() && deviceType == DeviceType::Hardware;
}

void SdlGraphics::SkipPresent()
{
    // No present waits for the display here, vsync or not: the pacer holds the frame.
    if (Paced()) {
        pacer.AfterPresent();
    }
}

bool SdlGraphics::LockBackBuffer(int32_t* pitch, uint8_t** bits)
{
    if (!hasDevice || deviceType != DeviceType::Software || backBuffer.empty() ||
        backBufferLocked) {
        return false;
    }
    // A second lock is refused until UnlockBackBuffer. The pitch is in bytes, 2560 for a width of
    // 640, and the pointer goes into `backBuffer`, so it holds only until Reset, CreateDevice or
    // ReleaseDevice changes that vector.
    backBufferLocked = true;
    *pitch = params.backBufferWidth * 4;
    *bits = reinterpret_cast<uint8_t*>(backBuffer.data());
    return true;
}

TextureHandle SdlGraphics::CreateTexture(int32_t width, int32_t height, const uint32_t* pixels)
{
    if (!hasDevice) {
        return 0;
    }
    // The caller's pixels are const and stay with the caller, so a failed upload has nothing to
    // hand back and null is passed.
    return UploadNew(resources.AddTexture(width, height, pixels), nullptr);
}

TextureHandle SdlGraphics::AdoptTexture(int32_t width, int32_t height,
                                        std::vector<uint32_t>* pixels)
{
    if (!hasDevice) {
        return 0;
    }
    return UploadNew(resources.AdoptTexture(width, height, pixels), pixels);
}

TextureHandle SdlGraphics::UploadNew(TextureHandle handle, std::vector<uint32_t>* adopted)
{
    if (handle == 0) {
        return 0;
    }
    // Without a renderer (a reset still to come) the copy is uploaded by the reset.
    TextureData* data = resources.FindTexture(handle);
    if (renderer && !UploadTexture(handle, *data)) {
        // A refused texture leaves adopted pixels with their caller, as if never taken.
        if (adopted) {
            adopted->swap(data->pixels);
        }
        // The removal comes after the swap, since it destroys the table's entry and any pixels
        // still in it.
        resources.RemoveTexture(handle);
        return 0;
    }
    return handle;
}

// The CPU copy changes first and decides whether the handle is known. Without an SDL texture that
// is enough for success, as the next MakeRenderer uploads the copy. If SDL refuses the update the
// result is false, but the copy already holds the new pixels.
bool SdlGraphics::UpdateTexture(TextureHandle texture, const uint32_t* pixels)
{
    TextureData* t = resources.ReplacePixels(texture, pixels);
    if (!t) {
        return false;
    }
    auto it = sdlTextures.find(texture);
    if (it == sdlTextures.end()) {
        return true;
    }
    return SDL_UpdateTexture(it->second, nullptr, t->pixels.data(), t->width * 4) == 0;
}

void SdlGraphics::ReleaseTexture(TextureHandle texture)
{
    auto it = sdlTextures.find(texture);
    if (it != sdlTextures.end()) {
        SDL_DestroyTexture(it->second);
        sdlTextures.erase(it);
    }
    resources.RemoveTexture(texture);
}

const uint32_t* SdlGraphics::LockTexture(TextureHandle texture, int32_t* width, int32_t* height)
{
    return resources.LockTexture(texture, width, height);
}

void SdlGraphics::UnlockTexture(TextureHandle texture)
{
    resources.UnlockTexture(texture);
}

VertexBufferHandle SdlGraphics::CreateVertexBuffer(int32_t vertexCount)
{
    if (!hasDevice) {
        return 0;
    }
    // Vertex buffers live only in CPU memory and are converted at each draw, so losing the
    // renderer doesn't affect them.
    return resources.AddVertexBuffer(vertexCount);
}

Vertex* SdlGraphics::LockVertexBuffer(VertexBufferHandle buffer)
{
    return resources.LockVertexBuffer(buffer);
}

bool SdlGraphics::UnlockVertexBuffer(VertexBufferHandle buffer)
{
    return resources.UnlockVertexBuffer(buffer);
}

void SdlGraphics::ReleaseVertexBuffer(VertexBufferHandle buffer)
{
    resources.RemoveVertexBuffer(buffer);
}

void SdlGraphics::DrawTriangles(TextureHandle texture, VertexBufferHandle buffer,
                                int32_t triangleCount, const ClippedRun* runs, int32_t runCount)
{
    // The software device draws only through its locked back buffer.
    if (deviceType != DeviceType::Hardware || triangleCount <= 0 || !PrepareFrame()) {
        return;
    }
    const VertexBufferData* b = resources.FindVertexBuffer(buffer);
    if (!b) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    // Handle 0 draws with vertex colours alone. Any other handle without an SDL texture draws
    // nothing, rather than untextured triangles.
    if (texture != 0) {
        auto it = sdlTextures.find(texture);
        if (it == sdlTextures.end()) {
            return;
        }
        sdlTexture = it->second;
    }
    // Only whole triangles are drawn, and never more than the buffer holds: with 10 vertices and a
    // request for 4 triangles, `available` is 9, the request is 12 and `count` is 9.
    const size_t available = b->vertices.size() - b->vertices.size() % 3;
    const size_t count = std::min(available, static_cast<size_t>(triangleCount) * 3);
    scratch.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = b->vertices[i];
        // SDL places pixel edges on whole coordinates: the offset comes off again.
        scratch[i].position = SDL_FPoint{v.x - kPixelCentre, v.y - kPixelCentre};
        scratch[i].color = ToSdlColor(v.color);
        scratch[i].tex_coord = SDL_FPoint{v.u, v.v};
    }
    auto draw = [&](size_t first, size_t end) {
        end = std::min(end, count);
        if (first < end) {
            SDL_RenderGeometry(renderer, sdlTexture, scratch.data() + first,
                               static_cast<int>(end - first), nullptr, 0);
        }
    };
    // `next` is the first vertex not yet dealt with. With 12 vertices and one run of 3 starting at
    // vertex 3, vertices 0 to 2 are drawn unclipped, 3 to 5 clipped and 6 to 11 unclipped. Runs
    // must come in ascending order: one that starts before `next` is skipped.
    size_t next = 0;
    for (int32_t i = 0; runs && i < runCount; ++i) {
        const ClippedRun& run = runs[i];
        const size_t first = static_cast<size_t>(std::max(run.firstVertex, 0));
        if (first < next || run.vertexCount <= 0) {
            continue;
        }
        draw(next, first);
        next = first + static_cast<size_t>(run.vertexCount);
        const SDL_Rect clip{run.clip.left, run.clip.top, run.clip.right - run.clip.left,
                            run.clip.bottom - run.clip.top};
        // With an empty clip the run's vertices are not drawn at all, yet `next` has already
        // passed them, so the unclipped draws leave them out too.
        if (clip.w > 0 && clip.h > 0) {
            SDL_RenderSetClipRect(renderer, &clip);
            draw(first, next);
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }
    draw(next, count);
}

bool SdlGraphics::ReadPixels(std::vector<uint32_t>* out, const Rect* rect)
{
    const Rect whole{0, 0, params.backBufferWidth, params.backBufferHeight};
    const Rect r = rect ? *rect : whole;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    // A rectangle reaching outside the back buffer is refused, not cut down, so on success `out`
    // holds exactly w * h pixels without gaps between rows.
    if (!hasDevice || w <= 0 || h <= 0 || r.left < 0 || r.top < 0 ||
        r.right > whole.right || r.bottom > whole.bottom) {
        return false;
    }
    out->assign(static_cast<size_t>(w) * h, 0u);
    if (deviceType == DeviceType::Software) {
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* row =
                backBuffer.data() + static_cast<size_t>(r.top + y) * whole.right + r.left;
            std::copy(row, row + w, out->data() + static_cast<size_t>(y) * w);
        }
        return true;
    }
    // Besides checking for a usable device, this settles the target, so the read comes from the
    // surface the frame is drawn on.
    if (!PrepareFrame()) {
        return false;
    }
    const SDL_Rect sr{r.left, r.top, w, h};
    return SDL_RenderReadPixels(renderer, &sr, SDL_PIXELFORMAT_ARGB8888, out->data(), w * 4) == 0;
}

bool SdlGraphics::ReadOutput(std::vector<uint32_t>* out, int32_t* width, int32_t* height)
{
    if (!Drawable()) {
        return false;
    }
    PrepareFrame();
    if (!ComposeOutput()) {
        RestoreTarget();
        return false;
    }
    int w = 0;
    int h = 0;
    // The size and the pixels are those of the current target, so ComposeOutput has to select the
    // window first. RestoreTarget follows on success and failure alike, or later draws of the
    // frame would miss the stretch texture.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    out->assign(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), 0u);
    const bool ok = w > 0 && h > 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(),
                                         w * 4) == 0;
    RestoreTarget();
    *width = w;
    *height = h;
    return ok;
}

const char* SdlGraphics::GetRendererName() const
{
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
        return "";
    }
    return info.name;
}

}  // namespace platform
