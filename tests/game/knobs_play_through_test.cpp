// The valve puzzle played on the sample data from the start of its chapter: into the valve
// room, the valves closed until the card is found, the card taken and read, then the door
// opened by turning the valves or skipped through the display's SKIP, its solved dialog closed
// into the room with the door open, the hall's way to the room leading there now, and the
// solve in the saved progress log.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sprite_animation.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "puzzles/knobs.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_hud.h"
#include "scenes/inventory.h"
#include "scenes/inventory_item.h"
#include "scenes/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

enum class Way { ByPlay, BySkip };

void PrintTo(Way way, std::ostream* out)
{
    *out << (way == Way::ByPlay ? "by play" : "by skip");
}

constexpr const char* kHub = "LodgeUpperView1";
// A row across each valve that no later valve covers, off its middle row.
constexpr float kRow[4] = {300, 470, 650, 300};

class KnobsPlayThroughTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", "LodgeUpper"));
        // The menu's water and the display's clouds play for ever.
        platform::HeadlessMovieSpec endless;
        endless.frameCount = 100000;
        endless.intervalMs = 40;
        for (const char* movie :
             {"./data/gfx/Videos/MenuWater.avi", "./data/gfx/Videos/Clouds.avi"}) {
            harness->movies.Add(movie, endless);
        }
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->SkipLogos());
        ASSERT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
        ASSERT_NE(game->GetMainMenu(), nullptr);
        harness->StepFrames(60);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        ASSERT_TRUE(harness->WaitForLevel(kHub, 200));
        ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    void ClickAt(float x, float y)
    {
        harness->MovePointerToLogical(x, y);
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        harness->SetButtons(0);
        harness->Step();
    }

    void Travel(float x, float y, const char* level)
    {
        SCOPED_TRACE(level);
        ClickAt(x, y);
        ASSERT_TRUE(harness->WaitForLevel(level, 100));
        ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    }

    // Holds a valve and moves the pointer right a little each frame until the gauges show what
    // is wanted, as a player watching the needles would; then lets go.
    void TurnUntil(int32_t knob, const std::function<bool()>& done)
    {
        // Pressed level with where the last drag ended when the valve allows, so that the
        // press itself turns nothing.
        const KnobBox& box = KnobsGauges::kKnobBoxes[knob];
        float x = static_cast<float>(
            std::clamp(Valves()->GetPreviousX(), box.left + 2, box.right - 2));
        const float y = kRow[knob];
        harness->MovePointerToLogical(x, y);
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            x += 4.0f;
            harness->MovePointerToLogical(x, y);
            harness->Step();
        }
        harness->SetButtons(0);
        harness->Step();
    }

    Knobs* Valves() { return dynamic_cast<Knobs*>(chapter->FindLevel("Knobs")); }
    float Needle(int32_t needle) { return Valves()->GetNeedleAngle(needle); }
    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }
    InventoryItemState CardState()
    {
        InventoryItem* card = chapter->GetInventory()->FindItem("Card");
        return card ? card->GetState() : InventoryItemState::Empty;
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_P(KnobsPlayThroughTest, TheCardOpensTheValvesAndTheRightPressuresOpenTheDoor)
{
    Travel(200, 190, "C4L4V1");
    Travel(750, 290, "Knobs");
    Knobs* knobs = Valves();
    ASSERT_NE(knobs, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    // Without the card: the banner says why and the valves do not turn.
    EXPECT_FALSE(knobs->IsGateOpen());
    EXPECT_NE(knobs->GetGateBanner(), 0);
    TurnUntil(0, [] { return false; });
    EXPECT_EQ(knobs->GetKnobAngle(0), 0.0f);

    // Back through the band; the card on the crate goes to the bar and shows its close-up.
    Travel(500, 720, "C4L4V1");
    ASSERT_EQ(CardState(), InventoryItemState::InScene);
    ClickAt(330, 220);
    EXPECT_EQ(CardState(), InventoryItemState::PickedUp);
    ASSERT_TRUE(harness->WaitForLevel("C4Card", 400));
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !chapter->IsFading() && CardState() == InventoryItemState::InBar; }, 400));
    Travel(512, 600, "C4L4V1");
    Travel(750, 290, "Knobs");
    ASSERT_TRUE(knobs->IsGateOpen());
    EXPECT_EQ(knobs->GetGateBanner(), 0);

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        // Each valve in turn, the one whose partner needle still rests on its stop first;
        // valve A later takes back a little of gauge 3, so gauge 3 is set high.
        const float middle =
            (puzzle_solutions::kKnobsWindowLow + puzzle_solutions::kKnobsWindowHigh) / 2;
        TurnUntil(3, [&] { return Needle(2) >= middle + 0.44f; });
        TurnUntil(2, [&] { return Needle(3) >= middle; });
        TurnUntil(1, [&] { return Needle(1) >= middle; });
        EXPECT_EQ(knobs->GetDialogWindow(), 0);
        TurnUntil(0, [&] { return Needle(0) >= middle; });
    } else {
        // The hint has to recharge before SKIP answers.
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(knobs->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
    }
    ASSERT_NE(knobs->GetDialogWindow(), 0);
    ASSERT_NE(knobs->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("C4L4V2", 60));
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    EXPECT_EQ(Player()->GetProgressLog().size(), logged + 1);

    // The hall's way to the valve room now leads to the room with the door open.
    Travel(140, 380, kHub);
    Travel(200, 190, "C4L4V2");

    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "MENU", 10));
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    Profile saved("Ann");
    ASSERT_TRUE(saved.Load(game->GetProfileManager()->GetFolder().c_str(),
                           ProfileManager::GetProfileFileName("Ann").c_str()));
    ASSERT_EQ(saved.GetProgressLog().size(), logged + 1);
    const ProgressEvent& last = saved.GetProgressLog().back();
    EXPECT_EQ(last.kind, ProgressEventKind::Milestone);
    EXPECT_STREQ(last.textA, "PuzzleComplete");
    EXPECT_STREQ(last.textB, "Knobs");
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherWay, KnobsPlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
