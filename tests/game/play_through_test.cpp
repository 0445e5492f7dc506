// The game played on the sample data the way a new player plays it: "Start Game", the loading
// screen, the chapter's intro and "Skip Story", the first view, a walk to the next view, the
// pause menu's "Quit to Main Menu", and "Start Game" again resuming where the player stopped.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/chapter_file.h"
#include "scenes/game_hud.h"
#include "scenes/level.h"
#include "scenes/level_manager.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A player made before the start, who has not played yet.
        {
            platform::Platform saved = platform::Get();
            platform::HeadlessFolders folders(profiles.Path());
            platform::FileSystem files;
            platform::Get().folders = &folders;
            platform::Get().files = &files;
            ProfileManager seeder;
            seeder.Init();
            seeder.CreateOrSelectProfile("Ann");
            seeder.SaveAll();
            platform::Get() = saved;
        }
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        // Every movie of the sample tree plays, the menu's water and the clouds for ever.
        for (const fs::directory_entry& e :
             fs::directory_iterator(fixtures::SampleFile("data/gfx/Videos"))) {
            if (e.path().extension() == ".avi") {
                platform::HeadlessMovieSpec spec;
                spec.frameCount = 100000;
                harness->movies.Add("./data/gfx/Videos/" + e.path().filename().string(), spec);
            }
        }
        platform::HeadlessMovieSpec intro;
        intro.frameCount = 50;
        harness->movies.Add("./data/gfx/Videos/Intro.avi", intro);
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
    void ToMenu()
    {
        ASSERT_TRUE(harness->SkipLogos());
        ASSERT_TRUE(harness->StepUntil([&] { return !game->IsIntroRunning(); }, 400, 100));
        ASSERT_NE(game->GetMainMenu(), nullptr);
        harness->StepFrames(60);
    }

    void StartGame()
    {
        ASSERT_NE(game->GetMainMenu(), nullptr);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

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

    // A link followed: the next view through the fade.
    const std::string second = fs::path(garden.paths[1]).stem().string();
    chapter->GoToLevel(second.c_str(), garden.firstLevel, TransitionMode::Fade);
    ASSERT_TRUE(harness->WaitForLevel(second.c_str(), 100));
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));

    // The heads-up display's MENU button opens the view's pause window; its "Quit to Main
    // Menu" button leaves the chapter.
    ASSERT_TRUE(harness->ClickButton(hud->GetCanvas(), "MENU", 10));
    ASSERT_TRUE(harness->ClickButton(hud->GetCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_FALSE(chapter->IsActive());
    EXPECT_EQ(chapter->GetChapterMusic(), 0);
    EXPECT_STREQ(Player()->GetLocation(), second.c_str());
    EXPECT_EQ(game->GetStoryIndex(), 0);
    {
        // The progress reached the profile file.
        Profile saved("Ann");
        ASSERT_TRUE(saved.Load(game->GetProfileManager()->GetFolder().c_str(),
                               ProfileManager::GetProfileFileName("Ann").c_str()));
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

// The chapter's last view completed: the Game fades, and at its dark point the next chapter
// of the story loads from its beginning.
TEST_F(PlayThroughTest, TheEndOfAChapterLoadsTheNextOne)
{
    ToMenu();
    StartGame();
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    if (chapter->IsIntroPlaying()) {
        chapter->SkipIntroVideo();
    }
    ASSERT_NE(chapter->GetCurrentLevel(), nullptr);
    chapter->GetCurrentLevel()->SetCompleted();
    ASSERT_TRUE(harness->StepUntil([&] { return chapter->IsLoading(); }, 100));
    EXPECT_STREQ(chapter->GetChapterName(), "LodgeUpper");
    EXPECT_EQ(game->GetStoryIndex(), 1);
    EXPECT_STREQ(Player()->GetChapter(), "LodgeUpper");
    EXPECT_STREQ(Player()->GetLocation(), "");
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    ASSERT_NE(chapter->GetCurrentLevel(), nullptr);
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

}  // namespace
