#include "scenes/texel_hit.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/scene_records.h"
#include "tests/engine/renderer_fixture.h"

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 4;

// An 8 x 4 objects picture: the left half opaque, the right half clear, the bottom row at
// half alpha on the left.
class TexelHitTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        Make(false, false);
        std::vector<uint32_t> pixels(kWidth * kHeight, 0x00FFFFFFu);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth / 2; ++x) {
                pixels[static_cast<size_t>(y * kWidth + x)] = y == 3 ? 0x80FF0000u : 0xFFFF0000u;
            }
        }
        const std::string path = Picture("Objects.png", kWidth, kHeight, pixels);
        ASSERT_EQ(renderer->AddLayer("Scene", "Objects", path.c_str()), 0);
        layer = renderer->FindLayer("Scene", "Objects");
        object.x = 100.0f;
        object.y = 200.0f;
        object.width = 8.0f;
        object.height = 4.0f;
    }

    Layer* layer = nullptr;
    LevelObject object;
};

}  // namespace

TEST_F(TexelHitTest, TexelUnderThePointerWithItsEdgesAndOutsideThePicture)
{
    struct Case {
        float x, u0;
        int px, py;
        int32_t alpha;
        bool hit;
    };
    const PictureSize picture{kWidth, kHeight};
    const Case cases[] = {
        {100.0f, 0.0f, 101, 201, 255, true},
        {100.0f, 0.0f, 101, 203, 128, true},
        {100.0f, 0.0f, 105, 201, 0, false},     // clear texel
        {100.0f, 0.0f, 100, 201, 255, false},   // on the left edge: not strictly inside
        {100.0f, 0.0f, 101, 200, 255, false},   // on the top edge
        {100.0f, 0.0f, 108, 201, -1, false},    // first texel right of the picture
        {100.0f, 0.0f, 99, 201, -1, false},     // left of it
        {100.0f, 0.0f, 101, 204, -1, false},    // below it
        {100.0f, 0.5f, 101, 201, 0, false},     // the UV shifts onto the clear half
        {100.9f, 0.0f, 101, 201, 255, true},    // x is truncated: texel 1
        {-1.5f, 0.0f, 0, 201, 255, true},        // toward zero: texel 1
        {-0.5f, 0.0f, -1, 201, -1, false},      // texel -1
    };
    for (const Case& c : cases) {
        object.x = c.x;
        object.u0 = c.u0;
        EXPECT_EQ(ObjectTexelAlpha(layer, object, c.px, c.py, picture), c.alpha)
            << c.x << " " << c.u0 << " at " << c.px << "," << c.py;
        EXPECT_EQ(HitsObject(layer, object, c.px, c.py, picture), c.hit)
            << c.x << " " << c.u0 << " at " << c.px << "," << c.py;
    }
}

TEST_F(TexelHitTest, NominalSizeBeyondTheTextureAndUnusableInputsMiss)
{
    // A 1024 x 768 scene whose picture is smaller: inside the nominal picture, past the
    // texture, nothing is there.
    object.width = 100.0f;
    EXPECT_EQ(ObjectTexelAlpha(layer, object, 150, 201, kFullScreenPicture), 0);
    EXPECT_FALSE(HitsObject(layer, object, 150, 201, kFullScreenPicture));
    object.u0 = 1.0f;  // texel 1024 + 1
    EXPECT_EQ(ObjectTexelAlpha(layer, object, 101, 201, kFullScreenPicture), -1);
    object.u0 = 0.0f;

    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f};
    for (float value : bad) {
        LevelObject o = object;
        o.x = value;
        EXPECT_EQ(ObjectTexelAlpha(layer, o, 101, 201, kFullScreenPicture), -1) << value;
        o = object;
        o.v0 = value;
        EXPECT_EQ(ObjectTexelAlpha(layer, o, 101, 201, kFullScreenPicture), -1) << value;
        EXPECT_FALSE(HitsObject(layer, o, 101, 201, kFullScreenPicture)) << value;
    }
    EXPECT_EQ(ObjectTexelAlpha(nullptr, object, 101, 201, kFullScreenPicture), -1);
    EXPECT_FALSE(HitsObject(nullptr, object, 101, 201, kFullScreenPicture));
    EXPECT_EQ(ObjectTexelAlpha(layer, object, std::numeric_limits<int32_t>::min(), 201,
                               kFullScreenPicture),
              -1);
}
