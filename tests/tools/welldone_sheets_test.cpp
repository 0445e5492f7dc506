#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/platform/image.h"
#include "engine/sprite_sheet.h"
#include "scenes/welldone_flourish.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/frame_ink.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/welldone_sheets.h"

namespace {

constexpr int kLargeFrame = kCollectWelldone.frameSize;
constexpr int kSmallFrame = kCanvasGameWelldone.frameSize;

using fixtures::FrameInk;
using fixtures::LookAtFrame;

class WelldoneSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildWelldoneSheets(out);
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
        well = fixtures::DecodePicture(dir / "data/gfx/Anim/Well.png");
        done = fixtures::DecodePicture(dir / "data/gfx/Anim/Done.png");
        ASSERT_EQ(well.width, 1024);
        ASSERT_EQ(well.height, 768);
        ASSERT_EQ(done.width, 1024);
        ASSERT_EQ(done.height, 768);
    }
    fixtures::TempDir dir;
    platform::Image well;
    platform::Image done;
};

// The full-screen games show the flourish in 128-pixel frames, the box, match, scepter and
// cryptogram games in 100-pixel ones cut from the same sheets. In either cut no frame shows a
// piece of a word: each frame's rim is clear and what it shows is the whole word, as large in
// every frame. Every 128-pixel frame shows its word; each word shows whole in one 100-pixel
// frame too.
TEST_F(WelldoneSheets, EveryFrameOfBothCutsShowsItsWordWholeOrNothing)
{
    for (const platform::Image* sheet : {&well, &done}) {
        SCOPED_TRACE(sheet == &well ? "Well" : "Done");
        int width = 0;
        int height = 0;
        for (int frameSize : {kLargeFrame, kSmallFrame}) {
            SCOPED_TRACE(frameSize);
            int showing = 0;
            for (int n = 0; n < GetSheetFrameCount(frameSize); ++n) {
                const FrameInk ink = LookAtFrame(*sheet, n, frameSize);
                EXPECT_EQ(ink.rim, 0u) << "frame " << n;
                if (!ink.Shows()) {
                    continue;
                }
                ++showing;
                if (width == 0) {
                    width = ink.Width();
                    height = ink.Height();
                }
                EXPECT_EQ(ink.Width(), width) << "frame " << n;
                EXPECT_EQ(ink.Height(), height) << "frame " << n;
            }
            EXPECT_EQ(showing, GetSheetFrameCount(kLargeFrame));
        }
        // A word, not a speck.
        EXPECT_GT(width, 30);
        EXPECT_GT(height, 8);
    }
}

// The two words are shown side by side at the same frame: in every frame of either cut they
// stand on one line and keep the same distance, so "Well Done" moves as one.
TEST_F(WelldoneSheets, TheTwoWordsStandLevelInEveryFrame)
{
    for (int frameSize : {kLargeFrame, kSmallFrame}) {
        SCOPED_TRACE(frameSize);
        for (int n = 0; n < GetSheetFrameCount(frameSize); ++n) {
            const FrameInk first = LookAtFrame(well, n, frameSize);
            const FrameInk second = LookAtFrame(done, n, frameSize);
            ASSERT_EQ(first.Shows(), second.Shows()) << "frame " << n;
            if (first.Shows()) {
                EXPECT_EQ(first.bottom, second.bottom) << "frame " << n;
                EXPECT_LE(std::abs((first.left + first.right) - (second.left + second.right)), 2)
                    << "frame " << n;
            }
        }
    }
}

// Where the phrase shows in its frame, frame after frame, as the player sees it loop: in the
// 128-pixel cut it shifts a little, in the 100-pixel cut it jumps sideways, slides down the
// screen over the loop and back up, and a third of the frames show nothing, ten in a row.
TEST_F(WelldoneSheets, ThePhraseMovesAsTold)
{
    const struct {
        int frameSize;
        int blank;
        int mostBlankInARow;
        // The largest move sideways from one shown frame to the next, and how far down the
        // frame the phrase's top ranges.
        int sideways;
        int down;
    } cases[] = {
        {kLargeFrame, 0, 0, 26, 8},
        {kSmallFrame, 22, 10, 51, 83},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameSize);
        int blank = 0;
        int inARow = 0;
        int mostInARow = 0;
        int sideways = 0;
        int highest = c.frameSize;
        int lowest = 0;
        int lastLeft = -1;
        for (int n = 0; n < GetSheetFrameCount(c.frameSize); ++n) {
            const FrameInk ink = LookAtFrame(well, n, c.frameSize);
            if (!ink.Shows()) {
                ++blank;
                mostInARow = std::max(mostInARow, ++inARow);
                continue;
            }
            inARow = 0;
            const int left = ink.left - ink.x0;
            const int top = ink.top - ink.y0;
            if (lastLeft >= 0) {
                sideways = std::max(sideways, std::abs(left - lastLeft));
            }
            lastLeft = left;
            highest = std::min(highest, top);
            lowest = std::max(lowest, top);
        }
        EXPECT_EQ(blank, c.blank);
        EXPECT_EQ(mostInARow, c.mostBlankInARow);
        EXPECT_NEAR(sideways, c.sideways, 1);
        EXPECT_NEAR(lowest - highest, c.down, 1);
    }
}

// The builder's own check of where the words lie refuses what either cut would show cut or
// doubled, naming the first such frame, and a word too wide for any part the cuts share.
TEST(WelldoneWordBoxes, ALayoutEitherCutWouldShowCutOrDoubledIsNamed)
{
    using sample_data::ScreenRect;
    std::vector<ScreenRect> centred;
    for (int n = 0; n < GetSheetFrameCount(kLargeFrame); ++n) {
        const float x = static_cast<float>(n % 8 * 128 + 22);
        const float y = static_cast<float>(n / 8 * 128 + 53);
        centred.push_back({x, y, 84.0f, 22.0f});
    }
    struct Case {
        const char* what;
        std::vector<ScreenRect> boxes;
        std::string large;
        std::string small;
    };
    const Case cases[] = {
        {"the sheets' own boxes", sample_data::WelldoneWordBoxes(47.0f, 14.0f), "", ""},
        {"centred in the 128-pixel frames", centred, "",
         "frame 0 of the 100-pixel cut cuts a word"},
        {"two words in one frame of each cut",
         {{10.0f, 10.0f, 30.0f, 14.0f}, {50.0f, 10.0f, 30.0f, 14.0f}},
         "frame 0 of the 128-pixel cut shows two words",
         "frame 0 of the 100-pixel cut shows two words"},
        {"a word against a 100-pixel frame's edge", {{153.0f, 10.0f, 50.0f, 14.0f}}, "",
         "frame 1 of the 100-pixel cut cuts a word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sample_data::WelldoneCutFault(c.boxes, kLargeFrame), c.large);
        EXPECT_EQ(sample_data::WelldoneCutFault(c.boxes, kSmallFrame), c.small);
    }
    EXPECT_EQ(sample_data::WelldoneWordBoxes(47.0f, 14.0f).size(),
              static_cast<size_t>(GetSheetFrameCount(kLargeFrame)));
    EXPECT_TRUE(sample_data::WelldoneWordBoxes(84.0f, 22.0f).empty());
}

}  // namespace
