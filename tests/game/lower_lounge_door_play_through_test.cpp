// The lounge door's lock played on the sample data from the start of its chapter: from the
// hall to the door and into its lock, the plates slid off the keyhole with the pointer or the
// lock skipped through the display's SKIP, its solved dialog closed into the uncovered lock,
// the door's way to the lock leading there now, and the solve in the saved progress log.
#include <algorithm>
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
#include "puzzles/lower_lounge_door.h"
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

class LowerLoungeDoorPlayThroughTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", "LodgeGround"));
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
        ASSERT_TRUE(harness->WaitForLevel("LodgeGroundView1", 200));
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

    // Presses on the plate, moves the pointer as far as the plate is to go, at most five
    // pixels a frame, and lets go.
    void Slide(const puzzle_solutions::DoorSlide& slide)
    {
        int x = slide.pressX;
        int y = slide.pressY;
        harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
        harness->Step();
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        int dx = slide.toX - slide.fromX;
        int dy = slide.toY - slide.fromY;
        while (dx != 0 || dy != 0) {
            const int sx = std::clamp(dx, -5, 5);
            const int sy = std::clamp(dy, -5, 5);
            x += sx;
            y += sy;
            dx -= sx;
            dy -= sy;
            harness->MovePointerToLogical(static_cast<float>(x), static_cast<float>(y));
            harness->Step();
        }
        EXPECT_STREQ(game->GetCursorState(), "HIDDEN") << slide.plate;
        harness->SetButtons(0);
        harness->Step();
    }

    LowerLoungeDoor* Door() { return dynamic_cast<LowerLoungeDoor*>(chapter->GetCurrentLevel()); }
    UICanvas* HudCanvas() { return chapter->GetHud()->GetCanvas(); }
    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_P(LowerLoungeDoorPlayThroughTest, TheUncoveredKeyholeOpensTheLockAndLeadsToItsNewView)
{
    Travel(140, 560, "C2BL1V1");
    Travel(512, 380, "LowerLoungeDoor");
    LowerLoungeDoor* door = Door();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(chapter->GetHud()->IsSkipMode());
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());
    EXPECT_NE(door->GetEntryBanner(), 0);

    // A plate moved, then back through the band: it keeps its place.
    Slide(puzzle_solutions::kDoorSlides[0]);
    EXPECT_EQ(door->GetPlates().Get(puzzle_solutions::kDoorSlides[0].plate)->y,
              puzzle_solutions::kDoorSlides[0].toY);
    Travel(500, 720, "C2BL1V1");
    EXPECT_EQ(door->GetEntryBanner(), 0);
    Travel(512, 380, "LowerLoungeDoor");

    const size_t logged = Player()->GetProgressLog().size();
    if (GetParam() == Way::ByPlay) {
        for (size_t i = 1; i < puzzle_solutions::kDoorSlides.size(); ++i) {
            const puzzle_solutions::DoorSlide& slide = puzzle_solutions::kDoorSlides[i];
            Slide(slide);
            const RectDrag::Piece* plate = door->GetPlates().Get(slide.plate);
            ASSERT_EQ(plate->x, slide.toX) << "slide " << i + 1;
            ASSERT_EQ(plate->y, slide.toY) << "slide " << i + 1;
            ASSERT_EQ(door->GetDialogWindow() != 0, i + 1 == puzzle_solutions::kDoorSlides.size())
                << "slide " << i + 1;
        }
        EXPECT_STREQ(game->GetCursorState(), "NORMAL");
    } else {
        // The hint has to recharge before SKIP answers.
        ASSERT_TRUE(harness->StepUntil(
            [&] { return chapter->GetHud()->GetRechargeAnimation()->IsFinished(); }, 800, 100));
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "SKIP", 30));
        ASSERT_NE(door->GetDialogWindow(), 0);
        ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Yes", 30));
        EXPECT_FALSE(door->IsKeyholeClear());
    }
    ASSERT_NE(door->GetWellAnimation(), nullptr);
    ASSERT_TRUE(harness->ClickButton(HudCanvas(), "Close", 0));
    ASSERT_TRUE(harness->WaitForLevel("DoorLockSolved", 60));
    EXPECT_FALSE(chapter->GetHud()->IsSkipMode());
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    EXPECT_EQ(Player()->GetProgressLog().size(), logged + 1);

    // The door's way to the lock now leads to the uncovered lock.
    Travel(140, 380, "C2BL1V1");
    Travel(512, 380, "DoorLockSolved");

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
    EXPECT_STREQ(last.textB, "LowerLoungeDoor");
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherWay, LowerLoungeDoorPlayThroughTest,
                         ::testing::Values(Way::ByPlay, Way::BySkip),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return info.param == Way::ByPlay ? "ByPlay" : "BySkip";
                         });

}  // namespace
