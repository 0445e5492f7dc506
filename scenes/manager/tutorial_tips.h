// The tutorial tips' places on the screen and their quarters of the tip picture, 1 to 4.
#pragma once

#include <array>

struct TutorialTip {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

inline constexpr std::array<TutorialTip, 4> kTutorialTips{{
    {250.0f, 0.0f, 762.0f, 384.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {480.0f, 330.0f, 992.0f, 714.0f, 0.5f, 0.0f, 1.0f, 0.5f},
    {512.0f, 300.0f, 1024.0f, 684.0f, 0.0f, 0.5f, 0.5f, 1.0f},
    {256.0f, 300.0f, 768.0f, 684.0f, 0.5f, 0.5f, 1.0f, 1.0f},
}};
