// The captain's safe played on the sample data from the start of its chapter: up the hall to
// the cabin, the safe closed until the telescope is set, then opened by typing the number or
// skipped through the display's SKIP, its solved dialog closed into the opened safe, the
// hall's way to the cabin leading there now, and the solve in the saved progress log.
#include <filesystem>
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
#include "game/profile_file_format.h"
#include "game/profile_manager.h"
#include "puzzles/captain_safe.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_hud.h"
#include "scenes/inventory.h"
#include "scenes/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/stand_in_view.h"
#include "tests/support/temp_dir.h"

namespace {

enum class Way { ByPlay, BySkip };

void PrintTo(Way way, std::ostream* out)
{
    *out << (way == Way::ByPlay ? "by play" : "by skip");
}

class CaptainSafePlayThroughTest : public ::testing::TestWithParam<Way> {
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
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->WaitForLevel("LodgeUpperHall", 200));
        ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    void Travel(float x, float y, const char* level)
    {
        SCOPED_TRACE(level);
        ClickAt(x, y);
        ASSERT_TRUE(harness->WaitForLevel(level, 100));
        ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    }

    void PressKey(int key)
    {
        const int row = (key - 1) / 3;
        const int column = (key - 1) % 3;
        ClickAt(CaptainSafe::kLeft + 92.0f * column + 46.0f, CaptainSafe::kTop + 94.0f * row + 47.0f);
    }

    void Type(const char* digits)
    {
        for (const char* d = digits; *d; ++d) {
            PressKey(*d == '0' ? CaptainSafe::kZeroKey : *d - '0');
        }
    }

    CaptainSafe* Safe() { return dynamic_cast<CaptainSafe*>(chapter->GetCurrentLevel()); }
    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    // The telescope gives the safe's number. Where the chapter holds none yet, a stand-in
    // of that name is built as the loading builds levels; either way it is marked set.
    void SetTelescope()
    {
        Level* telescope = chapter->FindLevel("Telescope");
        if (!telescope) {
            chapter->GetSceneFactory().Register("Telescope", fixtures::StandInView::Make);
            telescope = chapter->CreateLevel(nullptr, "./data/levels/ControlRoom/Telescope.lvl");
        }
        ASSERT_NE(telescope, nullptr);
        telescope->SetCompleted();
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_P(CaptainSafePlayThroughTest, TheSafeOpensOnceTheTelescopeIsSetAndLeadsIntoItsNewView)
{
    Travel(840, 380, "C6L6V1");
    Travel(512, 380, "CaptainSafe");
    CaptainSafe* safe = Safe();
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    // Closed: the banner says why and the keypad does not take the number.
    EXPECT_FALSE(safe->IsGateOpen());
    EXPECT_NE(safe->GetGateBanner(), 0);
    Type("61");
    EXPECT_STREQ(safe->GetTypedText(), "");

    // Back through the band, the telescope set, and in again.
    Travel(500, 720, "C6L6V1");
    SetTelescope();
    Travel(512, 380, "CaptainSafe");
    ASSERT_TRUE(safe->IsGateOpen());
    EXPECT_EQ(safe->GetGateBanner(), 0);

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        Type(puzzle_solutions::kSafeCombination);
        PressKey(CaptainSafe::kEnterKey);
    } else {
        // The hint has to recharge before SKIP answers.
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(safe->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
        EXPECT_STREQ(safe->GetTypedText(), "");
    }
    ASSERT_NE(safe->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("C6L6V2", 60));
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    EXPECT_EQ(Player()->GetProgressLog().size(), logged + 1);

    // The hall's way to the cabin now leads to the opened safe.
    Travel(140, 380, "LodgeUpperHall");
    Travel(840, 380, "C6L6V2");

    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "MENU", 10));
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    Profile saved("Ann");
    ASSERT_TRUE(saved.Load(game->GetProfileManager()->GetFolder().c_str(),
                           ProfileManager::GetProfileFileName("Ann").c_str()));
    ASSERT_EQ(saved.GetProgressLog().size(), logged + 1);
    // Each record of the log takes 1,028 bytes of the file, each level code 269.
    const std::string file = game->GetProfileManager()->GetFolder() + "/" +
                             ProfileManager::GetProfileFileName("Ann") +
                             profile_file::kProfileExtension;
    EXPECT_EQ(std::filesystem::file_size(file),
              profile_file::kEmptyFileBytes +
                  profile_file::kLevelCodeRecordBytes * saved.GetLevelCodes().size() +
                  profile_file::kEventRecordBytes * saved.GetProgressLog().size());
    const ProgressEvent& last = saved.GetProgressLog().back();
    EXPECT_EQ(last.kind, ProgressEventKind::Milestone);
    EXPECT_STREQ(last.textA, "PuzzleComplete");
    EXPECT_STREQ(last.textB, "CaptainSafe");
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherWay, CaptainSafePlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
