// The particle pictures under data/gfx/Particles/ and what the tests may rely on in them.
#pragma once

namespace sample_data {

// Each is a square drawn whole as one particle, transparent at its rim so that the
// square never shows.
constexpr int kParticleSize = 64;
constexpr const char* kParticlePictures[] = {
    "data/gfx/Particles/Glowing.png",
    "data/gfx/Particles/Star_Yellow.png",
    "data/gfx/Particles/RainDrop.png",
};

}  // namespace sample_data
