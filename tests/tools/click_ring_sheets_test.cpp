#include <cstdlib>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/platform/image.h"
#include "engine/sprite_sheet.h"
#include "scenes/box/level_box_and_keys.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/frame_ink.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/click_ring_sheets.h"

namespace {

// The hidden-object, place and adventure scenes cut their click rings in 128-pixel frames;
// the box game and the match game in 100-pixel ones.
constexpr int kFullScreenCut = 128;
constexpr int kBoxCut = LevelBoxAndKeys::kFrameSize;
constexpr int kMatchCut = 100;
// Every game puts a frame's top left corner this far up and left of the click.
constexpr int kClick = 50;

// Each game shows the ring its click brings in the cut it uses: every frame's rim is clear,
// and what a frame shows is one whole ring (as wide as high, growing over the run), round
// about the click. A sheet two cuts share shows its ring in every frame of the larger cut and
// in as many of the smaller; a sheet of one cut in every frame.
TEST(ClickRingSheets, EveryFrameEachGameShowsIsOneWholeRingRoundTheClick)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    const bool built = sample_data::BuildClickRingSheets(out);
    cairo_debug_reset_static_data();
    FcFini();
    ASSERT_TRUE(built);
    struct Case {
        const char* path;
        std::vector<int> cuts;
    };
    const Case cases[] = {
        {"data/gfx/Anim/WrongClick.png", {kFullScreenCut, kBoxCut, kMatchCut}},
        {"data/gfx/Anim/ObjectFoundAnimation.png", {kFullScreenCut, kBoxCut}},
        {"data/gfx/Anim/ObjectMatchAnimation.png", {kMatchCut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::Image sheet = fixtures::DecodePicture(dir / c.path);
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 768);
        const int expected = GetSheetFrameCount(c.cuts.front());
        for (int cut : c.cuts) {
            SCOPED_TRACE(cut);
            std::string fault;
            int showing = 0;
            int first = 0;
            int width = 0;
            for (int n = 0; n < GetSheetFrameCount(cut) && fault.empty(); ++n) {
                const fixtures::FrameInk ink = fixtures::LookAtFrame(sheet, n, cut);
                const std::string frame = "frame " + std::to_string(n);
                if (ink.rim != 0) {
                    fault = frame + " is cut at its rim";
                    continue;
                }
                if (!ink.Shows()) {
                    continue;
                }
                ++showing;
                const int cx = (ink.left + ink.right + 1) / 2 - ink.x0;
                const int cy = (ink.top + ink.bottom + 1) / 2 - ink.y0;
                // A texel's soft edge more on one side than another at most.
                if (std::abs(ink.Width() - ink.Height()) > 2) {
                    fault = frame + " shows " + std::to_string(ink.Width()) + " x " +
                            std::to_string(ink.Height());
                } else if (ink.Width() + 1 < width) {
                    fault = frame + " shrinks";
                } else if (std::abs(cx - kClick) > 30 || std::abs(cy - kClick) > 30) {
                    fault = frame + " lies round " + std::to_string(cx) + ", " +
                            std::to_string(cy);
                }
                width = ink.Width();
                first = first == 0 ? width : first;
            }
            EXPECT_EQ(fault, "");
            EXPECT_EQ(showing, expected);
            // A ring that grows from a small one to one a player sees.
            EXPECT_LT(first, 20);
            EXPECT_GT(width, 30);
        }
    }
}

}  // namespace
