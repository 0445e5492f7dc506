// The LodgeGround played by clicks alone: from the hall into the teddy puzzle, its pieces
// carried back from the bar until only the jewel teddy is left, on to the torn teddy, and into
// the rainy sill, where the player quits to the menu, comes back to a full bar and finishes,
// which ends the chapter.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/place/level_place.h"
#include "tests/game/chapter_play_fixture.h"
#include "tests/game/place_moves.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace {


class PlacePlayThroughTest : public chapter_play::ChapterPlayFixture {
protected:
    PlacePlayThroughTest() : ChapterPlayFixture("LodgeGround") {}

    void ToMenu() { ASSERT_TRUE(harness->ToMainMenu()); }

    void StartGame()
    {
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
        ASSERT_TRUE(harness->WaitForLoadingEnd());
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    LevelPlace* Scene() { return dynamic_cast<LevelPlace*>(chapter->GetCurrentLevel()); }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    void Carry(int slot, float dx, float dy)
    {
        ASSERT_NE(Scene(), nullptr);
        place_moves::Carry(*harness, *Scene(), slot, dx, dy);
    }

    void PutBack(int slot)
    {
        ASSERT_NE(Scene(), nullptr);
        place_moves::PutBack(*harness, *Scene(), slot);
    }

    // Nothing the place scenes do goes into the log or the stored codes.
    void ExpectNothingLogged()
    {
        EXPECT_TRUE(Player()->GetProgressLog().empty());
        EXPECT_TRUE(Player()->GetLevelCodes().empty());
    }

};

TEST_F(PlacePlayThroughTest, TheTeddyPuzzleLeadsToTheTornTeddyAndTheRainySillEndsTheChapter)
{
    ToMenu();
    StartGame();
    EXPECT_STREQ(chapter->GetChapterName(), "LodgeGround");
    ASSERT_TRUE(harness->WaitForLevelShown("LodgeGroundView1", 10));
    UICanvas* hud = chapter->GetHud()->GetCanvas();
    // The bar works in the hall, and is put away in the puzzle.
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    auto* puzzle = dynamic_cast<LevelPlace*>(chapter->FindLevel("Puzzle"));
    ASSERT_NE(puzzle, nullptr);
    TravelTo("Puzzle");
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());
    EXPECT_TRUE(chapter->GetHud()->IsHintButtonShown());
    EXPECT_EQ(puzzle->GetWindow(), 0);
    ASSERT_EQ(puzzle->GetSlotCount(), 4);
    EXPECT_STREQ(puzzle->GetSlot(3)->home->internalName, "JewelTeddy");

    // Dropped off its place the head flies back to the bar at once.
    Carry(0, 60.0f, 0.0f);
    ASSERT_TRUE(puzzle->GetSlot(0)->returning);
    ASSERT_TRUE(harness->StepUntil([&] { return puzzle->GetHeldSlot() == nullptr; }, 100));
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        PutBack(slot);
    }
    // The jewel teddy is left in the bar: the end window opens and leads on.
    ASSERT_NE(puzzle->GetWindow(), 0);
    EXPECT_NE(puzzle->GetSlot(3), nullptr);
    ASSERT_TRUE(harness->ClickButton(hud, "Close", 10));
    ASSERT_TRUE(harness->WaitForLevel("TornTeddy", 10));
    EXPECT_TRUE(puzzle->completed);
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    ExpectNothingLogged();

    TravelTo("Level03");
    LevelPlace* sill = Scene();
    ASSERT_NE(sill, nullptr);
    // The sill keeps a wrong drop in hand, then takes it right.
    Carry(0, 60.0f, 0.0f);
    EXPECT_EQ(sill->GetWrongDropCount(), 1);
    EXPECT_FALSE(sill->GetSlot(0)->returning);
    const LevelObject* candle = sill->GetSlot(0)->home;
    ClickAt(candle->x + 128.0f, candle->y + 128.0f);
    ASSERT_EQ(sill->GetSlot(0), nullptr);

    // The menu's "Quit to Main Menu" leaves the chapter; the sill's code is the profile's
    // last level code, and nothing else was stored.
    ASSERT_TRUE(harness->ClickButton(hud, "MENU", 10));
    ASSERT_NE(sill->GetWindow(), 0);
    ASSERT_TRUE(harness->ClickButton(hud, "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    char code[LevelCode::kCodeSize] = {};
    Player()->GetLastLevelCode(code);
    EXPECT_STREQ(code, "100111111111");
    ExpectNothingLogged();
    {
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "LodgeGround");
        EXPECT_STREQ(saved.GetLocation(), "Level03");
        EXPECT_TRUE(saved.GetProgressLog().empty());
        EXPECT_TRUE(saved.GetLevelCodes().empty());
    }

    // Back in, the sill starts again with every object in the bar.
    harness->StepFrames(60);
    StartGame();
    ASSERT_TRUE(harness->WaitForLevelShown("Level03", 10));
    sill = Scene();
    ASSERT_NE(sill, nullptr);
    EXPECT_EQ(sill->GetPlacedCount(), 0);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        PutBack(slot);
    }
    ASSERT_NE(sill->GetWindow(), 0);
    ASSERT_TRUE(harness->ClickButton(hud, "Close", 0));
    ASSERT_TRUE(harness->StepUntil(
        [&] { return chapter->IsLoading() && std::string(chapter->GetChapterName()) == "Church"; },
        600));
    EXPECT_STREQ(Player()->GetChapter(), "Church");
    // The next chapter gets its bar back.
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    ExpectNothingLogged();
    {
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "Church");
    }
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

}  // namespace
