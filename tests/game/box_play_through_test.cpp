// The Cellar played on the sample data by clicks and keys alone: the letter-lock box game from
// the start of its chapter, its windows, a wrong key and another box, then every box opened in
// turn, each time to the chapter's end, and at last the key 1 when no box is left.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/box_moves.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace {

using box_moves::kSampleBoxes;
using box_moves::SampleBox;

class BoxPlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A player who reached the Cellar.
        {
            platform::Platform saved = platform::Get();
            platform::HeadlessFolders folders(profiles.Path());
            platform::FileSystem files;
            platform::Get().folders = &folders;
            platform::Get().files = &files;
            ProfileManager seeder;
            seeder.Init();
            seeder.CreateOrSelectProfile("Ann");
            seeder.GetCurrentProfile()->SetChapter("Cellar");
            seeder.SaveAll();
            platform::Get() = saved;
        }
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        // Every movie of the sample tree plays: the menu's water and the clouds for ever.
        const std::filesystem::path gfx = fixtures::SampleFile("data/gfx");
        for (const auto& e : std::filesystem::recursive_directory_iterator(gfx)) {
            if (e.path().extension() == ".avi") {
                platform::HeadlessMovieSpec spec;
                spec.frameCount = 100000;
                harness->movies.Add(
                    "./data/gfx/" + std::filesystem::relative(e.path(), gfx).generic_string(),
                    spec);
            }
        }
        platform::HeadlessMovieSpec intro;
        intro.frameCount = 50;
        harness->movies.Add("./data/gfx/Videos/Intro.avi", intro);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->SkipLogos());
        ASSERT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
        harness->StepFrames(60);
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    LevelBoxAndKeys* Boxes()
    {
        return dynamic_cast<LevelBoxAndKeys*>(chapter->GetCurrentLevel());
    }

    // "Start Game" to the box game, shown with its intro window from the end of loading.
    void StartCellar()
    {
        ASSERT_NE(game->GetMainMenu(), nullptr);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        EXPECT_STREQ(chapter->GetChapterName(), "Cellar");
        ASSERT_TRUE(harness->WaitForLevelShown("Level01"));
        ASSERT_NE(Boxes(), nullptr);
        EXPECT_TRUE(Boxes()->GetDialog().IsOpen());
        ASSERT_TRUE(harness->ClickButton(Boxes()->GetCanvas(), "Close"));
        EXPECT_FALSE(Boxes()->GetDialog().IsOpen());
    }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    void ChooseBox(const SampleBox& box) { box_moves::ChooseBox(*harness, *Boxes(), box); }

    void CarryKey(char letter, float x, float y)
    {
        box_moves::CarryKey(*harness, *Boxes(), letter, x, y);
    }

    void OpenWithItsName(const SampleBox& box)
    {
        ChooseBox(box);
        box_moves::SpellFrom(*harness, *Boxes(), box, 0);
    }

    // The opened box fades in, its flag goes, the end window shows the outro, which promises
    // nothing for the bar, as nothing reaches it; its Close ends the chapter and the story goes
    // on to the next one.
    void FinishTheChapter(const SampleBox& box)
    {
        ASSERT_TRUE(harness->StepUntil([&] { return Boxes()->GetDialog().IsOpen(); }, 400));
        EXPECT_EQ(Player()->GetLockBoxFlags()[box.index], 0);
        EXPECT_STREQ(Boxes()->GetOutroText(),
                     "The lid springs open. The box is empty, but the way on is open.");
        const Inventory* bar = chapter->GetInventory();
        for (int32_t i = 0; i < bar->GetItemCount(); ++i) {
            const InventoryItemState state = bar->GetItem(i)->GetState();
            EXPECT_TRUE(state != InventoryItemState::InBar &&
                        state != InventoryItemState::PickedUp)
                << bar->GetItem(i)->GetItemId();
        }
        ASSERT_TRUE(harness->ClickButton(Boxes()->GetCanvas(), "Close", 0));
        ExpectTheNextChapter();
    }

    void ExpectTheNextChapter()
    {
        ASSERT_TRUE(harness->StepUntil([&] { return chapter->IsLoading(); }, 200));
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        EXPECT_STREQ(chapter->GetChapterName(), "Huts");
        EXPECT_STREQ(Player()->GetChapter(), "Huts");
        EXPECT_TRUE(Player()->GetProgressLog().empty());
        EXPECT_TRUE(Player()->GetLevelCodes().empty());
    }

    // Back to the menu from the next chapter, whatever it holds, as its "Quit to Main Menu"
    // does, and the player put at the Cellar again to play another box.
    void BackToTheCellar()
    {
        game->ReturnToMainMenu();
        harness->StepFrames(60);
        ASSERT_TRUE(harness->PutPlayerAtChapter("Cellar"));
        StartCellar();
    }

    void ExpectFlags(const std::array<uint8_t, 6>& flags)
    {
        const uint8_t* now = Player()->GetLockBoxFlags();
        EXPECT_EQ(std::vector<uint8_t>(now, now + 6),
                  std::vector<uint8_t>(flags.begin(), flags.end()));
    }

    // The box game shows the boxes still closed, and only those.
    void ExpectClosedBoxes(const std::array<uint8_t, 6>& flags)
    {
        ExpectFlags(flags);
        int shown = 0;
        for (uint8_t f : flags) {
            shown += f;
        }
        EXPECT_EQ(Boxes()->GetBoxCount(), shown);
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_F(BoxPlayThroughTest, ThePlayerOpensEveryBoxOfTheCellarByItsName)
{
    StartCellar();
    LevelBoxAndKeys* boxes = Boxes();
    EXPECT_EQ(boxes->GetBoxCount(), 6);
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(boxes->GetMusicSound()));
    // The scene's content name plays its water drop and butterfly.
    EXPECT_EQ(boxes->GetAnimationCount(), 2);

    // The hint says how to begin; the pause menu resumes.
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "HINT"));
    ASSERT_TRUE(boxes->GetDialog().IsOpen());
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Close"));
    EXPECT_FALSE(boxes->GetDialog().IsOpen());
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "MENU"));
    ASSERT_TRUE(boxes->IsDialogShown());
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Resume Game"));
    EXPECT_FALSE(boxes->IsDialogShown());

    // A miss, then the Gold box: a key of another box flies home, two right keys go in, and
    // "Select Another Box" gives every key back.
    ClickAt(750, 150);
    EXPECT_FALSE(boxes->IsBoxFlying());
    ChooseBox(kSampleBoxes[0]);
    CarryKey('A', 384, 333);
    EXPECT_EQ(boxes->GetInsertedCount(), 0);
    ASSERT_TRUE(harness->StepUntil([&] { return boxes->GetHeldSlot() == -1; }, 100));
    CarryKey('G', 384, 333);
    CarryKey('O', 428, 319);
    EXPECT_EQ(boxes->GetInsertedCount(), 2);
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Select Another Box"));
    EXPECT_FALSE(boxes->IsBoxOpen());

    // Leaving through the pause menu keeps the player in the Cellar, with nothing logged.
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "MENU"));
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    {
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "Cellar");
        EXPECT_STREQ(saved.GetLocation(), "Level01");
        EXPECT_TRUE(saved.GetProgressLog().empty());
        EXPECT_TRUE(saved.GetLevelCodes().empty());
    }
    harness->StepFrames(60);

    // Resumed, the box game starts again with all six boxes; each box opened ends the chapter
    // and is not offered again.
    StartCellar();
    std::array<uint8_t, 6> closed{1, 1, 1, 1, 1, 1};
    for (size_t i = 0; i < kSampleBoxes.size(); ++i) {
        SCOPED_TRACE(kSampleBoxes[i].name);
        if (i > 0) {
            BackToTheCellar();
        }
        ExpectClosedBoxes(closed);
        OpenWithItsName(kSampleBoxes[i]);
        FinishTheChapter(kSampleBoxes[i]);
        closed[static_cast<size_t>(kSampleBoxes[i].index)] = 0;
    }

    // No box is left to choose, and the key 1 ends the chapter.
    BackToTheCellar();
    ExpectClosedBoxes(closed);
    ClickAt(400, 310);
    EXPECT_FALSE(Boxes()->IsBoxFlying());
    harness->SetKey(2, true);
    harness->Step();
    harness->SetKey(2, false);
    harness->Step();
    ExpectTheNextChapter();
    ExpectFlags(closed);
    // The box game's buttons leave another kind of level alone.
    Level* next = chapter->GetCurrentLevel();
    ASSERT_NE(next, nullptr);
    for (UIButtonCallback action :
         {LevelBoxAndKeys::OnMenuButton, LevelBoxAndKeys::OnHintButton,
          LevelBoxAndKeys::OnSelectAnotherBoxButton, LevelBoxAndKeys::OnResumeGameButton,
          LevelBoxAndKeys::OnEndCloseButton, LevelBoxAndKeys::OnHintCloseButton}) {
        action();
    }
    harness->StepFrames(5);
    EXPECT_EQ(chapter->GetCurrentLevel(), next);
    EXPECT_FALSE(next->completed);

    game->ReturnToMainMenu();
    {
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "Huts");
        EXPECT_TRUE(saved.GetProgressLog().empty());
        EXPECT_TRUE(saved.GetLevelCodes().empty());
    }
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

}  // namespace
