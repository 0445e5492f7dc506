#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "puzzles/puzzle_solutions.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

class RingLockPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildRingPuzzlePictures(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
    }
    fixtures::TempDir dir;
};

constexpr uint32_t kMarkRed = 0xFFD01818u;

// The lock opens with each ring at its target: there its red mark must stand on the frame's
// gold line, and at the rings' start it must not.
TEST_F(RingLockPictures, EachRingsMarkMeetsTheGoldLineAtItsTarget)
{
    const platform::Image rings = fixtures::DecodePicture(dir / "data/gfx/puzzles/RingPuzzle/Rings.png");
    ASSERT_EQ(rings.width, 1024);
    ASSERT_EQ(rings.height, 5 * 87);
    const int line = puzzle_solutions::kRingMarkScreenX;
    for (int i = 0; i < 5; ++i) {
        const int target = puzzle_solutions::kRingTargetX[static_cast<size_t>(i)];
        const int y = 87 * i + 43;
        EXPECT_EQ(fixtures::PixelAt(rings, line - target, y), kMarkRed) << "ring " << i;
        EXPECT_NE(fixtures::PixelAt(rings, line - target + 8, y), kMarkRed) << "ring " << i;
        EXPECT_NE(fixtures::PixelAt(rings, line, y), kMarkRed) << "ring " << i;
    }
    const platform::Image frame = fixtures::DecodePicture(dir / "data/gfx/puzzles/RingPuzzle/Foreground.png");
    ASSERT_EQ(frame.width, 1024);
    EXPECT_EQ(fixtures::PixelAt(frame, line, 450), 0xFFFFD040u);
    // Clear over the rings everywhere else, so they show.
    for (int x : {100, 500, line + 6}) {
        EXPECT_EQ(fixtures::PixelAt(frame, x, 450) >> 24, 0u) << x;
    }
}

}  // namespace
