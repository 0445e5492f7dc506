/*
 * Checks that opening a scene window puts a window, up to two buttons and a text on a canvas and
 * hands back their ids together, and that closing takes them off again. Id 0 marks a part that is
 * not there, so a window with fewer parts is closed in the same way. The ids are cleared as soon
 * as the window is closed, while the tests let the canvas run an Update before they look for what
 * is left on it.
 */
#include "scenes/scene_window.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_window.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_test::UIFixture;

class SceneWindowTest : public UIFixture {};

void First() {}
void Second() {}

}  // namespace

TEST_F(SceneWindowTest, OpensItsElementsAndRemovesThemTogether)
{
    UICanvas* canvas = MakeCanvas();
    const WindowButton buttons[] = {WithAction(kDialogCloseButton, First),
                                    WithAction(kDialogCloseButton, Second)};
    SceneWindowIds ids =
        OpenSceneWindow(canvas, kFullScreenPauseWindow, buttons, 2, &kIntroText, "Paused");
    ASSERT_TRUE(ids.IsOpen());
    EXPECT_NE(dynamic_cast<UIWindow*>(canvas->FindElement(ids.window)), nullptr);
    EXPECT_NE(dynamic_cast<UIButton*>(canvas->FindElement(ids.button)), nullptr);
    EXPECT_NE(dynamic_cast<UIButton*>(canvas->FindElement(ids.secondButton)), nullptr);
    EXPECT_NE(dynamic_cast<UIText*>(canvas->FindElement(ids.text)), nullptr);
    EXPECT_EQ(canvas->GetElementCount(), 4);

    // Closing sets the ids to 0, so a copy is needed to look the elements up afterwards.
    const SceneWindowIds opened = ids;
    CloseSceneWindow(canvas, ids);
    EXPECT_FALSE(ids.IsOpen());
    EXPECT_EQ(ids.button + ids.secondButton + ids.text, 0);
    canvas->Update(1.0f);
    for (int id : {opened.window, opened.button, opened.secondButton, opened.text}) {
        EXPECT_EQ(canvas->FindElement(id), nullptr) << id;
    }
    EXPECT_EQ(canvas->GetElementCount(), 0);
}

TEST_F(SceneWindowTest, MissingPartsKeepTheirIdsAtNone)
{
    UICanvas* canvas = MakeCanvas();
    const WindowButton close = WithAction(kDialogCloseButton, First);
    // An empty text is refused by the canvas; no place means no text; a third button is
    // more than a window holds.
    SceneWindowIds ids = OpenSceneWindow(canvas, kDialogWindow, &close, 1, &kIntroText, "");
    EXPECT_TRUE(ids.IsOpen());
    EXPECT_NE(ids.button, 0);
    EXPECT_EQ(ids.secondButton, 0);
    EXPECT_EQ(ids.text, 0);
    CloseSceneWindow(canvas, ids);

    const WindowButton three[] = {close, close, close};
    ids = OpenSceneWindow(canvas, kWideWindow, three, 3, nullptr, "Ignored");
    EXPECT_NE(ids.secondButton, 0);
    EXPECT_EQ(ids.text, 0);
    // The first window and its button were closed before this update, so 3 counts the new window
    // and its two buttons. A third button would make it 4.
    canvas->Update(1.0f);
    EXPECT_EQ(canvas->GetElementCount(), 3);
    CloseSceneWindow(canvas, ids);

    // A button and a text are given, but without a canvas no part gets an id.
    ids = OpenSceneWindow(nullptr, kWideWindow, &close, 1, &kDialogOutroText, "Text");
    EXPECT_FALSE(ids.IsOpen());
    EXPECT_EQ(ids.button, 0);
    CloseSceneWindow(nullptr, ids);  // nothing to remove, and no harm
}
