#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "puzzles/puzzle_solutions.h"
#include "puzzles/ring_puzzle.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/puzzle_ring_puzzle_pictures.h"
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
constexpr int kBand = RingPuzzle::kRingHeight;

using sample_data::RingClearRows;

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
        const int y = kBand * i + RingClearRows(i) / 2;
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

// As the rings slide from one end of their way to the other, every part of a band's rows
// below the panels' top passes under MENU or SKIP: there the band holds nothing but brass and
// rivets, the same every 64 pixels, and its numerals and mark lie in the rows above, where a
// player reads them.
TEST_F(RingLockPictures, EachRingsNumeralsAndMarkStayClearOfTheDisplaysPanels)
{
    const platform::Image rings =
        fixtures::DecodePicture(dir / "data/gfx/puzzles/RingPuzzle/Rings.png");
    ASSERT_EQ(rings.height, 5 * kBand);
    constexpr int kRivetPitch = 64;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int top = kBand * i;
        const int clear = RingClearRows(i);
        ASSERT_GT(clear, 40);
        int drawnBelow = 0;
        for (int y = top + clear; y < top + kBand; ++y) {
            for (int x = 0; x + kRivetPitch < rings.width; ++x) {
                drawnBelow += fixtures::PixelAt(rings, x, y) !=
                              fixtures::PixelAt(rings, x + kRivetPitch, y);
            }
        }
        EXPECT_EQ(drawnBelow, 0);
        // The left numeral, where no mark lies, stands out of the band above that line.
        int numeral = 0;
        for (int y = top + clear / 2 - 11; y <= top + clear / 2 + 11; ++y) {
            for (int x = 45; x <= 75; ++x) {
                numeral += fixtures::PixelAt(rings, x, y) !=
                           fixtures::PixelAt(rings, x + kRivetPitch, y);
            }
        }
        EXPECT_GT(numeral, 20);
    }
}

}  // namespace
