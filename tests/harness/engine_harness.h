// The engine on the headless backends without a Game: a data folder as the working folder,
// a renderer on a 1024 x 768 window (logical pixels are window pixels), the mouse, the sound
// manager and the interface sounds, filled into the engine's services by the harness itself,
// and a loop turn that draws, polls the mouse and then runs the queued button action.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine_services.h"
#include "engine/platform/files.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/headless/headless_input.h"
#include "engine/platform/headless/headless_sound.h"
#include "engine/platform/headless/headless_window.h"
#include "engine/platform/platform.h"

class Layer;
class Mouse;
class Renderer;
class SoundManager;

class EngineHarness {
public:
    explicit EngineHarness(const std::string& dataFolder);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Makes the managers, loads the interface sounds and fills in the services; false when
    // the renderer got no device.
    bool Start();
    // One loop turn after ms milliseconds of virtual time.
    void Step(uint32_t ms = 16);
    void StepFrames(int count, uint32_t ms = 16);

    // Input, in window client pixels; applied at the next poll.
    void MovePointer(int32_t x, int32_t y);
    void SetButtons(uint8_t buttons);

    Renderer* GetRenderer() { return renderer.get(); }
    Mouse* GetMouse() { return mouse.get(); }
    SoundManager* GetSoundManager() { return sounds.get(); }
    Layer* FindLayer(const char* group, const char* name);

    platform::HeadlessWindow window;
    platform::HeadlessClock clock;
    platform::HeadlessSound sound{&clock};
    platform::HeadlessGraphics graphics;
    platform::HeadlessInput input;
    platform::FileSystem files;

private:
    static void PlayUISound(int code);
    static void QueueCallback(UIButtonCallback callback);

    // The services call back into the one harness alive.
    static inline EngineHarness* current = nullptr;

    platform::Platform savedPlatform;
    EngineServices savedServices;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Mouse> mouse;
    std::unique_ptr<SoundManager> sounds;
    std::array<int32_t, 5> uiSounds{};
    bool callbackPending = false;
    UIButtonCallback pendingCallback = nullptr;
};
