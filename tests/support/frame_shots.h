// Screenshots of what the headless game drew: the last frame's draw calls replayed on the
// real SDL device (offscreen video, OpenGL) and saved as PNG files. Only when the environment
// variable VELMORA_SHOTS names a folder; otherwise every call does nothing, so the tests keep
// their speed.
#pragma once

#include <memory>
#include <string>

namespace platform {
class HeadlessGraphics;
class SdlPlatform;
}  // namespace platform

namespace fixtures {

class FrameShots {
public:
    FrameShots();
    ~FrameShots();
    FrameShots(const FrameShots&) = delete;
    FrameShots& operator=(const FrameShots&) = delete;

    bool Enabled() const { return !folder.empty(); }
    // Saves the last frame drawn as "<folder>/<number>-<name>.png", numbered in order.
    void Save(platform::HeadlessGraphics& drawn, const std::string& name);

private:
    std::string folder;
    int next = 1;
    std::unique_ptr<platform::SdlPlatform> sdl;
    bool windowMade = false;
};

}  // namespace fixtures
