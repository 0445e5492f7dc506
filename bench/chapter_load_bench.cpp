// Building every level of the sample tree's largest chapter, as the loading screen does one per
// frame (its frames, bar and sounds left out), against the bare work under it: reading each
// picture those levels load, undoing the scramble, decoding it to BGRA with libpng's
// simplified API or libjpeg-turbo, and freeing it, in one plain loop. The two are timed in
// turns within each iteration, so that a busy machine slows both alike; the counters give
// both per chapter, the device's share of ours and the ratios. The bare loop runs a second
// time keeping every picture to its end (bare_kept_ms): freeing each picture at once reuses
// one warm buffer, while the levels hold all of theirs, and the allocator hands that much
// back to the kernel on unloading, so the next loading faults every page in again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/plain_decoders.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/scramble.h"
#include "game/game.h"
#include "scenes/level.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless device keeps a copy of every texture, where a real one uploads it: that copy
// and its release are timed apart, so the loading can be told from the upload.
class TimedGraphics : public platform::HeadlessGraphics {
public:
    platform::TextureHandle CreateTexture(int32_t width, int32_t height,
                                          const uint32_t* pixels) override
    {
        const Clock::time_point start = Clock::now();
        const platform::TextureHandle handle =
            HeadlessGraphics::CreateTexture(width, height, pixels);
        spent += Clock::now() - start;
        return handle;
    }

    void ReleaseTexture(platform::TextureHandle texture) override
    {
        const Clock::time_point start = Clock::now();
        HeadlessGraphics::ReleaseTexture(texture);
        spent += Clock::now() - start;
    }

    Clock::duration spent{};
};

// The game on the headless backends over the sample tree.
struct ChapterLoad {
    fixtures::TempDir profiles;
    // Outlives the harness, whose game releases its textures on closing.
    TimedGraphics graphics;
    std::unique_ptr<GameHarness> harness;
    LevelManager* manager = nullptr;
    std::string chapterPath;
    std::string chapterName;
    size_t levelCount = 0;
    size_t pathCount = 0;
    // Each picture the chapter's levels load, as a file on disk.
    std::vector<std::string> pictures;
    uint64_t pictureBytes = 0;
    bool ready = false;

    ChapterLoad()
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        platform::Get().graphics = &graphics;
        if (!harness->Start() || !harness->GetGame()->GetLevelManager()) {
            return;
        }
        manager = harness->GetGame()->GetLevelManager();
        PickLargestChapter();
        ready = levelCount > 0 && !pictures.empty();
    }

    // The most levels built, then the most picture bytes; each chapter is built once to see
    // what it loads. A path whose class is not registered yet makes no level and is left out.
    void PickLargestChapter()
    {
        const std::filesystem::path folder = fixtures::SampleFile("data/Chapters");
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".chp") {
                names.insert(entry.path().filename().string());
            }
        }
        for (const std::string& name : names) {
            const std::string path = "./data/Chapters/" + name;
            ChapterFile chapter;
            if (!ReadChapterFile(path, &chapter)) {
                continue;
            }
            uint64_t bytes = 0;
            size_t count = 0;
            const std::vector<std::string> loaded = PicturesLoaded(path, &bytes, &count);
            if (count > levelCount || (count == levelCount && bytes > pictureBytes)) {
                levelCount = count;
                pathCount = chapter.paths.size();
                pictureBytes = bytes;
                pictures = loaded;
                chapterPath = path;
                chapterName = chapter.chapterName;
            }
        }
    }

    std::set<std::string> LayerKeys()
    {
        std::set<std::string> keys;
        Renderer* renderer = harness->GetRenderer();
        for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
            keys.insert(renderer->GetLayerAt(i)->GetKey());
        }
        return keys;
    }

    // The layers with a picture that building the chapter adds, one build after a first one,
    // so that only what every loading reads again counts.
    std::vector<std::string> PicturesLoaded(const std::string& path, uint64_t* bytes,
                                            size_t* built)
    {
        Unload(Build(path));
        const std::set<std::string> before = LayerKeys();
        const std::vector<Level*> levels = Build(path);
        *built = levels.size();
        std::vector<std::string> found;
        Renderer* renderer = harness->GetRenderer();
        for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
            Layer* layer = renderer->GetLayerAt(i);
            if (before.count(layer->GetKey()) != 0 || layer->GetImagePath()[0] == '\0') {
                continue;
            }
            const std::string file = harness->files.Resolve(layer->GetImagePath());
            std::error_code error;
            const uint64_t size = std::filesystem::file_size(file, error);
            if (!error) {
                found.push_back(file);
                *bytes += size;
            }
        }
        Unload(levels);
        return found;
    }

    // What LoadChapter and its frames do, the frames apart: the chapter file, then each
    // level through the factory.
    std::vector<Level*> Build(const std::string& path)
    {
        std::vector<Level*> levels;
        ChapterFile chapter;
        if (!ReadChapterFile(path, &chapter)) {
            return levels;
        }
        for (const std::string& level : chapter.paths) {
            manager->GetSceneFactory().CreateLevel(chapter.chapterName, level.c_str(), levels);
        }
        return levels;
    }

    // Deletes the levels; one particle step drops the stopped sparkle emitters with their
    // layers, or they would pile up over the iterations.
    void Unload(const std::vector<Level*>& levels)
    {
        for (Level* level : levels) {
            delete level;
        }
        if (ParticleSystem* particles = harness->GetGame()->GetParticleSystem()) {
            particles->Update(1.0f);
        }
    }
};

bool ReadFile(const std::string& path, std::vector<uint8_t>* out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    out->resize(size > 0 ? static_cast<size_t>(size) : 0);
    const bool ok = size > 0 && std::fread(out->data(), 1, out->size(), file) == out->size();
    std::fclose(file);
    return ok;
}

// Read, unscramble, decode, free: each picture once. With keep, every picture is freed only
// at the end, as a chapter holds its levels' pictures until it is unloaded.
bool BareLoop(const std::vector<std::string>& pictures, bool keep)
{
    std::vector<std::vector<uint32_t>> kept;
    for (const std::string& path : pictures) {
        std::vector<uint8_t> bytes;
        if (!ReadFile(path, &bytes)) {
            return false;
        }
        UnscrambleAsset(bytes.data(), bytes.size());
        std::vector<uint32_t> pixels;
        const bool png = bytes.size() > 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        if (!(png ? bench::PlainPng(bytes, &pixels) : bench::PlainJpeg(bytes, &pixels))) {
            return false;
        }
        benchmark::DoNotOptimize(pixels.data());
        if (keep) {
            kept.push_back(std::move(pixels));
        }
    }
    return true;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The iteration time is the game's loading; the bare loop's time and the ratio are counters.
void BM_ChapterLoading(benchmark::State& state)
{
    ChapterLoad load;
    if (!load.ready) {
        state.SkipWithError("no chapter of the sample tree could be built");
        return;
    }
    Clock::duration game{};
    Clock::duration bare{};
    Clock::duration kept{};
    load.graphics.spent = {};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const std::vector<Level*> levels = load.Build(load.chapterPath);
        load.Unload(levels);
        const Clock::time_point middle = Clock::now();
        const bool decoded = BareLoop(load.pictures, false);
        const Clock::time_point end = Clock::now();
        if (!decoded || !BareLoop(load.pictures, true)) {
            state.SkipWithError("a picture could not be decoded");
            return;
        }
        kept += Clock::now() - end;
        if (levels.size() != load.levelCount) {
            state.SkipWithError("a level was not built");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        game += middle - start;
        bare += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = Milliseconds(game) / n;
    state.counters["bare_ms"] = Milliseconds(bare) / n;
    state.counters["bare_kept_ms"] = Milliseconds(kept) / n;
    const double upload = Milliseconds(load.graphics.spent);
    state.counters["upload_ms"] = upload / n;
    const double bareTotal = Milliseconds(bare);
    state.counters["ratio"] = bareTotal > 0.0 ? Milliseconds(game) / bareTotal : 0.0;
    state.counters["ratio_kept"] = kept.count() > 0 ? Milliseconds(game) / Milliseconds(kept) : 0.0;
    state.counters["ratio_no_upload"] =
        bareTotal > 0.0 ? (Milliseconds(game) - upload) / bareTotal : 0.0;
    state.SetLabel(load.chapterName + ": " + std::to_string(load.levelCount) + " levels of " +
                   std::to_string(load.pathCount) + " paths, " +
                   std::to_string(load.pictures.size()) + " pictures, " +
                   std::to_string(load.pictureBytes / 1024) + " KiB");
}
BENCHMARK(BM_ChapterLoading)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
