// Screenshots of what the headless game drew: the last frame's draw calls replayed on the
// real SDL device (offscreen video, OpenGL) and saved as PNG files. Only when the environment
// variable VELMORA_SHOTS names a folder; otherwise every call does nothing, so the tests keep
// their speed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class HeadlessGraphics;
class SdlPlatform;
}  // namespace platform

namespace fixtures {

// True when hardly a pixel (0xAARRGGBB) is brighter than a dark grey: the fade, a darkened
// loading screen or an empty movie frame rather than a place.
bool IsBlackFrame(const std::vector<uint32_t>& pixels);

class FrameShots {
public:
    FrameShots();
    ~FrameShots();
    FrameShots(const FrameShots&) = delete;
    FrameShots& operator=(const FrameShots&) = delete;

    bool Enabled() const { return !folder.empty(); }
    // Saves the last frame drawn as "<folder>/<number>-<name>.png", numbered in order; false
    // when that frame is black (it is saved all the same, to be looked at).
    bool Save(platform::HeadlessGraphics& drawn, const std::string& name);

private:
    std::string folder;
    int next = 1;
    std::unique_ptr<platform::SdlPlatform> sdl;
    bool windowMade = false;
};

}  // namespace fixtures
