// Real movie files decoded ahead of time by the shipped FFmpeg backend, so that the headless
// movie service can deliver the frames a player sees on the virtual clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {

struct DecodedMovie {
    int32_t width = 0;
    int32_t height = 0;
    // Every frame as the backend hands it to the game: bottom-up RGB24, rows padded to 4 bytes.
    std::shared_ptr<const std::vector<std::vector<uint8_t>>> frames;
};

// The movies decoded side by side, each on its own streaming thread; the backend shows each
// frame at its time, so this takes as long as the longest movie plays. A movie that cannot be
// opened or ends without a frame is left with no frames.
std::vector<DecodedMovie> DecodeMovies(const std::vector<std::string>& paths);

}  // namespace fixtures
