#include "tools/sample_data/screen_layout.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "engine/emitter.h"
#include "engine/emitter_hol.h"
#include "engine/particle_system.h"
#include "scenes/adventure/level_adventure.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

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

// A clash with the right cap names the button the player sees on it: SKIP over a puzzle,
// HINT over a view.
TEST(ScreenLayout, TheRightCapIsNamedByItsButton)
{
    constexpr ScreenRect kLowRight{900.0f, 700.0f, 40.0f, 40.0f};
    const struct {
        const char* what;
        std::vector<sample_data::LayoutBox> panels;
        const char* clash;
    } cases[] = {
        {"a puzzle", sample_data::PuzzlePanels(), "the label over the SKIP panel"},
        {"a view", sample_data::DisplayPanels(LevelType::Adventure),
         "the label over the HINT panel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenLayout layout;
        layout.Add(c.panels);
        EXPECT_FALSE(layout.Add("the label", kLowRight));
        EXPECT_EQ(layout.Clash(), c.clash);
    }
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

// Only tips 1 to 4 have a place; any other number has none, rather than a panel read from
// beyond the table.
TEST(ScreenLayout, OnlyTipsOneToFourHaveAPlace)
{
    for (int tip : {-1, 0, 5, 6}) {
        SCOPED_TRACE(tip);
        const ScreenRect place = sample_data::TipPlace(tip);
        EXPECT_EQ(place.w, 0.0f);
        EXPECT_EQ(place.h, 0.0f);
        EXPECT_EQ(sample_data::TipQuarter(tip).w, 0.0f);
    }
}

// Every sparkle an entrance shows, placed as a view places its emitters, lies inside the
// entrance's sparkle area over many lives: they spawn in a band below the entrance's top, rise
// above it and drift right. Entrances off whole pixels too, as the view cuts them.
TEST(ScreenLayout, EverySparkleOfAnEntranceStaysInItsSparkleArea)
{
    fixtures::TempDir data;
    ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Particles/Glowing.png",
                                  tools::EncodePng(8, 8, std::vector<uint32_t>(64, ~0u))));
    EngineHarness harness(data.Path());
    ASSERT_TRUE(harness.Start());
    CrtSrand(7);
    for (const ScreenRect entrance :
         {ScreenRect{440.0f, 300.0f, 200.0f, 160.0f}, ScreenRect{60.7f, 180.4f, 120.0f, 90.0f}}) {
        SCOPED_TRACE(entrance.x);
        const ScreenRect area = sample_data::SparkleArea(entrance);
        auto particles = std::make_unique<ParticleSystem>();
        const int32_t id = particles->CreateEmitter(EmitterHOL::kType);
        ASSERT_EQ(particles->SetEmitterTexture(id, "./data/gfx/Particles/Glowing.png"), 1);
        particles->SetEmitterOrigin(
            id, std::trunc(entrance.x),
            std::trunc(entrance.y) + static_cast<float>(LevelAdventure::kSparkleDrop));
        particles->SetEmitterArea(id, LevelAdventure::kSparkleWidth,
                                  LevelAdventure::kSparkleHeight);
        float highest = area.y + area.h;
        int outside = 0;
        for (int frame = 0; frame < 1200; ++frame) {
            particles->Update(1.0f);
            const Emitter* emitter = particles->FindEmitter(id);
            ASSERT_NE(emitter, nullptr);
            for (int32_t i = 0; const Particle* p = emitter->GetParticle(i); ++i) {
                highest = std::min(highest, p->y);
                outside += p->x < area.x || p->y < area.y || p->x + p->width > area.x + area.w ||
                           p->y + p->height > area.y + area.h;
            }
        }
        EXPECT_EQ(outside, 0);
        // The sparkles do rise above where they spawn, into the area's upper part.
        EXPECT_LT(highest, std::trunc(entrance.y) + LevelAdventure::kSparkleDrop);
    }
    CrtSrand(1);
}
