// Encodes short placeholder movies: MPEG-4 video in an AVI container, written in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sample_data {

struct MovieSpec {
    int width = 320;   // even
    int height = 240;  // even
    int frameCount = 50;
    int framesPerSecond = 25;
    // 1 (finest) to 31; coarser steps keep big placeholder movies small.
    int quantiser = 2;
    int keyFrameInterval = 12;
    // Paints frame `index` into width x height pixels, uint32 0xAARRGGBB, top row first. The
    // pixels hold the previous frame (opaque black before the first): paint them all.
    std::function<void(int index, std::vector<uint32_t>& pixels)> paint;
};

// The AVI file's bytes; empty when the movie could not be encoded. The same spec always
// gives the same bytes.
std::vector<uint8_t> EncodeMovie(const MovieSpec& spec);

}  // namespace sample_data
