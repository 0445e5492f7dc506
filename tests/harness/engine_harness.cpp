/*
 * Runs the renderer, mouse and sound manager on headless backends, with no game behind them. The
 * constructor swaps its own backends into the global platform and the destructor puts the saved
 * platform and services back, so two harnesses must not overlap. Start has to come before stepping
 * does anything but move the clock: it builds the managers and publishes them through the engine
 * services. A Step then draws, polls the mouse and runs at most one queued button action. The
 * service callbacks are static functions and find the harness through the current pointer.
 */
#include "tests/harness/engine_harness.h"

#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"

namespace {


// The order is the sound code's order: code 1 plays entry 0 and code 5 entry 4. The count must
// match uiSounds, whose size drives the loading loop.
constexpr const char* kUISoundFiles[] = {
    "./data/sfx/Common/ButtonClick.ogg",
    "./data/sfx/Common/ButtonHighlight.ogg",
    "./data/sfx/Common/WindowOpen.ogg",
    "./data/sfx/Common/WindowClose.ogg",
    "./data/sfx/Common/Transition.ogg",
};

}  // namespace

EngineHarness::EngineHarness(const std::string& dataFolder)
{
    files.SetBaseDir(dataFolder);
    savedPlatform = platform::Get();
    savedServices = GetEngineServices();
    platform::Platform& p = platform::Get();
    p.window = &window;
    p.clock = &clock;
    p.files = &files;
    p.graphics = &graphics;
    p.input = &input;
    p.sound = &sound;
    window.style = platform::WindowStyle::Captioned;
    // Place gets the outer size: the frame counts on both sides and the caption once, which leaves
    // a 1024 x 768 client area.
    window.Place(10, 5, 1024 + 2 * window.metrics.frameWidth,
                 768 + window.metrics.captionHeight + 2 * window.metrics.frameHeight);
    current = this;
}

EngineHarness::~EngineHarness()
{
    // Nothing may reach the managers once they start to go.
    GetEngineServices() = savedServices;
    mouse.reset();
    renderer.reset();
    sounds.reset();
    platform::Get() = savedPlatform;
    current = nullptr;
}

bool EngineHarness::Start()
{
    renderer = std::make_unique<Renderer>(&window, false, false);
    mouse = std::make_unique<Mouse>(false, false);
    mouse->SetScale(renderer->GetScale());
    sounds = std::make_unique<SoundManager>();
    for (size_t i = 0; i < uiSounds.size(); ++i) {
        uiSounds[i] = sounds->LoadSound(kUISoundFiles[i], SoundGroup::Effects);
    }

    EngineServices& services = GetEngineServices();
    services.renderer = renderer.get();
    services.soundManager = sounds.get();
    services.mouse = mouse.get();
    services.uiSoundPlayer = PlayUISound;
    services.callbackQueue = QueueCallback;
    return renderer->HasDevice();
}

void EngineHarness::Step(uint32_t ms)
{
    clock.Advance(ms);
    if (renderer) {
        renderer->BeginFrame();
        renderer->DrawLayers();
        renderer->EndFrame();
        renderer->Present();
    }
    if (mouse) {
        mouse->Poll();
    }
    // The action queued in the last frame runs once, after this frame's input.
    if (callbackPending) {
        // The slot is emptied before the call, so an action that queues another keeps it for the
        // next Step.
        UIButtonCallback callback = pendingCallback;
        callbackPending = false;
        pendingCallback = nullptr;
        if (callback) {
            callback();
        }
    }
}

void EngineHarness::StepFrames(int count, uint32_t ms)
{
    for (int i = 0; i < count; ++i) {
        Step(ms);
    }
}

void EngineHarness::MovePointer(int32_t x, int32_t y)
{
    input.cursorX = x;
    input.cursorY = y;
}

void EngineHarness::SetButtons(uint8_t buttons)
{
    input.buttons = buttons;
}

Layer* EngineHarness::FindLayer(const char* group, const char* name)
{
    return renderer ? renderer->FindLayer(group, name) : nullptr;
}

void EngineHarness::PlayUISound(int code)
{
    if (current && current->sounds && code >= 1 && code <= 5) {
        current->sounds->PlaySound(current->uiSounds[static_cast<size_t>(code - 1)]);
    }
}

void EngineHarness::QueueCallback(UIButtonCallback callback)
{
    // There is one slot: a second action queued before the first has run replaces it.
    if (current) {
        current->pendingCallback = callback;
        current->callbackPending = true;
    }
}
