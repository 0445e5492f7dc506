/*
 * Replays the draw calls recorded by the headless graphics on a real SDL device, reads the pixels
 * back and writes them as a numbered PNG. The constructor reads the folder and sets the SDL
 * drivers, which must happen before the first save creates the platform. Window and device are
 * then kept for later saves, while textures and vertex buffers are made and released within each
 * one.
 */
#include "tests/support/frame_shots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tools/common/picture_writer.h"

namespace fixtures {

bool IsBlackFrame(const std::vector<uint32_t>& pixels)
{
    // A placeholder place lights a third of the screen or more; the darkest black frames
    // seen light a fiftieth (a movie's caption box).
    constexpr uint32_t kDarkGrey = 0x20;
    size_t lit = 0;
    for (uint32_t p : pixels) {
        const uint32_t r = (p >> 16) & 0xFF;
        const uint32_t g = (p >> 8) & 0xFF;
        const uint32_t b = p & 0xFF;
        if (r > kDarkGrey || g > kDarkGrey || b > kDarkGrey) {
            ++lit;
        }
    }
    // Black means that fewer than a tenth of the pixels are lit: of the 786432 in a 1024 x 768
    // frame, 78643 lit ones still count as black and 78644 do not. An empty vector compares 0 with
    // 0 and is not black.
    return lit * 10 < pixels.size();
}

FrameShots::FrameShots()
{
    if (const char* f = std::getenv("VELMORA_SHOTS"); f && *f != '\0') {
        folder = f;
        std::filesystem::create_directories(folder);
        // The real device draws offscreen, with the pinned driver of the pixel tests.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    }
}

FrameShots::~FrameShots() = default;

bool FrameShots::Save(platform::HeadlessGraphics& drawn, const std::string& name)
{
    if (!Enabled()) {
        return true;
    }
    const platform::PresentParams& p = drawn.GetParams();
    // Tried once only: after a failure sdl stays set and windowMade false, so later saves return
    // true without drawing.
    if (!sdl) {
        sdl = std::make_unique<platform::SdlPlatform>();
        platform::PresentParams params;
        params.backBufferWidth = p.backBufferWidth;
        params.backBufferHeight = p.backBufferHeight;
        params.immediate = true;
        windowMade = sdl->Window().CreateWindow("shots", 0, 0, p.backBufferWidth,
                                                p.backBufferHeight) &&
                     sdl->Graphics().CreateDevice(platform::DeviceType::Hardware, params);
    }
    if (!windowMade) {
        return true;
    }
    // The last frame: the draws since the last whole clear.
    size_t first = 0;
    for (const auto& clear : drawn.clears) {
        if (clear.whole) {
            // With whole clears before draws 0 and 40 of 55, draws 40 to 54 are replayed; without
            // one, all are.
            first = clear.drawsBefore;
        }
    }
    platform::SdlGraphics& g = sdl->Graphics();
    std::map<platform::TextureHandle, platform::TextureHandle> textures;
    std::vector<platform::VertexBufferHandle> buffers;
    g.BeginScene();
    g.Clear(nullptr);
    for (size_t i = first; i < drawn.draws.size(); ++i) {
        const auto& call = drawn.draws[i];
        auto it = textures.find(call.texture);
        if (it == textures.end()) {
            const platform::TextureData* t = drawn.Resources().FindTexture(call.texture);
            // Each recorded texture is uploaded once per save. One that cannot be found is kept as
            // 0, which the release loop skips.
            const platform::TextureHandle made =
                t ? g.CreateTexture(t->width, t->height, t->pixels.data()) : 0;
            it = textures.emplace(call.texture, made).first;
        }
        const platform::VertexBufferHandle buffer =
            g.CreateVertexBuffer(static_cast<int32_t>(call.vertices.size()));
        if (platform::Vertex* v = g.LockVertexBuffer(buffer)) {
            std::copy(call.vertices.begin(), call.vertices.end(), v);
            g.UnlockVertexBuffer(buffer);
            g.DrawTriangles(it->second, buffer, call.triangleCount, call.runs.data(),
                            static_cast<int32_t>(call.runs.size()));
        }
        buffers.push_back(buffer);
    }
    std::vector<uint32_t> pixels;
    bool shown = true;
    // Read before Present, after which SDL no longer guarantees the back buffer's contents. When
    // the read fails, no file is written, no number is used up and the result stays true.
    if (g.ReadPixels(&pixels)) {
        shown = !IsBlackFrame(pixels);
        char number[8];
        std::snprintf(number, sizeof(number), "%03d-", next++);
        tools::WriteFile(folder + "/" + number + name + ".png",
                         tools::EncodePng(p.backBufferWidth, p.backBufferHeight, pixels));
    }
    g.Present();
    for (platform::VertexBufferHandle b : buffers) {
        g.ReleaseVertexBuffer(b);
    }
    for (const auto& [from, made] : textures) {
        if (made != 0) {
            g.ReleaseTexture(made);
        }
    }
    return shown;
}

}  // namespace fixtures
