#include "engine/window_geometry.h"

WindowGeometry ComputeWindowGeometry(const platform::Rect& workArea,
                                     const platform::WindowMetrics& metrics)
{
    const float frameW = static_cast<float>(metrics.frameWidth);
    const float frameH = static_cast<float>(metrics.frameHeight);
    const float caption = static_cast<float>(metrics.captionHeight);
    const float availW = static_cast<float>(workArea.right - workArea.left) - 2.0f * frameW;
    const float availH =
        static_cast<float>(workArea.bottom - workArea.top) - (caption + 2.0f * frameH + 5.0f);

    float clientW = 0.0f;
    float clientH = 0.0f;
    // 1.32 rather than 4/3: the client may come out a little wider than the space.
    if (availH > 0.0f && availW / availH < 1.32f) {
        clientW = availW;
        clientH = availW * 3.0f / 4.0f;
    } else {
        clientH = availH;
        clientW = availH * 4.0f / 3.0f;
    }

    WindowGeometry g;
    g.clientWidth = static_cast<int32_t>(clientW);
    g.clientHeight = static_cast<int32_t>(clientH);
    // The window with its frame is centred: the frame stays in the work area too.
    g.x = workArea.left +
          static_cast<int32_t>((static_cast<float>(workArea.right) - clientW - 2.0f * frameW -
                                static_cast<float>(workArea.left)) / 2.0f);
    g.y = workArea.top + 5;
    g.outerWidth = static_cast<int32_t>(clientW + 2.0f * frameW);
    g.outerHeight = static_cast<int32_t>(clientH + caption + 2.0f * frameH);
    return g;
}
