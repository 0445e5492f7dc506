#include "tools/sample_data/screen_layout.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using sample_data::ScreenLayout;
using sample_data::ScreenRect;

}  // namespace

// A box is refused when it overlaps one already laid out, by as little as a pixel; boxes that
// only touch lie apart. The clash names both.
TEST(ScreenLayout, RefusesABoxOverAnotherAndNamesBoth)
{
    constexpr ScreenRect kLink{100.0f, 300.0f, 160.0f, 160.0f};
    struct Case {
        const char* what;
        ScreenRect other;
        bool apart;
    };
    const Case cases[] = {
        {"beside it, touching", {260.0f, 300.0f, 100.0f, 100.0f}, true},
        {"below it, touching", {100.0f, 460.0f, 160.0f, 40.0f}, true},
        {"far away", {600.0f, 100.0f, 50.0f, 50.0f}, true},
        {"one pixel into its right edge", {259.0f, 300.0f, 100.0f, 100.0f}, false},
        {"over its corner", {200.0f, 420.0f, 100.0f, 100.0f}, false},
        {"inside it", {150.0f, 350.0f, 20.0f, 20.0f}, false},
        {"around it", {0.0f, 0.0f, 1024.0f, 768.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenLayout layout;
        ASSERT_TRUE(layout.Add("the link", kLink));
        EXPECT_EQ(layout.Add("the label", c.other), c.apart);
        EXPECT_EQ(layout.HasClash(), !c.apart);
        EXPECT_EQ(layout.Clash(), c.apart ? "" : "the label over the link");
    }
}

// The first clash is the one reported; a refused box is left out, so a later box over it alone
// is laid out.
TEST(ScreenLayout, KeepsTheFirstClashAndLeavesARefusedBoxOut)
{
    ScreenLayout layout;
    layout.Add(sample_data::PuzzlePanels());
    EXPECT_FALSE(layout.Add("valve C", {144.0f, 531.0f, 165.0f, 160.0f}));
    EXPECT_FALSE(layout.Add("tile 12", {712.0f, 455.0f, 202.0f, 202.0f}));
    EXPECT_EQ(layout.Clash(), "valve C over the MENU panel");
    EXPECT_TRUE(layout.Add("valve C's label", {200.0f, 600.0f, 100.0f, 30.0f}));
}

// The display's panels are where the game draws them: the bar's caps at the bottom corners and
// the open bar between, the clue panel of a hidden-object scene along the whole bottom. None of
// them lies over another, nor over the tips shown with them.
TEST(ScreenLayout, ThePanelsAndTipsOfEachSceneLieApart)
{
    for (LevelType type : {LevelType::Adventure, LevelType::Collect, LevelType::Place,
                           LevelType::Match, LevelType::MiniGame}) {
        SCOPED_TRACE(static_cast<int>(type));
        ScreenLayout layout;
        layout.Add(sample_data::DisplayPanels(type));
        layout.Add(sample_data::TipPlaces(type, "C1L1V1"));
        layout.Add("the title", sample_data::kTitleBox);
        EXPECT_EQ(layout.Clash(), "");
    }
    const std::vector<sample_data::LayoutBox> view =
        sample_data::DisplayPanels(LevelType::Adventure);
    ASSERT_EQ(view.size(), 3u);
    EXPECT_FLOAT_EQ(view[0].rect.x + view[0].rect.w, 182.0f);
    EXPECT_FLOAT_EQ(view[1].rect.x, 837.0f);
    EXPECT_FLOAT_EQ(view[2].rect.y, 640.0f);
    // Each tip's panel lies inside the quarter the game shows it in.
    for (int tip = 1; tip <= 4; ++tip) {
        const ScreenRect place = sample_data::TipPlace(tip);
        const ScreenRect quarter = sample_data::TipQuarter(tip);
        EXPECT_GE(place.x, quarter.x) << tip;
        EXPECT_GE(place.y, quarter.y) << tip;
        EXPECT_LE(place.x + place.w, quarter.x + quarter.w) << tip;
        EXPECT_LE(place.y + place.h, quarter.y + quarter.h) << tip;
    }
}
