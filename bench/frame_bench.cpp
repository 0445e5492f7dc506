// One frame through the renderer on the SDL device (offscreen video on llvmpipe): draw,
// present, and a one-pixel read-back that waits for the queued GPU work, so the figure is
// what the frame really costs. bare_frame_bench.cpp draws the same scenes without the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/frame_scene.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr int kMovieFps = 25;
constexpr int kLoopHz = 60;

struct Scene {
    platform::SdlPlatform sdl;
    fixtures::TempDir dir;
    bench::SceneSpec spec;
    std::unique_ptr<Renderer> renderer;
    std::vector<Layer*> layers;
    std::vector<std::vector<int32_t>> spriteIds;
    // Two pictures a movie layer shows in turn.
    std::vector<std::vector<uint32_t>> movieFrames;
    bool ready = false;

    explicit Scene(bench::SceneSpec sceneSpec) : spec(std::move(sceneSpec))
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
        for (size_t i = 0; i < spec.layers.size(); ++i) {
            const bench::LayerSpec& l = spec.layers[i];
            const std::string name = "Layer" + std::to_string(i);
            const std::string path = dir / (name + ".png");
            tools::WriteAsset(
                path, tools::EncodePng(l.textureWidth, l.textureHeight, bench::LayerPicture(l)));
            if (renderer->AddLayer("BENCH", name.c_str(), path.c_str()) != 0) {
                return;
            }
            renderer->SetLayerDepth("BENCH", name.c_str(), static_cast<int32_t>(i));
            Layer* layer = renderer->FindLayer("BENCH", name.c_str());
            layers.push_back(layer);
            if (l.movie && movieFrames.empty()) {
                for (uint32_t k = 0; k < 2; ++k) {
                    movieFrames.push_back(bench::PaintedPicture(l.textureWidth, l.textureHeight,
                                                                false, l.seed + 100 + k));
                }
            }
            spriteIds.emplace_back();
            for (const bench::SpriteSpec& s : l.sprites) {
                const int32_t id = layer->AddSprite(s.x, s.y, s.x + s.width, s.y + s.height,
                                                    s.u0, s.v0, s.u1, s.v1, s.angle);
                layer->SetSpriteAlpha(id, s.alpha);
                spriteIds.back().push_back(id);
            }
        }
        if (!spec.texts.empty() && !AddFont()) {
            return;
        }
        ready = renderer->IsHardware();
    }

    bool AddFont()
    {
        const int32_t w = bench::FontSheetWidth(spec);
        const int32_t h = bench::FontSheetHeight(spec);
        const std::string path = dir / "Font.png";
        tools::WriteAsset(path, tools::EncodePng(w, h, bench::PaintedPicture(w, h, true, 99)));
        if (renderer->AddFontLayer("BENCH", "Font", path.c_str(), w, h) != 0) {
            return false;
        }
        renderer->SetLayerDepth("BENCH", "Font", static_cast<int32_t>(spec.layers.size()));
        FontLayer* font = renderer->FindFontLayer("BENCH", "Font");
        for (const bench::TextSpec& t : spec.texts) {
            if (!font || font->AddText(t.x, t.y, t.text.c_str()) == 0) {
                return false;
            }
        }
        return true;
    }

    ~Scene()
    {
        renderer.reset();
        platform::Get().window = nullptr;
        platform::Get().clock = nullptr;
        platform::Get().graphics = nullptr;
    }

    // Every sprite of a moving layer moves a little and turns: its vertex buffer changes.
    // A movie layer gets its next picture when one is due.
    void Animate(int frame)
    {
        for (size_t l = 0; l < layers.size(); ++l) {
            if (spec.layers[l].movie && frame * kMovieFps / kLoopHz != (frame - 1) * kMovieFps / kLoopHz) {
                const std::vector<uint32_t>& picture = movieFrames[static_cast<size_t>(frame % 2)];
                renderer->GetDevice()->UpdateTexture(layers[l]->GetTexture(), picture.data());
            }
            if (!spec.layers[l].moves) {
                continue;
            }
            const std::vector<bench::SpriteSpec>& sprites = spec.layers[l].sprites;
            for (size_t i = 0; i < sprites.size(); ++i) {
                const bench::SpriteSpec s = bench::AtFrame(sprites[i], frame, spec.layers[l].turns);
                layers[l]->MoveSprite(spriteIds[l][i], s.x, s.y, s.x + s.width, s.y + s.height,
                                      s.angle);
                layers[l]->SetSpriteAlpha(spriteIds[l][i], s.alpha);
            }
        }
    }

    void Frame()
    {
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        renderer->Present();
        if (renderer->IsFrameSkipped()) {
            return;
        }
        // Waits until the GPU has drawn everything queued.
        const platform::Rect onePixel{0, 0, 1, 1};
        std::vector<uint32_t> px;
        sdl.Graphics().ReadPixels(&px, &onePixel);
        benchmark::DoNotOptimize(px.data());
    }
};

void Run(benchmark::State& state, bench::SceneSpec spec, bool moving)
{
    Scene scene(std::move(spec));
    if (!scene.ready) {
        state.SkipWithError("no hardware SDL renderer");
        return;
    }
    // What drawing a frame costs: every frame drawn in full.
    scene.renderer->SetFrameSaving(false);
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
    state.counters["Mpx_per_frame"] = scene.spec.coveredPixels / 1e6;
    state.counters["Mpx_per_s"] = benchmark::Counter(
        scene.spec.coveredPixels / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    state.SetLabel(std::string(scene.sdl.Graphics().GetRendererName()) +
                   (moving ? ", every sprite moved" : ", static"));
}

void BM_SdlFrame(benchmark::State& state)
{
    Run(state, bench::ManyLayers(static_cast<float>(state.range(1))), state.range(0) != 0);
    state.SetItemsProcessed(state.iterations() * 20 * 200);
}
// Arguments: sprites moved every frame (0 or 1), largest sprite side.
BENCHMARK(BM_SdlFrame)
    ->Args({0, 128})
    ->Args({1, 128})
    ->Args({0, 32})
    ->Args({1, 32})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_SdlTypicalFrame(benchmark::State& state)
{
    Run(state, bench::TypicalFrame(), state.range(0) != 0);
}
BENCHMARK(BM_SdlTypicalFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime();

// Wall and process CPU time of frames, added up.
struct Cost {
    double wallMs = 0.0;
    double cpuMs = 0.0;
    int64_t frames = 0;
};

// The frame saving against a full redraw of every frame, both in this run and in turns, so
// that the load of the machine weighs on both alike; the scene animated as the game animates
// it. Cores are the CPU a 60 Hz loop would cost; the time shown is a saved frame's.
void BM_SdlFrameSaving(benchmark::State& state)
{
    static const char* const kNames[] = {"menu", "still view", "rainy view"};
    const int64_t which = state.range(0);
    Scene scene(which == 0 ? bench::MenuFrame()
                           : which == 1 ? bench::TypicalFrame() : bench::RainyView());
    if (!scene.ready) {
        state.SkipWithError("no hardware SDL renderer");
        return;
    }
    const bool moving = which != 1;
    int frame = 0;
    int64_t drawn = 0;
    auto frames = [&](int64_t count, Cost* cost) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        for (int64_t i = 0; i < count; ++i) {
            if (moving) {
                scene.Animate(++frame);
            }
            scene.Frame();
            drawn += scene.renderer->IsFrameSkipped() ? 0 : 1;
        }
        cost->wallMs += std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - wallStart)
                            .count();
        cost->cpuMs += 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        cost->frames += count;
    };
    // Each turn begins with a frame that is not counted: the first after the switch is
    // drawn in full either way.
    constexpr int64_t kTurn = 10;
    Cost settle;
    Cost full;
    Cost saved;
    scene.renderer->SetFrameSaving(false);
    frames(5, &settle);
    for (auto _ : state) {
        scene.renderer->SetFrameSaving(false);
        frames(1, &settle);
        frames(kTurn, &full);
        scene.renderer->SetFrameSaving(true);
        frames(1, &settle);
        const double before = saved.wallMs;
        drawn = 0;
        frames(kTurn, &saved);
        state.SetIterationTime((saved.wallMs - before) / 1000.0 / kTurn);
        state.counters["drawn"] += static_cast<double>(drawn);
    }
    auto perFrame = [](double total, const Cost& c) {
        return total / static_cast<double>(c.frames > 0 ? c.frames : 1);
    };
    state.counters["drawn"] = state.counters["drawn"] / static_cast<double>(saved.frames);
    state.counters["full_ms"] = perFrame(full.wallMs, full);
    state.counters["wall_ratio"] = perFrame(saved.wallMs, saved) / perFrame(full.wallMs, full);
    state.counters["full_cores"] = perFrame(full.cpuMs, full) * kLoopHz / 1000.0;
    state.counters["cores"] = perFrame(saved.cpuMs, saved) * kLoopHz / 1000.0;
    state.counters["cpu_ratio"] = perFrame(saved.cpuMs, saved) / perFrame(full.cpuMs, full);
    state.SetLabel(std::string(kNames[which]) + ", against a full redraw");
}
// Argument: 0 the menu, 1 a still view, 2 a rainy view. A fixed number of turns: a saved
// still frame takes so little time that the library would run full redraws for an hour.
BENCHMARK(BM_SdlFrameSaving)->DenseRange(0, 2)->Iterations(30)->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
