// The game played on the sample data the way a new player plays it: "Start Game", the loading
// screen, the chapter's intro and "Skip Story", the first view, a walk to the next view, the
// pause menu's "Quit to Main Menu", and "Start Game" again resuming where the player stopped;
// and a walk through the whole Garden by clicks alone, to the next chapter.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/story_table.h"

namespace {


class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        // A player made before the start, who has not played yet.
        ASSERT_TRUE(harness->SeedPlayer("Ann", ""));
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        fixtures::AddSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // From the logos through the game's own intro to the menu.
    void ToMenu() { ASSERT_TRUE(harness->ToMainMenu()); }

    void StartGame()
    {
        ASSERT_NE(game->GetMainMenu(), nullptr);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    // A press and release at a point of the 1024 x 768 screen, a frame after the pointer
    // got there, as the polled mouse sees a player's click.
    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }

    // From the menu through the intro to the chapter's first view.
    void StartToFirstView(const ChapterFile& garden)
    {
        StartGame();
        ASSERT_TRUE(chapter->IsLoading());
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        if (std::string(garden.introMovie) != ChapterFile::kNoIntroMovie) {
            ASSERT_TRUE(chapter->IsIntroPlaying());
            EXPECT_EQ(chapter->GetCurrentLevel(), nullptr);
            harness->StepFrames(20);
            ASSERT_TRUE(harness->ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0));
            ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsIntroPlaying(); }, 100));
        }
        ASSERT_TRUE(harness->WaitForLevelShown(garden.firstLevel, 10));
    }

    InventoryItemState ItemState(const char* id)
    {
        InventoryItem* item = chapter->GetInventory()->FindItem(id);
        return item ? item->GetState() : InventoryItemState::Empty;
    }

    bool ItemInBar(const char* id, int maxFrames)
    {
        return harness->StepUntil([&] { return ItemState(id) == InventoryItemState::InBar; },
                                  maxFrames);
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_F(PlayThroughTest, ANewPlayerPlaysTheFirstViewsQuitsAndResumesWhereTheyStopped)
{
    ChapterFile garden;
    ASSERT_TRUE(ReadChapterFile(fixtures::SampleFile("data/Chapters/Garden.chp"), &garden));
    ASSERT_GE(garden.paths.size(), 2u);
    ToMenu();

    StartGame();
    ASSERT_TRUE(chapter->IsLoading());
    EXPECT_STREQ(chapter->GetChapterName(), "Garden");
    EXPECT_STREQ(Player()->GetChapter(), "Garden");
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    const bool hasIntro = std::string(garden.introMovie) != ChapterFile::kNoIntroMovie;
    if (hasIntro) {
        ASSERT_TRUE(chapter->IsIntroPlaying());
        EXPECT_EQ(chapter->GetCurrentLevel(), nullptr);
        harness->StepFrames(20);
        ASSERT_TRUE(harness->ClickButton(chapter->GetSkipCanvas(), "Skip Story", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsIntroPlaying(); }, 100));
    }
    ASSERT_TRUE(harness->WaitForLevel(garden.firstLevel, 10));
    GameHud* hud = chapter->GetHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(chapter->GetChapterMusic()));
    EXPECT_NE(hud->GetCloudsMovie(), nullptr);
    EXPECT_GT(chapter->GetAmbientCount(), 0);
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));

    // The arrow straight ahead leads to the next view through the fade.
    const std::string second = "C1L2V1";
    TravelTo(second.c_str());

    // The heads-up display's MENU button opens the view's pause window; its "Quit to Main
    // Menu" button leaves the chapter, and the bar's items with it.
    InventoryItem* hammer = chapter->GetInventory()->FindItem("Hammer");
    ASSERT_NE(hammer, nullptr);
    chapter->GetInventory()->PutItemInBar(hammer);
    ASSERT_NE(harness->FindLayer(InventoryItem::kLayerGroup, "Hammer"), nullptr);
    ASSERT_TRUE(harness->ClickButton(hud->GetCanvas(), "MENU", 10));
    ASSERT_TRUE(harness->ClickButton(hud->GetCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_EQ(harness->FindLayer(InventoryItem::kLayerGroup, "Hammer"), nullptr);
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_EQ(chapter->GetChapterMusic(), 0);
    EXPECT_STREQ(Player()->GetLocation(), second.c_str());
    EXPECT_EQ(game->GetStoryIndex(), 0);
    {
        // The progress reached the profile file.
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "Garden");
        EXPECT_STREQ(saved.GetLocation(), second.c_str());
    }

    harness->StepFrames(60);
    StartGame();
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    EXPECT_FALSE(chapter->IsIntroPlaying());
    ASSERT_TRUE(harness->WaitForLevel(second.c_str(), 5));
    EXPECT_STREQ(chapter->GetCurrentLevel()->backScene, garden.firstLevel);
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(chapter->GetChapterMusic()));

    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
    // The log does see a miss.
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(harness->files.ReadWholeFile("./data/Nothing.bin", &bytes));
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{"./data/Nothing.bin"});
}

// The Garden walked by clicks alone: an arrow to the shed, the hammer picked up into the bar,
// the close-up opened and left, the mailbox's letter movie and its gift, and the chapter's end
// link, after which the next chapter of the story loads from its beginning and is saved.
TEST_F(PlayThroughTest, ANewPlayerWalksTheGardenToItsEndAndTheNextChapterLoads)
{
    ChapterFile garden;
    ASSERT_TRUE(ReadChapterFile(fixtures::SampleFile("data/Chapters/Garden.chp"), &garden));
    ToMenu();
    StartToFirstView(garden);
    EXPECT_EQ(chapter->GetTutorialTipState(1), 1);

    // The arrow of the link under the pointer fades in, also when the pointer jumped there in
    // one move and rests.
    auto* gate = static_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    harness->MovePointerToLogical(512, 500);
    harness->StepFrames(30);
    EXPECT_TRUE(gate->IsArrowHighlighted());
    EXPECT_FLOAT_EQ(gate->GetArrowAlpha(), 1.0f);

    // C1L1V1's arrow ahead; following a link puts the first tip away for good.
    TravelTo("C1L2V1");
    EXPECT_EQ(chapter->GetTutorialTipState(1), 2);

    // The hammer lies in the shed view: a click on its picture sends it to the bar.
    ASSERT_EQ(ItemState("Hammer"), InventoryItemState::InScene);
    ASSERT_TRUE(harness->PickUpItem("Hammer"));
    EXPECT_EQ(ItemState("Hammer"), InventoryItemState::PickedUp);
    ASSERT_TRUE(ItemInBar("Hammer", 400));
    EXPECT_EQ(chapter->GetCurrentLevel()->name, std::string("C1L2V1"));

    // The close-up of the boards, and its plain link back.
    TravelTo("C1L2V2");
    TravelTo("C1L2V1");
    TravelTo("C1L3V1");

    // The mailbox plays its movie on the first entry, then hands over Anna's letter.
    TravelTo("C1L3V2");
    auto* mailbox = static_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    ASSERT_TRUE(mailbox->IsMoviePlayed());
    ASSERT_NE(mailbox->GetMovieLayer(), nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return mailbox->GetMovieLayer() == nullptr; }, 600));
    EXPECT_NE(ItemState("AnnaLetter"), InventoryItemState::Loaded);
    ASSERT_TRUE(ItemInBar("AnnaLetter", 400));
    EXPECT_EQ(ItemState("Hammer"), InventoryItemState::InBar);

    // Up to the pond and its end: the chapter-end sound plays, then LodgeUpper loads.
    TravelTo("C1L4V1");
    ASSERT_TRUE(harness->ClickLinkTo(sample_data::kChapterEnd));
    ASSERT_TRUE(harness->StepUntil(
        [&] { return chapter->IsLoading() && std::string(chapter->GetChapterName()) == "LodgeUpper"; },
        600));
    EXPECT_EQ(game->GetStoryIndex(), 1);
    EXPECT_STREQ(Player()->GetChapter(), "LodgeUpper");
    EXPECT_STREQ(Player()->GetLocation(), "");
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    ASSERT_NE(chapter->GetCurrentLevel(), nullptr);
    {
        Profile saved("Ann");
        ASSERT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        EXPECT_STREQ(saved.GetChapter(), "LodgeUpper");
    }
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

}  // namespace
