// The "Well Done" flourish an end window opens with: the two words looping side by side on
// their layers ("WelldoneAnimationLayer1" and "2" of a group), and its sound played once.
#pragma once

#include <cstdint>

class AnimationList;

struct WelldonePlace {
    float wellX = 0.0f;
    float doneX = 0.0f;
    float y = 0.0f;
    int frameSize = 0;
};

// The full-screen scenes cut the words' sheet in 128-pixel frames, the games over 800 x 600
// in 100-pixel ones.
constexpr WelldonePlace kCollectWelldone{380.0f, 508.0f, 120.0f, 128};
constexpr WelldonePlace kPlaceWelldone{380.0f, 508.0f, 175.0f, 128};
constexpr WelldonePlace kCanvasGameWelldone{300.0f, 400.0f, 120.0f, 100};
// Each frame of the words shows this many ticks.
constexpr int kWelldoneTicksPerFrame = 2;

constexpr const char* kWelldoneSound = "./data/sfx/Common/Welldone.ogg";

// Adds the two words to the list when both layers of the group exist, and plays the sound:
// the one `sound` holds is released first, and `sound` keeps the new id (0 when none loads).
void ShowWelldone(AnimationList& animations, const char* group, const WelldonePlace& place,
                  int32_t* sound);
// Takes the words off both layers of the group, when both exist.
void ClearWelldone(const char* group);
