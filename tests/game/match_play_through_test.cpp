// The Church played on the sample data by a player who has reached it: the match scene from
// its intro, every object carried by clicks to its place (with a miss and a right click on the
// way), the end window, and the next chapter; a quit part-way through and the scene met again
// whole; and the key that ends the scene at once.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/platform/input.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "tests/game/chapter_play_fixture.h"
#include "tests/game/match_moves.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"

namespace {


constexpr const char* kScene = "ChapelAltar";
constexpr int kChurchEntry = 3;
constexpr uint8_t kKeyOne = 2;

class MatchPlayThroughTest : public chapter_play::ChapterPlayFixture {
protected:
    MatchPlayThroughTest() : ChapterPlayFixture("Church") {}

    void ToMenu() { ASSERT_TRUE(harness->ToMainMenu()); }

    // "Start Game" to the scene, its intro window open.
    void StartToScene()
    {
        ASSERT_NE(game->GetMainMenu(), nullptr);
        ASSERT_TRUE(harness->ClickButton(game->GetMainMenu()->GetCanvas(), "Start Game", 0));
        ASSERT_TRUE(harness->StepUntil([&] { return game->GetMainMenu() == nullptr; }, 200));
        EXPECT_EQ(game->GetStoryIndex(), kChurchEntry);
        ASSERT_TRUE(harness->WaitForLoadingEnd());
        ASSERT_TRUE(harness->WaitForLevelShown(kScene, 10));
        scene = dynamic_cast<LevelMatch*>(chapter->GetCurrentLevel());
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDialogOpen());
    }

    // A press and release at a point of the 1024 x 768 screen, a frame after the pointer got
    // there.
    void ClickAt(float x, float y, uint8_t button = platform::kMouseLeft)
    {
        harness->ClickAt(x, y, button);
    }

    static float MiddleX(const LevelObject& o) { return match_moves::MiddleX(o); }
    static float MiddleY(const LevelObject& o) { return match_moves::MiddleY(o); }

    void Carry(size_t object) { match_moves::Carry(*harness, *scene, object); }

    std::vector<std::string> Clues()
    {
        std::vector<std::string> texts;
        FontLayer* font = game->GetRenderer()->FindFontLayer(kScene, "ClueFontLayer");
        const size_t count = font ? static_cast<size_t>(font->GetTextCount()) : 0;
        for (int32_t id = 1; texts.size() < count && id < 1000000; ++id) {
            if (const FontText* text = font->FindText(id)) {
                texts.push_back(text->text);
            }
        }
        return texts;
    }

    Profile SavedPlayer()
    {
        Profile saved("Ann");
        EXPECT_TRUE(fixtures::ReadSavedProgress(game->GetProfileManager()->GetFolder(), "Ann", &saved));
        return saved;
    }

    Profile* Player() { return game->GetProfileManager()->GetCurrentProfile(); }

    LevelMatch* scene = nullptr;
};

TEST_F(MatchPlayThroughTest, EveryObjectCarriedToItsPlaceEndsTheChurch)
{
    ToMenu();
    StartToScene();
    ASSERT_EQ(scene->GetObjects().size(), 6u);
    ASSERT_EQ(scene->GetTargets().size(), 6u);
    EXPECT_EQ(Clues(), (std::vector<std::string>{"Bell", "Candle", "Chalice", "Three Crosses "}));
    // While the intro is open a click on an object picks nothing.
    const LevelObject& bell = scene->GetObjects()[1];
    ClickAt(MiddleX(bell), MiddleY(bell));
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "Close", 10));
    EXPECT_FALSE(scene->IsDialogOpen());

    // The bell dropped in empty space counts once; a right click takes it home.
    ClickAt(MiddleX(bell), MiddleY(bell));
    ASSERT_EQ(scene->GetHeldIndex(), 1);
    ClickAt(760, 60);
    EXPECT_EQ(scene->GetWrongDropCount(), 1);
    ClickAt(760, 60, platform::kMouseRight);
    EXPECT_EQ(scene->GetHeldIndex(), -1);
    EXPECT_EQ(scene->GetWrongDropCount(), 0);

    // The crosses share a clue that counts down in its place.
    Carry(0);
    EXPECT_EQ(Clues().back(), "Two Crosses ");
    Carry(2);
    EXPECT_EQ(Clues().back(), "One Cross ");
    Carry(1);
    Carry(3);
    Carry(4);
    EXPECT_EQ(Clues(), std::vector<std::string>{"One Cross "});
    EXPECT_FALSE(scene->IsDialogOpen());
    Carry(5);
    EXPECT_TRUE(Clues().empty());

    // The end window with the outro; its Close ends the chapter and the story goes on.
    ASSERT_TRUE(scene->IsDialogOpen());
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(scene->GetWelldoneSound()));
    EXPECT_FALSE(scene->completed);
    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "Close", 0));
    ASSERT_TRUE(harness->StepUntil([&] { return game->GetStoryIndex() == kChurchEntry + 1; },
                                   600));
    EXPECT_STRNE(Player()->GetChapter(), "Church");
    // The scene keeps nothing in the profile: no log records, no level codes.
    const Profile saved = SavedPlayer();
    EXPECT_STREQ(saved.GetChapter(), Player()->GetChapter());
    EXPECT_TRUE(saved.GetProgressLog().empty());
    EXPECT_TRUE(saved.GetLevelCodes().empty());
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

TEST_F(MatchPlayThroughTest, QuittingPartWayKeepsNothingAndTheSceneComesBackWhole)
{
    ToMenu();
    StartToScene();
    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "Close", 10));
    Carry(1);
    Carry(0);
    ASSERT_EQ(scene->GetMatchedCount(), 2);

    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "MENU", 10));
    ASSERT_TRUE(scene->IsDialogOpen());
    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "Quit to Main Menu", 40));
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_FALSE(chapter->IsActive());
    const Profile saved = SavedPlayer();
    EXPECT_STREQ(saved.GetChapter(), "Church");
    EXPECT_STREQ(saved.GetLocation(), kScene);
    EXPECT_TRUE(saved.GetProgressLog().empty());
    EXPECT_TRUE(saved.GetLevelCodes().empty());

    // Back in: the scene is built anew, its intro open and every object in its place.
    harness->StepFrames(60);
    StartToScene();
    EXPECT_EQ(scene->GetMatchedCount(), 0);
    EXPECT_EQ(Clues(), (std::vector<std::string>{"Bell", "Candle", "Chalice", "Three Crosses "}));
}

TEST_F(MatchPlayThroughTest, TheKeyOneEndsTheChurchAtOnce)
{
    ToMenu();
    StartToScene();
    harness->SetKey(kKeyOne, true);
    harness->Step();
    harness->SetKey(kKeyOne, false);
    harness->Step();
    EXPECT_TRUE(scene->completed);
    ASSERT_TRUE(harness->StepUntil([&] { return game->GetStoryIndex() == kChurchEntry + 1; },
                                   600));
    EXPECT_TRUE(SavedPlayer().GetProgressLog().empty());
}

}  // namespace
