#include "scenes/texel_hit.h"

#include <cmath>

#include "engine/layer.h"
#include "scenes/scene_records.h"

namespace {

// Beyond this a coordinate cannot name a texel, and converting it to an integer would not
// be defined for the largest floats.
constexpr double kCoordinateLimit = 1.0e7;

bool TruncatedToInt(double value, int64_t* out)
{
    if (!std::isfinite(value) || std::fabs(value) > kCoordinateLimit) {
        return false;
    }
    *out = static_cast<int64_t>(std::trunc(value));
    return true;
}

}  // namespace

int32_t ObjectTexelAlpha(Layer* layer, const LevelObject& object, int32_t px, int32_t py,
                         PictureSize picture)
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t uLeft = 0;
    int64_t vTop = 0;
    if (!layer || !TruncatedToInt(object.x, &left) || !TruncatedToInt(object.y, &top) ||
        !TruncatedToInt(static_cast<double>(object.u0) * picture.width, &uLeft) ||
        !TruncatedToInt(static_cast<double>(object.v0) * picture.height, &vTop)) {
        return -1;
    }
    const int64_t tx = px - left + uLeft;
    const int64_t ty = py - top + vTop;
    if (tx < 0 || ty < 0 || tx >= picture.width || ty >= picture.height) {
        return -1;
    }
    // The layer refuses a texel beyond its texture; it reads 0 there, which is a miss too.
    const int32_t alpha = layer->GetTexelAlpha(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
    return alpha < 0 ? -1 : alpha;
}

bool HitsObject(Layer* layer, const LevelObject& object, int32_t px, int32_t py,
                PictureSize picture)
{
    const float x = static_cast<float>(px);
    const float y = static_cast<float>(py);
    if (!(object.x < x && x < object.x + object.width && object.y < y &&
          y < object.y + object.height)) {
        return false;
    }
    return ObjectTexelAlpha(layer, object, px, py, picture) > 0;
}
