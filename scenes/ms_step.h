// The milliseconds a frame stands for, from its frame factor dt = ms / 16.6. In float the
// product dt x 16.6 of a whole-millisecond frame can land just below the whole number
// (17 ms gives 16.99999...), and truncating it would lose a millisecond every frame.
#pragma once

#include <cmath>
#include <cstdint>

// The factor of one tick: dt is frame ms divided by this.
constexpr float kTickLengthMs = 16.6f;

// trunc(dt x 16.6), except that a product within a thousandth of a whole number counts as
// that number. Zero for a negative, non-finite or absurdly large dt.
inline int32_t MsStep(float dt)
{
    if (!std::isfinite(dt) || dt <= 0.0f || dt > 1.0e6f) {
        return 0;
    }
    const double ms = static_cast<double>(dt) * static_cast<double>(kTickLengthMs);
    const double whole = std::round(ms);
    if (std::fabs(ms - whole) < 1.0e-3) {
        return static_cast<int32_t>(whole);
    }
    return static_cast<int32_t>(std::trunc(ms));
}
