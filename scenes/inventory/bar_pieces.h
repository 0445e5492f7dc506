// Where the bar picture keeps its three pieces: along its bottom 128 rows, each where it stands
// on the screen. The bar slides up and down beside the right cap, their edges on column 837.
#pragma once

struct BarPieceUV {
    float u0, v0, u1, v1;
};

inline constexpr float kBarPieceTop = 0.833f;
inline constexpr BarPieceUV kLeftCapUV{0.0f, kBarPieceTop, 0.177734375f, 1.0f};
inline constexpr BarPieceUV kSlidingBarUV{0.1826171875f, kBarPieceTop, 0.8173828125f, 1.0f};
inline constexpr BarPieceUV kRightCapUV{kSlidingBarUV.u1, kBarPieceTop, 1.0f, 1.0f};
