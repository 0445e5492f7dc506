/*
 * Drives the windows of a match scene: the end window with its outro, the hint, the pause menu and
 * the actions behind their buttons. Make loads a scene of two objects, Carry matches them as a
 * player would, and the static button callbacks of LevelMatch are then called directly, without a
 * click on the canvas. Those callbacks take no scene and act on the manager's current level, so
 * what is current decides what they do. The dialog's ids, the sprites on the layers and the
 * completed flag show the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sound_manager.h"
#include "engine/ui/ui_window.h"
#include "scenes/game_seam.h"
#include "scenes/level.h"
#include "scenes/match/level_match.h"
#include "tests/scenes/match/level_match_fixture.h"
#include "tests/support/scoped_game_seam.h"

namespace {

using match_test::MatchScene;
using match_test::Object;
using match_test::Target;

class LevelMatchWindowsTest : public match_test::LevelMatchFixture {
protected:
    LevelMatch* Make(const char* intro, const char* outro)
    {
        SceneFile file = MatchScene("Chapel", intro, outro);
        // The bell and the cup are cut from different places of the picture, at 0.1 and 0.4
        // across, so a sprite's texture coordinate tells which of them is shown.
        file.objects = {Object("bell", "Bell", 300, 300, 0.1f, 0.1f),
                        Object("cup", "Cup", 40, 300, 0.4f, 0.1f)};
        file.targets = {Target("bell", 150, 150), Target("cup", 500, 20)};
        return Load(file);
    }

    level_manager_test::Rect WindowRect()
    {
        // dynamic_cast gives null both for a missing element and for one that is no window, so one
        // test covers both.
        auto* window =
            dynamic_cast<UIWindow*>(scene->GetCanvas()->FindElement(scene->GetDialog().window));
        if (!window) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one. The failure is added by hand and an empty rectangle goes back.
            ADD_FAILURE() << "no window";
            return {};
        }
        return SpriteRect(scene->GetCanvas()->GetSpriteLayer(), window->GetSpriteId());
    }

    // Both objects to their targets.
    void MatchAll()
    {
        // The bell's corner is at 300,300 and the cup's at 40,300, so both are gripped 100 pixels
        // in and 100 down. The second pair of numbers is the corner of the matching target.
        Carry(400, 400, 150, 150);
        Carry(140, 400, 500, 20);
        ASSERT_EQ(scene->GetMatchedCount(), 2);
    }
};

TEST_F(LevelMatchWindowsTest, TheLastMatchWithoutOutroEndsAtOnceWithoutWindowOrSound)
{
    ASSERT_NE(Make("", ""), nullptr);
    MatchAll();
    EXPECT_TRUE(scene->completed);
    EXPECT_FALSE(scene->IsDialogOpen());
    // With no outro the scene completes inside the last drop, and the praise has neither sound nor
    // animation to clean up.
    EXPECT_EQ(scene->GetWelldoneSound(), 0);
    EXPECT_EQ(Starts(match_test::kWelldoneFrames), -1);
}

TEST_F(LevelMatchWindowsTest, TheEndWindowShowsTheOutroAndItsCloseEndsTheScene)
{
    ASSERT_NE(Make("", "All in place."), nullptr);
    Carry(400, 400, 150, 150);
    EXPECT_FALSE(scene->IsDialogOpen());
    // The count is taken after the first match, so the difference below comes from the last match
    // alone.
    const int32_t animations = scene->GetAnimationCount();
    Carry(140, 400, 500, 20);
    ASSERT_TRUE(scene->IsDialogOpen());
    EXPECT_FALSE(scene->completed);
    EXPECT_FLOAT_EQ(WindowRect().x0, 97.0f);
    EXPECT_FLOAT_EQ(WindowRect().y1, 450.0f);
    EXPECT_EQ(ButtonLabels().back(), "Close");
    EXPECT_NE(scene->GetDialog().text, 0);
    // The match's one-shot and the two words of praise.
    EXPECT_EQ(scene->GetAnimationCount(), animations + 3);
    EXPECT_EQ(LiveSprites(SceneLayer("WelldoneAnimationLayer1")), 1);
    EXPECT_EQ(LiveSprites(SceneLayer("WelldoneAnimationLayer2")), 1);
    // The id is kept because the scene sets its own to 0 on closing, and the sound manager is
    // asked about it afterwards.
    const int32_t welldone = scene->GetWelldoneSound();
    EXPECT_TRUE(game->GetSoundManager()->IsPlaying(welldone));

    // Presses beside the button reach nothing while it is open.
    Press(700, 550);
    // An unchanged count shows that the press started no animation, not even that of a wrong
    // click.
    EXPECT_EQ(scene->GetAnimationCount(), animations + 3);
    LevelMatch::OnEndCloseButton();
    EXPECT_TRUE(scene->completed);
    EXPECT_FALSE(scene->IsDialogOpen());
    EXPECT_EQ(scene->GetWelldoneSound(), 0);
    EXPECT_EQ(game->GetSoundManager()->StopSound(welldone), 0);
}

TEST_F(LevelMatchWindowsTest, TheHintShowsTheFirstActiveObjectsPictureOnlyWhenItMayOpen)
{
    ASSERT_NE(Make("Intro", ""), nullptr);
    Layer* hint = SceneLayer("HintLayer");
    ASSERT_NE(hint, nullptr);
    // Not over another window.
    LevelMatch::OnHintButton();
    EXPECT_EQ(LiveSprites(hint), 0);
    LevelMatch::OnIntroCloseButton();
    scene->Update(1.0f);
    EXPECT_FALSE(scene->IsDialogOpen());

    // Not while an object is carried.
    Press(400, 400);
    LevelMatch::OnHintButton();
    EXPECT_FALSE(scene->IsDialogOpen());
    // The bell goes back to where it lay, so that the next Carry can grip it at the same point.
    scene->PutBackHeldObject();

    // With the bell placed, the cup becomes the first active object and the one the hint has to
    // show.
    Carry(400, 400, 150, 150);
    LevelMatch::OnHintButton();
    ASSERT_TRUE(scene->IsDialogOpen());
    EXPECT_FLOAT_EQ(WindowRect().x0, 97.0f);
    ASSERT_EQ(LiveSprites(hint), 1);
    const int32_t sprite = hint->GetSlot(0)->id;
    const level_manager_test::Rect r = SpriteRect(hint, sprite);
    // The picture is a square of 200 centred on 400,280, whatever the object's own place.
    EXPECT_FLOAT_EQ(r.x0, 300.0f);
    EXPECT_FLOAT_EQ(r.y0, 180.0f);
    EXPECT_FLOAT_EQ(r.x1, 500.0f);
    EXPECT_FLOAT_EQ(r.y1, 380.0f);
    // The cup's cut, the bell being placed.
    EXPECT_FLOAT_EQ(hint->GetSpriteVertices(sprite)[0].u, 0.4f);
    LevelMatch::OnHintCloseButton();
    EXPECT_FALSE(scene->IsDialogOpen());
    EXPECT_EQ(LiveSprites(hint), 0);
}

TEST_F(LevelMatchWindowsTest, AHintWithNothingLeftToPlaceOpensNothing)
{
    SceneFile file = MatchScene("Chapel");
    // The scene has no objects at all, so the search for an active one comes to its end without a
    // find.
    ASSERT_NE(Load(file), nullptr);
    scene->ShowHint();
    EXPECT_FALSE(scene->IsDialogOpen());
}

TEST_F(LevelMatchWindowsTest, ThePauseMenuResumesOrQuits)
{
    ASSERT_NE(Make("", ""), nullptr);
    // The seam counts the requests to quit, so the test can press the quit button and go on
    // running.
    fixtures::ScopedGameSeam seam;
    seam.CountQuits();
    LevelMatch::OnMenuButton();
    ASSERT_TRUE(scene->IsDialogOpen());
    EXPECT_FLOAT_EQ(WindowRect().x0, 232.0f);
    const std::vector<std::string> labels = ButtonLabels();
    ASSERT_GE(labels.size(), 2u);
    // The menu's buttons come after MENU and HINT in the list, so they are counted from its end.
    EXPECT_EQ(labels[labels.size() - 2], "Resume Game");
    EXPECT_EQ(labels.back(), "Quit to Main Menu");
    EXPECT_NE(scene->GetDialog().secondButton, 0);
    // A second press of MENU opens nothing more.
    const int32_t window = scene->GetDialog().window;
    LevelMatch::OnMenuButton();
    // The same window id shows that the first menu stayed and was not closed and built anew.
    EXPECT_EQ(scene->GetDialog().window, window);
    LevelMatch::OnResumeGameButton();
    EXPECT_FALSE(scene->IsDialogOpen());
    EXPECT_EQ(scene->GetDialog().secondButton, 0);
    EXPECT_EQ(seam.Quits(), 0);
    Level::OnQuitToMainMenuButton();
    EXPECT_EQ(seam.Quits(), 1);
}

TEST_F(LevelMatchWindowsTest, ButtonActionsDoNothingWhenTheCurrentLevelIsNotAMatchScene)
{
    ASSERT_NE(Make("Intro", ""), nullptr);
    // A stand-in view becomes current.
    WriteChapter("Other", "DUMMY", {"View"});
    // The match scene stays loaded but is no longer current. Its intro is still open, which makes
    // a callback that reached it by mistake visible below.
    LoadAndRun("./data/Chapters/Other.chp");
    ASSERT_NE(manager->GetCurrentLevel(), nullptr);
    for (UIButtonCallback action :
         {LevelMatch::OnMenuButton, LevelMatch::OnHintButton, LevelMatch::OnIntroCloseButton,
          LevelMatch::OnHintCloseButton, LevelMatch::OnResumeGameButton,
          LevelMatch::OnEndCloseButton, LevelMatch::OnPopupCloseButton}) {
        action();
    }
    EXPECT_FALSE(manager->GetCurrentLevel()->completed);
    EXPECT_TRUE(scene->IsDialogOpen());
    // Now there is no current level at all, and the actions have to return without touching one.
    manager->UnloadAllLevels();
    for (UIButtonCallback action : {LevelMatch::OnMenuButton, LevelMatch::OnEndCloseButton}) {
        action();
    }
    scene = nullptr;
}

}  // namespace
