// The views whose scenery moves by itself: a looping strip of square frames at a fixed place on
// the screen, some with a sound of their own. The views play them; the sample builder keeps
// those views' labels clear of them, so both read this one table.
#pragma once

#include <array>

struct AmbientAnimation {
    const char* view;
    // What it shows, as the builder names it when a label would lie over it.
    const char* what;
    const char* sheet;
    float x;
    float y;
    int ticksPerFrame;
    int frameSize;
    const char* sound;
    float alpha;
};

inline constexpr std::array<AmbientAnimation, 8> kAmbientAnimations{{
    {"C1L1V1", "the flag", "./data/gfx/Anim/Flag1.png", 8, 77, 3, 128, nullptr, 1.0f},
    {"C1L2V1", "the flag", "./data/gfx/Anim/Flag2.png", 16, 52, 3, 128, nullptr, 1.0f},
    {"C1L6V2", "the ringing", "./data/gfx/Anim/PhoneRinging.png", 280, 278, 5, 128,
     "./data/sfx/Events/PhoneRinging.ogg", 1.0f},
    {"FishBowl", "the fish", "./data/gfx/Anim/Fish.png", 420, 384, 3, 128, nullptr, 0.5f},
    {"C5L4V1", "the sparks", "./data/gfx/Anim/Sparks.png", 790, 510, 3, 128,
     "./data/sfx/Huts/Sparks.ogg", 0.5f},
    {"C4BoilerV3", "the rotor", "./data/gfx/Anim/Rotor.png", 533, 336, 3, 256,
     "./data/sfx/Cellar/rotor.ogg", 1.0f},
    {"C4BoilerV4", "the rotor", "./data/gfx/Anim/Rotor.png", 533, 336, 3, 256,
     "./data/sfx/Cellar/rotor.ogg", 1.0f},
    {"C4BoilerV5", "the rotor", "./data/gfx/Anim/Rotor.png", 533, 336, 3, 256,
     "./data/sfx/Cellar/rotor.ogg", 1.0f},
}};
