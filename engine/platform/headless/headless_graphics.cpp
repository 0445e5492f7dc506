/*
 * Stands in for a real graphics device: it records draws, clears and call counts instead of
 * rendering, and fails on request through switches and counters. Only the software device has
 * pixels, a CPU back buffer that creation and reset fill with opaque black. Textures and vertex
 * buffers live in a separate resource store, to which the methods here forward. Loss runs as a
 * cycle: Present fails and marks the device lost, TestCooperativeLevel tells when a reset may be
 * tried, and Reset makes the device usable again.
 */
#include "engine/platform/headless/headless_graphics.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {
constexpr int32_t kMaxBackBufferSide = 16384;
}  // namespace

bool HeadlessGraphics::GetDesktopMode(int32_t* width, int32_t* height)
{
    *width = desktopWidth;
    *height = desktopHeight;
    return true;
}

bool HeadlessGraphics::AllocateBackBuffer()
{
    // Emptied before the size check, so a refused size leaves no buffer and no stale pixels. A
    // hardware device succeeds with an empty buffer, which the other methods take to mean there
    // are no pixels to touch.
    backBuffer.clear();
    if (deviceType != DeviceType::Software) {
        return true;
    }
    const int32_t w = params.backBufferWidth;
    const int32_t h = params.backBufferHeight;
    if (w <= 0 || h <= 0 || w > kMaxBackBufferSide || h > kMaxBackBufferSide) {
        return false;
    }
    backBuffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u);
    return true;
}

bool HeadlessGraphics::CreateDevice(DeviceType type, const PresentParams& p)
{
    if (type == DeviceType::Hardware) {
        // Attempts are counted before the refusal, and a refused one returns before any state
        // changes, so an earlier device stays as it was.
        ++hardwareCreates;
        if (refuseHardware) {
            return false;
        }
    } else {
        ++softwareCreates;
        if (refuseSoftware) {
            return false;
        }
    }
    deviceType = type;
    params = p;
    if (!AllocateBackBuffer()) {
        hasDevice = false;
        return false;
    }
    hasDevice = true;
    lost = false;
    shown = false;
    return true;
}

// Drops the back buffer only: textures and vertex buffers stay in the store, and the counters and
// records are kept.
void HeadlessGraphics::ReleaseDevice()
{
    hasDevice = false;
    backBuffer.clear();
    backBufferLocked = false;
}

CooperativeLevel HeadlessGraphics::TestCooperativeLevel()
{
    ++cooperativeTests;
    // Scripted answers come first, one per call, and leave the loss state alone; the state decides
    // once they run out.
    if (!cooperativeAnswers.empty()) {
        CooperativeLevel answer = cooperativeAnswers.front();
        cooperativeAnswers.pop_front();
        return answer;
    }
    // With lostPresents at 2, the first failed present leaves 1 and the answer is Lost; the second
    // leaves 0 and the answer is NotReset, as lost is still set.
    if (lostPresents > 0) {
        return CooperativeLevel::Lost;
    }
    return lost ? CooperativeLevel::NotReset : CooperativeLevel::Ok;
}

bool HeadlessGraphics::Reset(const PresentParams& p)
{
    ++resetAttempts;
    if (!hasDevice) {
        return false;
    }
    if (refuseResets > 0) {
        --refuseResets;
        return false;
    }
    // Allocation reads the size from params, so the new ones must be in place first. If their size
    // is refused, the old ones come back with a fresh black buffer: the earlier picture is gone,
    // and lost keeps its value.
    const PresentParams old = params;
    params = p;
    if (!AllocateBackBuffer()) {
        params = old;
        AllocateBackBuffer();
        return false;
    }
    lost = false;
    shown = false;
    ++resetsDone;
    return true;
}

void HeadlessGraphics::Clear(const Rect* rect)
{
    ClearCall call;
    call.whole = rect == nullptr;
    // Places the clear among the draws: a value of 2 means it came after the second draw and
    // before the third. Clears are recorded with the rectangle as given, before clipping, and on a
    // hardware device too.
    call.drawsBefore = draws.size();
    if (rect) {
        call.rect = *rect;
    }
    clears.push_back(call);
    if (backBuffer.empty()) {
        return;
    }
    const int32_t w = params.backBufferWidth;
    const int32_t h = params.backBufferHeight;
    Rect r = rect ? *rect : Rect{0, 0, w, h};
    // Right and bottom are exclusive: on a buffer 640 wide, a rectangle from 600 to 700 blackens
    // columns 600 to 639.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, w);
    r.bottom = std::min(r.bottom, h);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        std::fill(backBuffer.begin() + static_cast<std::ptrdiff_t>(y) * w + r.left,
                  backBuffer.begin() + static_cast<std::ptrdiff_t>(y) * w + r.right, 0xFF000000u);
    }
}

bool HeadlessGraphics::Present()
{
    ++presents;
    if (!hasDevice) {
        return false;
    }
    if (lostPresents > 0) {
        --lostPresents;
        lost = true;
        return false;
    }
    shown = !lost;
    return !lost;
}

bool HeadlessGraphics::LockBackBuffer(int32_t* pitch, uint8_t** bits)
{
    ++backBufferLocks;
    // One lock at a time: a second fails until the first is released. The count above includes
    // refused attempts. The pointer handed out goes straight into backBuffer, so it does not
    // outlast a reset or release.
    if (!hasDevice || deviceType != DeviceType::Software || refuseBackBufferLock ||
        backBuffer.empty() || backBufferLocked) {
        return false;
    }
    backBufferLocked = true;
    *pitch = params.backBufferWidth * 4;
    *bits = reinterpret_cast<uint8_t*>(backBuffer.data());
    return true;
}

uint32_t HeadlessGraphics::BackBufferPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= params.backBufferWidth || y >= params.backBufferHeight ||
        backBuffer.empty()) {
        // Differs from a cleared pixel, which is 0xFF000000 and not 0.
        return 0;
    }
    return backBuffer[static_cast<size_t>(y) * params.backBufferWidth + x];
}

// Forgets what was recorded, not how the device behaves: the refusal switches, scripted answers,
// pending lost presents and resources stay. Draws and clears go together, since each clear refers
// to a position in draws.
void HeadlessGraphics::ClearRecords()
{
    draws.clear();
    clears.clear();
    hardwareCreates = 0;
    softwareCreates = 0;
    presents = 0;
    skippedPresents = 0;
    beginScenes = 0;
    endScenes = 0;
    resetAttempts = 0;
    resetsDone = 0;
    cooperativeTests = 0;
    backBufferLocks = 0;
}

TextureHandle HeadlessGraphics::CreateTexture(int32_t width, int32_t height,
                                              const uint32_t* pixels)
{
    if (!hasDevice || refuseTextures) {
        return 0;
    }
    return resources.AddTexture(width, height, pixels);
}

TextureHandle HeadlessGraphics::AdoptTexture(int32_t width, int32_t height,
                                             std::vector<uint32_t>* pixels)
{
    if (!hasDevice || refuseTextures) {
        return 0;
    }
    return resources.AdoptTexture(width, height, pixels);
}

bool HeadlessGraphics::UpdateTexture(TextureHandle texture, const uint32_t* pixels)
{
    return resources.ReplacePixels(texture, pixels) != nullptr;
}

void HeadlessGraphics::ReleaseTexture(TextureHandle texture)
{
    resources.RemoveTexture(texture);
}

const uint32_t* HeadlessGraphics::LockTexture(TextureHandle texture, int32_t* width, int32_t* height)
{
    if (refuseTextureLock) {
        return nullptr;
    }
    return resources.LockTexture(texture, width, height);
}

void HeadlessGraphics::UnlockTexture(TextureHandle texture)
{
    resources.UnlockTexture(texture);
}

VertexBufferHandle HeadlessGraphics::CreateVertexBuffer(int32_t vertexCount)
{
    if (!hasDevice || refuseVertexBuffers) {
        return 0;
    }
    return resources.AddVertexBuffer(vertexCount);
}

Vertex* HeadlessGraphics::LockVertexBuffer(VertexBufferHandle buffer)
{
    if (refuseVertexLock) {
        return nullptr;
    }
    return resources.LockVertexBuffer(buffer);
}

bool HeadlessGraphics::UnlockVertexBuffer(VertexBufferHandle buffer)
{
    return resources.UnlockVertexBuffer(buffer);
}

void HeadlessGraphics::ReleaseVertexBuffer(VertexBufferHandle buffer)
{
    resources.RemoveVertexBuffer(buffer);
}

void HeadlessGraphics::DrawTriangles(TextureHandle texture, VertexBufferHandle buffer,
                                     int32_t triangleCount, const ClippedRun* runs,
                                     int32_t runCount)
{
    DrawCall call;
    call.texture = texture;
    call.buffer = buffer;
    call.triangleCount = triangleCount;
    if (const VertexBufferData* b = resources.FindVertexBuffer(buffer)) {
        call.bufferLocked = b->locked;
        // Copies no more than the buffer holds: 3 triangles ask for 9 vertices, but a buffer of 6
        // gives 6. A negative count gives none. The copy keeps the record true when the buffer is
        // refilled or released later; an unknown buffer still leaves a record, without vertices.
        const size_t n = std::min(b->vertices.size(),
                                  static_cast<size_t>(std::max(triangleCount, 0)) * 3);
        call.vertices.assign(b->vertices.begin(), b->vertices.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (runs && runCount > 0) {
        call.runs.assign(runs, runs + runCount);
    }
    draws.push_back(std::move(call));
}

}  // namespace platform
