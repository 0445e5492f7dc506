// The hidden-object scenes of the sample story played by clicks alone: the Garden's, entered
// from the pond's sparkling entrance, left halfway through "Quit to Main Menu", resumed where
// the player stopped and finished, its lantern flying to the bar; and the one that is the
// whole of the last chapter, ended by its end window.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/chapter_layers.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class CollectPlayThroughTest : public ::testing::Test {
protected:
    // A player made before the start, saved in the chapter given.
    void Begin(const char* savedChapter)
    {
        {
            platform::Platform saved = platform::Get();
            platform::HeadlessFolders folders(profiles.Path());
            platform::FileSystem files;
            platform::Get().folders = &folders;
            platform::Get().files = &files;
            ProfileManager seeder;
            seeder.Init();
            seeder.CreateOrSelectProfile("Ann");
            seeder.GetCurrentProfile()->SetChapter(savedChapter);
            seeder.SaveAll();
            platform::Get() = saved;
        }
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        const fs::path gfx = fixtures::SampleFile("data/gfx");
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(gfx)) {
            if (e.path().extension() == ".avi") {
                const std::string rel = fs::relative(e.path(), gfx).generic_string();
                platform::HeadlessMovieSpec spec;
                spec.frameCount = rel.rfind("Videos/", 0) == 0 ? 100000 : 24;
                spec.intervalMs = rel.rfind("Videos/", 0) == 0 ? 40 : 125;
                harness->movies.Add("./data/gfx/" + rel, spec);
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
        ASSERT_NE(game->GetMainMenu(), nullptr);
        harness->StepFrames(60);
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // "Start Game" on the menu, the loading, and the chapter's story skipped.
    void StartGame()
    {
        ASSERT_NE(game->GetMainMenu(), nullptr);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel(10));
    }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }

    LevelCollect* Scene()
    {
        return dynamic_cast<LevelCollect*>(chapter->GetCurrentLevel());
    }

    // A click on the middle of the object at that place in play order.
    void Take(int32_t index)
    {
        LevelCollect* scene = Scene();
        ASSERT_NE(scene, nullptr);
        const LevelObject* object = scene->GetObject(index);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->active, 0) << object->internalName;
        ClickAt(object->x + object->width / 2.0f, object->y + object->height / 2.0f);
        EXPECT_EQ(object->active, 0) << object->internalName;
        // The penalty's miss meter never fills with finds alone.
        harness->StepFrames(5);
    }

    void QuitToMenu()
    {
        ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "MENU", 10));
        ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Quit to Main Menu", 40));
        ASSERT_NE(game->GetMainMenu(), nullptr);
        // The scene's bottom panel does not stay over the menu.
        Layer* panel = harness->FindLayer(ChapterLayers::kGroup, ChapterLayers::kHolUiLayer);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetUsedSlots() - panel->GetRemovedSlots(), 0);
    }

    // The player's profile as the file holds it.
    Profile Saved()
    {
        Profile saved("Ann");
        EXPECT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        return saved;
    }

    static std::string CodeOf(const Profile& profile, const char* level)
    {
        char code[LevelCode::kCodeSize] = {};
        profile.GetLevelCode(level, code);
        return code;
    }

    static std::vector<std::string> Log(const Profile& profile)
    {
        std::vector<std::string> log;
        for (const ProgressEvent& event : profile.GetProgressLog()) {
            log.push_back(std::to_string(static_cast<int>(event.kind)) + " " + event.textA + " " +
                          event.textB);
        }
        return log;
    }

    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_F(CollectPlayThroughTest, TheGardensSceneIsLeftResumedAndFinished)
{
    Begin("");
    StartGame();
    ASSERT_STREQ(chapter->GetCurrentLevel()->name, "C1L1V1");
    // To the lawn, through its entrance to the pond, and through the pond's into the shed.
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    auto* pond = dynamic_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    ASSERT_NE(pond, nullptr);
    EXPECT_NE(pond->GetEntranceEmitter(0), -1);
    TravelTo("PondShed");
    LevelCollect* shed = Scene();
    ASSERT_NE(shed, nullptr);
    EXPECT_STREQ(shed->backScene, "C1L4V1");
    // As many objects as a level code keeps the finds of.
    ASSERT_EQ(shed->GetObjectCount(), 12);
    EXPECT_FALSE(chapter->GetInventory()->IsEnabled());

    // A click on an object's transparent corner misses; three finds follow, the last of
    // them the scene's last object.
    const LevelObject* first = shed->GetObject(0);
    ClickAt(first->x + 3.0f, first->y + 3.0f);
    EXPECT_NE(first->active, 0);
    EXPECT_GT(shed->GetMissMeter(), 0.0f);
    const int32_t last = shed->GetObjectCount() - 1;
    Take(0);
    Take(2);
    Take(last);
    const std::string code = "101000000001";

    QuitToMenu();
    {
        const Profile saved = Saved();
        EXPECT_EQ(CodeOf(saved, "PondShed"), code);
        EXPECT_STREQ(saved.GetLocation(), "PondShed");
        EXPECT_EQ(Log(saved), std::vector<std::string>{});
    }

    // Resumed in the shed: the three found objects stay found, the others are still hidden.
    harness->StepFrames(60);
    StartGame();
    ASSERT_TRUE(harness->WaitForLevel("PondShed", 10));
    shed = Scene();
    ASSERT_NE(shed, nullptr);
    for (int32_t i = 0; i < shed->GetObjectCount(); ++i) {
        EXPECT_EQ(shed->GetObject(i)->active == 0, i == 0 || i == 2 || i == last)
            << shed->GetObject(i)->internalName;
    }
    for (int32_t i = 0; i < shed->GetObjectCount(); ++i) {
        if (shed->GetObject(i)->active) {
            Take(i);
        }
    }
    ASSERT_TRUE(harness->StepUntil([&] { return shed->IsWindowOpen(); }, 10));
    InventoryItem* lantern = chapter->GetInventory()->FindItem("Lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->GetState(), InventoryItemState::InScene);
    ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40));

    // Back at the pond at once, its entrance dark, the lantern on its way to the bar.
    ASSERT_TRUE(harness->WaitForLevel("C1L4V1", 5));
    EXPECT_TRUE(chapter->GetInventory()->IsEnabled());
    pond = dynamic_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    EXPECT_EQ(pond->GetEntranceEmitter(0), -1);
    ASSERT_TRUE(harness->StepUntil(
        [&] { return lantern->GetState() == InventoryItemState::InBar; }, 400));

    QuitToMenu();
    const Profile saved = Saved();
    EXPECT_EQ(Log(saved), (std::vector<std::string>{"3 PondShed C1L4V1", "1 Lantern "}));
    EXPECT_EQ(CodeOf(saved, "PondShed"), "111111111111");
    EXPECT_STREQ(saved.GetLocation(), "C1L4V1");
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

// The last chapter is one hidden-object scene: its intro shows at once, a find is kept over a
// quit and a resume (which then shows no intro), and its end window's Close ends the chapter
// and with it the story.
TEST_F(CollectPlayThroughTest, TheLastChapterIsOneSceneEndedByItsEndWindow)
{
    Begin("AnnaTeddys");
    StartGame();
    LevelCollect* teddies = Scene();
    ASSERT_NE(teddies, nullptr);
    EXPECT_STREQ(teddies->name, "Level05");
    EXPECT_STREQ(teddies->backScene, "");
    ASSERT_TRUE(teddies->IsWindowOpen());
    ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 10));
    EXPECT_FALSE(teddies->IsWindowOpen());
    // The marbles' clue counts how many remain, below the single clues.
    const FontText* clue = game->GetRenderer()
                               ->FindFontLayer("Level05", LevelCollect::kClueFontLayer)
                               ->FindText(teddies->GetObject(7)->clueTextId);
    ASSERT_NE(clue, nullptr);
    EXPECT_STREQ(clue->text, "Five Marbles remaining");
    Take(7);
    QuitToMenu();
    EXPECT_EQ(CodeOf(Saved(), "Level05"), "000000011111");

    harness->StepFrames(60);
    StartGame();
    teddies = Scene();
    ASSERT_NE(teddies, nullptr);
    EXPECT_FALSE(teddies->IsWindowOpen());
    EXPECT_EQ(teddies->GetObject(7)->active, 0);
    for (int32_t i = 0; i < teddies->GetObjectCount(); ++i) {
        if (teddies->GetObject(i)->active) {
            Take(i);
        }
    }
    ASSERT_TRUE(harness->StepUntil([&] { return teddies->IsWindowOpen(); }, 10));
    ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 0));
    // The scene is gone with its chapter soon after: the completion is seen in the log.
    Profile* player = game->GetCurrentProfile();
    ASSERT_TRUE(harness->StepUntil([&] { return !player->GetProgressLog().empty(); }, 60));
    EXPECT_EQ(Log(*player), std::vector<std::string>{"3 Level05 "});
    EXPECT_TRUE(chapter->IsCurrentLevelCompleted());
    // The story is over: the menu comes back and a new game would begin from the start.
    ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() != nullptr; }, 600));
    EXPECT_EQ(game->GetStoryIndex(), -1);
    Layer* panel = harness->FindLayer(ChapterLayers::kGroup, ChapterLayers::kHolUiLayer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUsedSlots() - panel->GetRemovedSlots(), 0);
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

}  // namespace
