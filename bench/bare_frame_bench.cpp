// The baseline of frame_bench.cpp: a bare SDL program drawing the same scenes (the same
// textures, quads, blending and present through SDL_RenderGeometry, one call per layer) with
// no layers, registry or sprite bookkeeping. Our frame over this one is the game's overhead.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/bench_pictures.h"
#include "bench/frame_scene.h"

namespace {

// This is the size of the window alone; layer textures take their sizes from the scene spec.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Writes one sprite as six vertices, two triangles, turning each corner about the sprite's centre
// while the texture coordinates stay with their corners. For a 4 x 2 sprite at (0, 0) the centre
// is (2, 1); with a quarter turn c is 0 and n is 1, so the top left corner lands on (3, -1).
void WriteQuad(SDL_Vertex* v, const bench::SpriteSpec& s)
{
    const float cx = s.x + s.width * 0.5f;
    const float cy = s.y + s.height * 0.5f;
    const float c = std::cos(s.angle);
    const float n = std::sin(s.angle);
    // Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 gives 128. The alpha
    // must lie in 0 to 1 to fit the byte.
    const Uint8 a = static_cast<Uint8>(s.alpha * 255.0f + 0.5f);
    auto place = [&](SDL_Vertex& out, float x, float y, float u, float tv) {
        const float dx = x - cx;
        const float dy = y - cy;
        out.position = SDL_FPoint{cx + c * dx - n * dy, cy + n * dx + c * dy};
        out.color = SDL_Color{255, 255, 255, a};
        out.tex_coord = SDL_FPoint{u, tv};
    };
    place(v[0], s.x, s.y, s.u0, s.v0);
    place(v[1], s.x + s.width, s.y, s.u1, s.v0);
    place(v[2], s.x, s.y + s.height, s.u0, s.v1);
    place(v[4], s.x + s.width, s.y + s.height, s.u1, s.v1);
    // Both triangles share the diagonal from top right to bottom left. Those two corners are
    // repeated because the geometry is drawn without an index list.
    v[3] = v[1];
    v[5] = v[2];
}

struct BareScene {
    bench::SceneSpec spec;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    // Entry l is drawn with textures[l], six vertices to a quad. The spec's layers come first, in
    // order, and the glyphs of all texts share one last entry.
    std::vector<std::vector<SDL_Vertex>> vertices;
    bool ready = false;

    explicit BareScene(bench::SceneSpec sceneSpec) : spec(std::move(sceneSpec))
    {
        // The final 0 keeps a value already in the environment, so another driver can be chosen
        // from outside. Both must be set before SDL starts video and creates the renderer, which
        // is when they are read.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "opengl", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("Bare", 0, 0, kWidth, kHeight, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            return;
        }
        for (const bench::LayerSpec& l : spec.layers) {
            AddTexture(l.textureWidth, l.textureHeight, bench::LayerPicture(l));
            // Sized up front, so sprite i owns vertices i * 6 to i * 6 + 5, the slots Animate
            // later overwrites in place.
            vertices.emplace_back(l.sprites.size() * 6);
            for (size_t i = 0; i < l.sprites.size(); ++i) {
                WriteQuad(&vertices.back()[i * 6], l.sprites[i]);
            }
        }
        if (!spec.texts.empty()) {
            AddTexture(bench::FontSheetWidth(spec), bench::FontSheetHeight(spec),
                       bench::PaintedPicture(bench::FontSheetWidth(spec),
                                             bench::FontSheetHeight(spec), true, 99));
            vertices.emplace_back();
            for (const bench::TextSpec& t : spec.texts) {
                for (const bench::SpriteSpec& q : bench::GlyphQuads(spec, t)) {
                    // Growing may move the storage, so the address of the new six vertices is
                    // taken only afterwards.
                    vertices.back().resize(vertices.back().size() + 6);
                    WriteQuad(&vertices.back()[vertices.back().size() - 6], q);
                }
            }
        }
        // AddTexture adds nothing when it fails, while the vertices are added regardless, so one
        // missing texture makes the counts differ and leaves the scene not ready.
        ready = textures.size() == vertices.size();
    }

    void AddTexture(int32_t w, int32_t h, const std::vector<uint32_t>& pixels)
    {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            return;
        }
        // The pitch is in bytes, four to a pixel with no padding between rows: 4096 for a width of
        // 1024.
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }

    ~BareScene()
    {
        // Textures go before their renderer, since destroying the renderer frees them too and
        // would leave these pointers dangling.
        for (SDL_Texture* t : textures) {
            SDL_DestroyTexture(t);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Recomputes the quads from the unchanged sprites in the spec and the frame number, so no
    // rounding error builds up from frame to frame. Only layers marked as moving are rewritten;
    // the text stays as built.
    void Animate(int frame)
    {
        for (size_t l = 0; l < spec.layers.size(); ++l) {
            if (!spec.layers[l].moves) {
                continue;
            }
            const std::vector<bench::SpriteSpec>& sprites = spec.layers[l].sprites;
            for (size_t i = 0; i < sprites.size(); ++i) {
                WriteQuad(&vertices[l][i * 6],
                          bench::AtFrame(sprites[i], frame, spec.layers[l].turns));
            }
        }
    }

    void Frame()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (size_t l = 0; l < vertices.size(); ++l) {
            // With no indices, each three vertices in a row form a triangle. Later entries are
            // blended over earlier ones, so the text ends up on top.
            SDL_RenderGeometry(renderer, textures[l], vertices[l].data(),
                               static_cast<int>(vertices[l].size()), nullptr, 0);
        }
        SDL_RenderPresent(renderer);
        Uint32 px = 0;
        const SDL_Rect onePixel{0, 0, 1, 1};
        // Reading a pixel back makes the CPU wait for the queued drawing; without it the timing
        // could end while the GPU still had work to do.
        SDL_RenderReadPixels(renderer, &onePixel, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        benchmark::DoNotOptimize(px);
    }
};

void Run(benchmark::State& state, bench::SceneSpec spec, bool moving)
{
    BareScene scene(std::move(spec));
    if (!scene.ready) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    // Runs untimed, so that first-use costs such as shader compilation stay out of the
    // measurement.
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
    state.SetLabel(moving ? "bare SDL, every sprite moved" : "bare SDL, static");
}

void BM_BareSdlFrame(benchmark::State& state)
{
    // The first argument says whether sprites move, the second is the largest sprite side handed
    // to the scene builder.
    Run(state, bench::ManyLayers(static_cast<float>(state.range(1))), state.range(0) != 0);
}
// These pairs match those of BM_SdlFrame, so the results compare row by row. Process CPU time also
// counts the threads a software renderer draws on.
BENCHMARK(BM_BareSdlFrame)
    ->Args({0, 128})
    ->Args({1, 128})
    ->Args({0, 32})
    ->Args({1, 32})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_BareTypicalFrame(benchmark::State& state)
{
    Run(state, bench::TypicalFrame(), state.range(0) != 0);
}
BENCHMARK(BM_BareTypicalFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
