// One frame of 20 layers of 200 sprites each through the renderer on the SDL device
// (offscreen video on llvmpipe): draw, present, and a one-pixel read-back that waits for
// the queued GPU work, so the figure is what the frame really costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr int kLayers = 20;
constexpr int kSpritesPerLayer = 200;
constexpr int kPictureSide = 256;

struct Scene {
    struct Sprite {
        int32_t id = -1;
        float x = 0.0f;
        float y = 0.0f;
        float size = 0.0f;
        float angle = 0.0f;
        float alpha = 1.0f;
    };

    platform::SdlPlatform sdl;
    fixtures::TempDir dir;
    std::unique_ptr<Renderer> renderer;
    std::vector<Layer*> layers;
    std::vector<std::vector<Sprite>> sprites;
    bool ready = false;
    // Pixels the sprites cover per frame, overlaps counted: the fill the device does.
    double coveredPixels = 0.0;

    // Sprites are squares of maxSide / 4 to maxSide logical pixels.
    explicit Scene(float maxSide)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "opengl", 0);
        sdl.Install();
        if (!sdl.Window().CreateWindow("Velmora", 0, 0, Renderer::kLogicalWidth,
                                       Renderer::kLogicalHeight)) {
            return;
        }
        // The frame's own cost, not the wait for the display's refresh.
        sdl.Graphics().SetFramePacing(false);
        renderer = std::make_unique<Renderer>(&sdl.Window(), false, false);
        uint32_t state = 1;
        auto next = [&state]() {
            state = state * 214013u + 2531011u;
            return static_cast<float>((state >> 16) & 0x7FFF) / 32767.0f;
        };
        for (int i = 0; i < kLayers; ++i) {
            const std::string name = "Layer" + std::to_string(i);
            const std::string path = dir / (name + ".png");
            tools::WriteAsset(path, tools::EncodePng(kPictureSide, kPictureSide,
                                                     bench::PaintedPicture(kPictureSide, kPictureSide,
                                                                           true, i + 1)));
            if (renderer->AddLayer("BENCH", name.c_str(), path.c_str()) != 0) {
                return;
            }
            renderer->SetLayerDepth("BENCH", name.c_str(), i);
            Layer* layer = renderer->FindLayer("BENCH", name.c_str());
            layers.push_back(layer);
            sprites.emplace_back();
            for (int s = 0; s < kSpritesPerLayer; ++s) {
                Sprite sp;
                sp.size = maxSide * (0.25f + 0.75f * next());
                coveredPixels += static_cast<double>(sp.size) * sp.size;
                sp.x = next() * (Renderer::kLogicalWidth - sp.size);
                sp.y = next() * (Renderer::kLogicalHeight - sp.size);
                sp.angle = (s % 4 == 0) ? next() * 6.28f : 0.0f;
                sp.alpha = (s % 3 == 0) ? 0.5f : 1.0f;
                sp.id = layer->AddSprite(sp.x, sp.y, sp.x + sp.size, sp.y + sp.size, 0, 0, 1, 1,
                                         sp.angle);
                layer->SetSpriteAlpha(sp.id, sp.alpha);
                sprites.back().push_back(sp);
            }
        }
        ready = renderer->IsHardware();
    }

    ~Scene()
    {
        renderer.reset();
        platform::Get().window = nullptr;
        platform::Get().clock = nullptr;
        platform::Get().graphics = nullptr;
    }

    // Every sprite moves a little and turns: all vertex buffers change this frame.
    void Animate(int frame)
    {
        const float shift = static_cast<float>(frame % 16);
        for (size_t l = 0; l < layers.size(); ++l) {
            for (const Sprite& sp : sprites[l]) {
                layers[l]->MoveSprite(sp.id, sp.x + shift, sp.y, sp.x + shift + sp.size,
                                      sp.y + sp.size, sp.angle + 0.01f * frame);
                layers[l]->SetSpriteAlpha(sp.id, sp.alpha);
            }
        }
    }

    void Frame()
    {
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        renderer->Present();
        // Waits until the GPU has drawn everything queued.
        const platform::Rect onePixel{0, 0, 1, 1};
        std::vector<uint32_t> px;
        sdl.Graphics().ReadPixels(&px, &onePixel);
        benchmark::DoNotOptimize(px.data());
    }
};

void BM_SdlFrame(benchmark::State& state)
{
    Scene scene(static_cast<float>(state.range(1)));
    if (!scene.ready) {
        state.SkipWithError("no hardware SDL renderer");
        return;
    }
    const bool moving = state.range(0) != 0;
    // The first frames compile shaders and upload textures.
    for (int i = 0; i < 5; ++i) {
        scene.Frame();
    }
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            scene.Animate(++frame);
        }
        scene.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kSpritesPerLayer);
    state.counters["Mpx_per_frame"] = scene.coveredPixels / 1e6;
    state.counters["Mpx_per_s"] = benchmark::Counter(scene.coveredPixels / 1e6 * state.iterations(),
                                                     benchmark::Counter::kIsRate);
    state.SetLabel(std::string(scene.sdl.Graphics().GetRendererName()) +
                   (moving ? ", every sprite moved" : ", static"));
}
// Arguments: sprites moved every frame (0 or 1), largest sprite side.
BENCHMARK(BM_SdlFrame)
    ->Args({0, 128})
    ->Args({1, 128})
    ->Args({0, 32})
    ->Args({1, 32})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
