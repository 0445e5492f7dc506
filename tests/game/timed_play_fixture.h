// The game on the sample data, played by clicks from a chapter's start to one of the timed
// puzzles: a player made beforehand (placed at a chapter's start when asked), the menu, the
// chapter's first view, travel by links, presses, drags and dialog buttons, and the saved
// progress log read back after leaving for the main menu.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/sprite_animation.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/scene_records.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace timed_play {

class TimedPlayFixture : public ::testing::Test {
protected:
    // A player who stands at the start of that chapter, as the story list leaves one who
    // finished the chapter before it; the Garden is where a new player begins.
    void StartIn(const char* chapterName)
    {
        // Each start its own profiles folder, so that no earlier run's progress resumes.
        folder = profiles / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        {
            platform::Platform saved = platform::Get();
            platform::HeadlessFolders folders(folder);
            platform::FileSystem files;
            platform::Get().folders = &folders;
            platform::Get().files = &files;
            ProfileManager seeder;
            seeder.Init();
            seeder.CreateOrSelectProfile("Ann");
            seeder.GetCurrentProfile()->SetChapter(chapterName);
            seeder.SaveAll();
            platform::Get() = saved;
        }
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), folder);
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        platform::HeadlessMovieSpec intro;
        intro.frameCount = 50;
        harness->movies.Add("./data/gfx/Videos/Intro.avi", intro);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel(50));
    }

    void TearDown() override { Stop(); }

    // Ends the run: the window closed, the game gone.
    void Stop()
    {
        if (harness) {
            harness->Close();
        }
        harness.reset();
    }

    const char* CurrentName()
    {
        Level* level = chapter->GetCurrentLevel();
        return level ? level->name : "";
    }

    void PointAt(float x, float y)
    {
        harness->MovePointerToLogical(x, y);
        harness->Step();
    }

    // A press and release a frame after the pointer got there, as a player clicks.
    void ClickAt(float x, float y)
    {
        PointAt(x, y);
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        harness->SetButtons(0);
        harness->Step();
    }

    // A press, the pointer pulled by (dx, dy) while held, and the release.
    void DragFrom(float x, float y, float dx, float dy)
    {
        PointAt(x, y);
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        PointAt(x + dx, y + dy);
        harness->SetButtons(0);
        harness->Step();
    }

    // A click on a link, and the level it leads to current once the fade is over.
    void Travel(float x, float y, const char* level)
    {
        SCOPED_TRACE(level);
        ASSERT_TRUE(harness->Travel(x, y, level, 100));
    }
    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }

    UICanvas* HudCanvas() { return chapter->GetHud() ? chapter->GetHud()->GetCanvas() : nullptr; }

    // The skip offer's way: wait for the recharge in long frames, then SKIP and "Yes".
    void Skip() { ASSERT_TRUE(harness->SkipPuzzle()); }

    // The solved dialog's Close, and the level the story moves on to.
    void CloseSolvedInto(const char* next) { ASSERT_TRUE(harness->CloseSolvedInto(next)) << next; }

    // Where the links of an adventure view lead now.
    std::vector<std::string> LinkTargets(const char* view)
    {
        std::vector<std::string> targets;
        auto* adventure = dynamic_cast<LevelAdventure*>(chapter->FindLevel(view));
        for (int32_t i = 0; adventure && i < adventure->GetHotspotCount(); ++i) {
            const Hotspot* hotspot = adventure->GetHotspot(i);
            if (hotspot && hotspot->kind == static_cast<int32_t>(HotspotKind::Link)) {
                targets.push_back(hotspot->firstText);
            }
        }
        return targets;
    }

    // Leaves through the pause menu of the current view; the last entry of the log saved.
    ProgressEvent QuitAndReadLastLogEntry()
    {
        ProgressEvent last;
        EXPECT_TRUE(harness->ClickButton(HudCanvas(), "MENU", 10));
        EXPECT_TRUE(harness->ClickButton(HudCanvas(), "Quit to Main Menu", 40));
        EXPECT_NE(game->GetMainMenu(), nullptr);
        Profile saved("Ann");
        EXPECT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        if (!saved.GetProgressLog().empty()) {
            last = saved.GetProgressLog().back();
        }
        return last;
    }

    fixtures::TempDir profiles;
    std::string folder;
    int runs = 0;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

}  // namespace timed_play
