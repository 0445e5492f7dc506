// The quarters of a view's Overlay.png that a world change shows, and where: each state of a
// view's overlay draws one or two of them.
#pragma once

#include <array>

// Corners x, y lie in a 1024 by 768 space, and u, v are fractions of the texture. Each quad below
// covers 512 by 384 and half the texture each way.
struct OverlayQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct OverlayState {
    const char* view;
    int state;
    // How many leading quads count; with 1, the second is a zero filler.
    int count;
    std::array<OverlayQuad, 2> quads;
};

inline constexpr OverlayQuad kTopLeftHigh{256, 52, 768, 436, 0.0f, 0.0f, 0.5f, 0.5f};
inline constexpr OverlayQuad kTopRightLow{256, 50, 768, 434, 0.5f, 0.0f, 1.0f, 0.5f};
inline constexpr OverlayQuad kBottomLeftLow{256, 50, 768, 434, 0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr OverlayQuad kRightTopFromTopRight{512, 0, 1024, 384, 0.5f, 0.0f, 1.0f, 0.5f};
inline constexpr OverlayQuad kRightTopFromBottomLeft{512, 0, 1024, 384, 0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr OverlayQuad kRightBottom{512, 384, 1024, 768, 0.5f, 0.5f, 1.0f, 1.0f};

// States 1, 2 and 3 are set by the item rules for Nails, Crowbar and Rope. Not every pair has a
// row: C1L6V4 has none for state 1.
inline constexpr std::array<OverlayState, 9> kOverlayStates{{
    {"C1L3V2", 1, 1, {kTopLeftHigh, {}}},
    {"C1L3V2", 2, 2, {kTopLeftHigh, kTopRightLow}},
    {"C1L3V2", 3, 1, {kBottomLeftLow, {}}},
    {"C1L6V4", 2, 2, {kRightTopFromTopRight, kRightBottom}},
    {"C1L6V4", 3, 2, {kRightTopFromBottomLeft, kRightBottom}},
    {"C1L1V1", 2, 1, {kRightTopFromTopRight, {}}},
    {"C1L1V1", 3, 1, {kRightTopFromBottomLeft, {}}},
    {"C1L2V1", 2, 1, {kRightTopFromTopRight, {}}},
    {"C1L2V1", 3, 1, {kRightTopFromBottomLeft, {}}},
}};
