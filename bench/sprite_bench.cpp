// Sprite changes per second on one layer of the headless device: adding, moving, fading and
// removing (with its lazy compaction), the work the game logic does between frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_pictures.h"
#include "engine/layer.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/headless/headless_window.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr int kSprites = Layer::kMaxSlots;

// Puts headless devices in place of the platform's for one benchmark and puts the old ones back at
// the end. The copy in saved is taken before the constructor's body replaces anything.
struct HeadlessLayer {
    platform::Platform saved = platform::Get();
    platform::HeadlessGraphics graphics;
    platform::HeadlessClock clock;
    platform::HeadlessWindow window;
    fixtures::TempDir dir;
    std::unique_ptr<Renderer> renderer;
    Layer* layer = nullptr;

    HeadlessLayer()
    {
        platform::Get().graphics = &graphics;
        platform::Get().clock = &clock;
        platform::Get().window = &window;
        window.CreateWindow("Velmora", 0, 0, 1024 + 6, 768 + 29);
        renderer = std::make_unique<Renderer>(&window, false, false);
        const std::string path = dir / "sheet.png";
        tools::WriteAsset(path, tools::EncodePng(64, 64, bench::PaintedPicture(64, 64, true, 7)));
        // AddLayer returns 0 on success; otherwise the layer pointer stays null.
        if (renderer->AddLayer("BENCH", "Sprites", path.c_str()) == 0) {
            layer = renderer->FindLayer("BENCH", "Sprites");
        }
    }

    ~HeadlessLayer()
    {
        // The renderer must go while the headless devices are still in place; the members it was
        // built on are destroyed after this body.
        renderer.reset();
        platform::Get() = saved;
    }

    // A full layer; the first id.
    int32_t Fill()
    {
        // Callers reach the other sprites as first + i, so they rely on a fill handing out
        // consecutive ids.
        int32_t first = -1;
        for (int i = 0; i < kSprites; ++i) {
            // A grid of 32 columns: sprite 33 stands at x 32, y 24.
            const float x = static_cast<float>(i % 32) * 32.0f;
            const float y = static_cast<float>(i / 32) * 24.0f;
            const int32_t id = layer->AddSprite(x, y, x + 32, y + 24, 0, 0, 1, 1, 0);
            if (first < 0) {
                first = id;
            }
        }
        return first;
    }
};

void BM_SpriteAdd(benchmark::State& state)
{
    HeadlessLayer h;
    for (auto _ : state) {
        h.Fill();
        // Emptying the layer stays out of the measured time, but must happen so that the next fill
        // finds free slots.
        state.PauseTiming();
        h.layer->RemoveAllSprites();
        state.ResumeTiming();
    }
    // Counts sprites and not passes, so the reported rate is changes per second.
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteAdd);

void BM_SpriteMove(benchmark::State& state)
{
    HeadlessLayer h;
    const int32_t first = h.Fill();
    float shift = 0.0f;
    for (auto _ : state) {
        // The shift grows with each pass, so a sprite is not simply sent to where it already
        // stands.
        shift += 1.0f;
        for (int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>(i % 32) * 32.0f + shift;
            h.layer->MoveSprite(first + i, x, 10, x + 32, 34, 0.3f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteMove);

void BM_SpriteAlpha(benchmark::State& state)
{
    HeadlessLayer h;
    const int32_t first = h.Fill();
    float alpha = 0.0f;
    for (auto _ : state) {
        // Climbs in steps of 0.01 and returns to 0 once past 0.9, so successive passes set
        // different values within 0 to 1.
        alpha = alpha > 0.9f ? 0.0f : alpha + 0.01f;
        for (int i = 0; i < kSprites; ++i) {
            h.layer->SetSpriteAlpha(first + i, alpha);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteAlpha);

// Removing every sprite one by one: ids are looked up linearly, and every 101st removal
// compacts the layer.
void BM_SpriteRemove(benchmark::State& state)
{
    HeadlessLayer h;
    for (auto _ : state) {
        state.PauseTiming();
        h.layer->RemoveAllSprites();
        // The first id is taken anew in each pass, as the sprites of the last pass are gone.
        const int32_t first = h.Fill();
        state.ResumeTiming();
        for (int i = 0; i < kSprites; ++i) {
            h.layer->RemoveSprite(first + i);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteRemove);

}  // namespace
