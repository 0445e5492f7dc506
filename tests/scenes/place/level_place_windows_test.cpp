/*
 * Opens and closes the windows of a place scene and checks their elements, their buttons and what
 * closing them brings about. A scene has one window at a time, whose parts are reached through
 * four ids; the window id is 0 when none is open. The button handlers are static: they take no
 * scene and act on whichever level the manager has current, so a test sets the current level
 * before it calls one. Placing the last object or accepting the skip offer leads to the end
 * window, and closing that completes the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "scenes/chapter_layers.h"
#include "scenes/manager/level_manager.h"
#include "scenes/place/level_place.h"
#include "tests/scenes/place/place_scene_fixture.h"

namespace {

using place_test::PlaceFile;

class LevelPlaceWindowsTest : public place_test::PlaceSceneFixture {
protected:
    // Gives the kind of an element, not its words: "text" when the id names a text element, ""
    // when it names another kind or nothing.
    std::string TextOf(int id)
    {
        const UIElement* element = Hud()->FindElement(id);
        return element && element->GetType() == UIElementType::Text ? "text" : "";
    }

    void PlaceAllBut(LevelPlace& scene, int keep)
    {
        for (int i = 0; i < scene.GetSlotCount(); ++i) {
            if (i != keep) {
                PlaceRight(scene, i);
            }
        }
    }
};

// Which element ids hold what, and where the buttons stand.
TEST_F(LevelPlaceWindowsTest, EachWindowKeepsItsElementsInTheFourIds)
{
    SceneFile file = PlaceFile("Shelf", 2);
    CopyString(file.introText, "Put them back.");
    Add(file);
    LevelPlace& scene = Load();

    struct Button {
        std::string label;
        level_manager_test::Rect rect;
    };
    auto button = [&](int id) { return Button{ButtonLabel(id), ButtonRect(id)}; };
    // Takes a corner and a size where the rectangle holds two corners: the Close button at 321,
    // 440 and 158 by 45 has to end at 479, 485.
    auto expectButton = [](const Button& b, const char* label, float x, float y, float w,
                           float h) {
        EXPECT_EQ(b.label, label);
        EXPECT_FLOAT_EQ(b.rect.x0, x);
        EXPECT_FLOAT_EQ(b.rect.y0, y);
        EXPECT_FLOAT_EQ(b.rect.x1, x + w);
        EXPECT_FLOAT_EQ(b.rect.y1, y + h);
    };

    // The intro window opened while the chapter loaded.
    ASSERT_NE(scene.GetWindow(), 0);
    EXPECT_EQ(Hud()->FindElement(scene.GetWindow())->GetType(), UIElementType::Window);
    expectButton(button(scene.GetButton()), "Close", 321, 440, 158, 45);
    EXPECT_EQ(TextOf(scene.GetTextElement()), "text");
    // No other window while one is open.
    scene.ShowPauseMenu();
    scene.ShowSkipOffer();
    EXPECT_EQ(ButtonLabel(scene.GetButton()), "Close");
    scene.CloseWindow();
    EXPECT_EQ(scene.GetWindow(), 0);

    scene.ShowPauseMenu();
    // The buttons 300 wide here and the one 200 wide in the end window share a centre at x 512:
    // 362 + 150 and 412 + 100.
    expectButton(button(scene.GetButton()), "Resume Game", 362, 317, 300, 60);
    expectButton(button(scene.GetSecondButton()), "Quit to Main Menu", 362, 400, 300, 60);
    scene.CloseWindow();

    scene.ShowSkipOffer();
    expectButton(button(scene.GetButton()), "Yes", 362, 350, 300, 60);
    expectButton(button(scene.GetSecondButton()), "No", 362, 430, 300, 60);
    EXPECT_EQ(TextOf(scene.GetTextElement()), "text");
    scene.CloseSkipOffer();
    EXPECT_EQ(scene.GetWindow(), 0);
    EXPECT_EQ(scene.GetSecondButton(), 0);

    scene.ShowEndWindow();
    expectButton(button(scene.GetButton()), "Close", 412, 450, 200, 60);
}

// A pause menu or skip offer still open when the scene is left goes with it: the next level
// shows nothing of it.
TEST_F(LevelPlaceWindowsTest, LeavingTheSceneClosesItsPauseMenuOrSkipOffer)
{
    Add(PlaceFile("Shelf", 2));
    AddView("Hall");
    LevelPlace& scene = Load();
    using Labels = std::vector<std::string>;
    struct Case {
        void (LevelPlace::*open)();
        Labels buttons;
    };
    for (const Case& c : {Case{&LevelPlace::ShowPauseMenu, {"Resume Game", "Quit to Main Menu"}},
                          Case{&LevelPlace::ShowSkipOffer, {"Yes", "No"}}}) {
        SCOPED_TRACE(c.buttons[0]);
        (scene.*c.open)();
        ASSERT_EQ(HudWindowsDrawn(), 1u);
        // The HUD's own buttons are listed before the window's. HINT is shown because a place
        // scene is current, so after the move to Hall MENU alone is left.
        ASSERT_EQ(HudButtonsDrawn(), (Labels{"MENU", "HINT", c.buttons[0], c.buttons[1]}));
        manager->GoToLevel("Hall", "", TransitionMode::Immediate);
        ASSERT_NE(manager->GetCurrentLevel(), &scene);
        EXPECT_EQ(HudWindowsDrawn(), 0u);
        EXPECT_EQ(HudButtonsDrawn(), Labels{"MENU"});
        EXPECT_FALSE(manager->GetCurrentLevel()->IsModal());
        manager->GoToLevel("Shelf", "", TransitionMode::Immediate);
    }
}

TEST_F(LevelPlaceWindowsTest, TheButtonsActOnlyOnAPlaceSceneThatIsCurrent)
{
    SceneFile file = PlaceFile("Shelf", 2);
    CopyString(file.introText, "Put them back.");
    Add(file);
    AddView("Hall");
    LevelPlace& scene = Load();
    manager->GoToLevel("Hall", "", TransitionMode::Immediate);
    LevelPlace::OnCloseWindowButton();
    LevelPlace::OnEndCloseButton();
    // The intro survives the move to Hall, unlike a pause menu, and neither handler may reach it
    // from there, since the current level is not a place scene.
    EXPECT_NE(scene.GetWindow(), 0);
    EXPECT_FALSE(scene.completed);
    manager->GoToLevel("Shelf", "", TransitionMode::Immediate);
    LevelPlace::OnCloseWindowButton();
    EXPECT_EQ(scene.GetWindow(), 0);
}

// An intro window stays on the shared canvas while other levels are current; its Close must
// not take away the window another place scene has open.
TEST_F(LevelPlaceWindowsTest, ALeftoverIntroCloseLeavesTheCurrentScenesEndWindowAlone)
{
    Add(PlaceFile("Shelf", 1));
    SceneFile other = PlaceFile("Sill", 1);
    CopyString(other.introText, "Put it back.");
    Add(other);
    // Shelf was added first and is current. Sill is built in the same load and has its intro open
    // although it was never entered.
    LevelPlace& scene = Load();
    ASSERT_NE(Scene("Sill")->GetWindow(), 0);
    PlaceRight(scene, 0);
    ASSERT_EQ(scene.GetWindowKind(), LevelPlace::WindowKind::End);
    LevelPlace::OnCloseWindowButton();
    LevelPlace::OnSkipNoButton();
    // The Close and No handlers act on the current scene, Shelf, so they have to heed the kind of
    // its window: an end window is closed by its own button, which also completes the scene.
    EXPECT_EQ(scene.GetWindowKind(), LevelPlace::WindowKind::End);
    EXPECT_NE(scene.GetWindow(), 0);
    LevelPlace::OnEndCloseButton();
    EXPECT_TRUE(scene.completed);
    EXPECT_NE(Scene("Sill")->GetWindow(), 0);
}

TEST_F(LevelPlaceWindowsTest, TheLastPlacedObjectOpensTheEndWindowWhoseCloseCompletesTheScene)
{
    SceneFile file = PlaceFile("Shelf", 3);
    CopyString(file.outroText, "All back.");
    Add(file);
    LevelPlace& scene = Load();
    PlaceRight(scene, 0);
    PlaceRight(scene, 1);
    EXPECT_EQ(scene.GetWindow(), 0);
    PlaceRight(scene, 2);
    ASSERT_NE(scene.GetWindow(), 0);
    EXPECT_EQ(scene.GetPlacedCount(), 3);
    // Three placed animations and the two looping words.
    EXPECT_EQ(scene.GetAnimationCount(), 5);
    EXPECT_TRUE(Playing(scene.GetWelldoneSound()));
    Layer* well = ManagerLayer(ChapterLayers::kWelldoneLayer1);
    EXPECT_EQ(LiveSprites(well), 1);

    LevelPlace::OnEndCloseButton();
    EXPECT_TRUE(scene.completed);
    EXPECT_EQ(scene.GetWindow(), 0);
    EXPECT_STREQ(scene.GetOutroText(), "");
    EXPECT_EQ(scene.GetAnimationCount(), 0);
    EXPECT_EQ(scene.GetWelldoneSound(), 0);
    EXPECT_EQ(LiveSprites(well), 0);
    // The scene stays current, so the chapter ends; nothing goes into the progress log.
    EXPECT_EQ(manager->GetCurrentLevel(), &scene);
    EXPECT_TRUE(manager->IsCurrentLevelCompleted());
    EXPECT_TRUE(Player()->GetProgressLog().empty());
}

TEST_F(LevelPlaceWindowsTest, TheSkipOfferStandsInForAHintAndYesOpensTheEndWindowAtOnce)
{
    LevelPlace& scene = LoadScene("Shelf", 3);
    scene.RequestHint();
    ASSERT_NE(scene.GetWindow(), 0);
    LevelPlace::OnSkipNoButton();
    EXPECT_EQ(scene.GetWindow(), 0);

    scene.RequestHint();
    // Yes puts a new window in the offer's place, so the old id is kept to tell the two apart.
    const int32_t offer = scene.GetWindow();
    LevelPlace::OnSkipYesButton();
    ASSERT_NE(scene.GetWindow(), 0);
    EXPECT_NE(scene.GetWindow(), offer);
    EXPECT_EQ(ButtonLabel(scene.GetButton()), "Close");
    // Without an outro the end window says an item was found, though none is given.
    EXPECT_NE(scene.GetSlot(0), nullptr);
    LevelPlace::OnEndCloseButton();
    EXPECT_TRUE(scene.completed);
}

TEST_F(LevelPlaceWindowsTest, TheTeddyPuzzleEndsWithTheJewelTeddyLeftAndGoesOnToTheTornTeddy)
{
    struct Case {
        int teddy;
        // Objects placed when the end window opens.
        int placedAtEnd;
    };
    // The jewel teddy last: the end comes one object early. Placed first: only at the end.
    for (const Case& c : std::vector<Case>{{3, 3}, {0, 4}}) {
        // With the jewel teddy at index 3, objects 0, 1 and 2 are placed and it alone is left,
        // which ends the scene at 3. With it at index 0 the last one left is an ordinary object,
        // so the fourth has to be placed as well.
        SCOPED_TRACE(c.teddy);
        chapterText.clear();
        SceneFile file = PlaceFile("Puzzle", 4);
        CopyString(file.objects[static_cast<size_t>(c.teddy)].internalName, "JewelTeddy");
        Add(file);
        AddView("TornTeddy");
        LevelPlace& scene = Load();
        // Stops as soon as the window opens: a press on the bar would then pick nothing up and
        // PlaceRight would fail.
        for (int i = 0; scene.GetWindow() == 0 && i < 4; ++i) {
            PlaceRight(scene, i);
        }
        EXPECT_EQ(scene.GetPlacedCount(), c.placedAtEnd);
        LevelPlace::OnEndCloseButton();
        EXPECT_TRUE(scene.completed);
        ASSERT_NE(manager->GetCurrentLevel(), nullptr);
        EXPECT_STREQ(manager->GetCurrentLevel()->name, "TornTeddy");
        // The puzzle is completed but no longer current, so the chapter goes on; a scene that
        // stays current ends it.
        EXPECT_FALSE(manager->IsCurrentLevelCompleted());
        manager->UnloadAllLevels();
    }
}

TEST_F(LevelPlaceWindowsTest, ASceneWithoutObjectsEndsOnlyThroughTheSkipOffer)
{
    LevelPlace& scene = LoadScene("Shelf", 0);
    EXPECT_EQ(scene.GetSlotCount(), 0);
    // None placed out of none must not count as finished, so five frames pass without an end
    // window.
    Run(scene, 5);
    EXPECT_EQ(scene.GetWindow(), 0);
    scene.RequestHint();
    LevelPlace::OnSkipYesButton();
    EXPECT_NE(scene.GetWindow(), 0);
}

}  // namespace
