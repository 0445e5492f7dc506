// The telescope played on the sample data from the start of its chapter: into the telescope
// room, the lenses slid over each other and turned upright with the pointer hidden while a knob
// is held, or the telescope skipped through the display's SKIP; its solved dialog closed into
// the close-up of the number, the room's way to the telescope leading there now, and the solve
// in the saved progress log.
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
#include "puzzles/telescope.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_hud.h"
#include "scenes/inventory.h"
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
// A row across each knob's press box, off its middle row.
constexpr float kRow[4] = {230, 380, 540, 540};

class TelescopePlayThroughTest : public ::testing::TestWithParam<Way> {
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

    // Holds a knob and moves the pointer a little each frame, right (+1) or left (-1), until
    // the lenses show what is wanted, as a player watching them would; then lets go.
    void TurnUntil(int32_t knob, int32_t direction, const std::function<bool()>& done)
    {
        // Pressed level with where the last drag ended when the box allows, so that the press
        // itself turns nothing.
        const KnobBox& box = TelescopeLenses::kKnobBoxes[knob];
        float x = static_cast<float>(
            std::clamp(Scope()->GetPreviousX(), box.left + 2, box.right - 2));
        const float y = kRow[knob];
        harness->MovePointerToLogical(x, y);
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            x += 4.0f * direction;
            harness->MovePointerToLogical(x, y);
            harness->Step();
            EXPECT_STREQ(game->GetCursorState(), "HIDDEN");
        }
        harness->SetButtons(0);
        harness->Step();
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    }

    // Turning up, an angle has reached the target, not merely wrapped past a full turn.
    static bool Near(float angle, float target)
    {
        return angle >= target - 0.02f && angle < target + 1.0f;
    }

    Telescope* Scope() { return dynamic_cast<Telescope*>(chapter->FindLevel("Telescope")); }
    const TelescopeLenses& Lenses() { return Scope()->GetLenses(); }
    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_P(TelescopePlayThroughTest, TheLensesSetShowTheNumberAndTheRoomLeadsToItAfterwards)
{
    using namespace puzzle_solutions;
    Travel(200, 550, "C6L4V1");
    Travel(570, 320, "Telescope");
    Telescope* scope = Scope();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        // Each knob in turn: the left lens slid right and the right one left until they lie
        // over each other, then each turned until its arrow is near the top.
        TurnUntil(0, 1, [&] { return Lenses().GetLensRect(0).left >= kTelescopeSnapLeft0; });
        TurnUntil(1, -1, [&] { return Lenses().GetLensRect(1).left <= kTelescopeSnapLeft1; });
        TurnUntil(2, 1, [&] { return Near(Lenses().GetLensAngle(0), kTelescopeSnapAngle0); });
        EXPECT_EQ(scope->GetDialogWindow(), 0);
        TurnUntil(3, 1, [&] { return Near(Lenses().GetLensAngle(1), kTelescopeSnapAngle1); });
        EXPECT_EQ(Lenses().GetLensAngle(0), kTelescopeSnapAngle0);
        EXPECT_EQ(Lenses().GetLensRect(1).left, kTelescopeSnapLeft1);
    } else {
        // The hint has to recharge before SKIP answers.
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(scope->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
    }
    ASSERT_NE(scope->GetDialogWindow(), 0);
    ASSERT_NE(scope->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("C6Telescope", 60));
    EXPECT_TRUE(scope->completed);
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    EXPECT_EQ(Player()->GetProgressLog().size(), logged + 1);

    // The number's close-up leads back to the room, whose way to the telescope leads to it.
    Travel(512, 600, "C6L4V1");
    Travel(570, 320, "C6Telescope");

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
    EXPECT_STREQ(last.textB, "Telescope");
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherWay, TelescopePlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
