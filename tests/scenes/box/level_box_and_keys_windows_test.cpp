#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/keyboard.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_text.h"
#include "scenes/box/level_box_and_keys.h"
#include "tests/scenes/box/box_and_keys_fixture.h"

using box_test::BoxAndKeysFixture;
using box_test::BoxX;
using box_test::kBoxY;

namespace {

// The words of a canvas text, its lines joined.
std::string TextOf(UICanvas* canvas, int32_t id)
{
    auto* text = dynamic_cast<UIText*>(canvas->FindElement(id));
    FontLayer* font = canvas->GetFontLayer();
    std::string words;
    for (int32_t line = 0; text && font && line < text->GetLineCount(); ++line) {
        if (const FontText* t = font->FindText(text->GetLineTextId(line))) {
            words += t->text;
        }
    }
    return words;
}

}  // namespace

TEST(LevelBoxAndKeysHint, TheHintLineShowsTheFirstAndLastLetters)
{
    struct Case {
        const char* letters;
        const char* line;
    };
    for (const Case& c : {Case{"KING", "K  _  _   G           "}, Case{"GOLD", "G  _  _   D           "},
                          Case{"SEAL", "S  _  _   L           "}}) {
        const char letters[4] = {c.letters[0], c.letters[1], c.letters[2], c.letters[3]};
        char line[23] = {};
        LevelBoxAndKeys::FormatHintLine(letters, line);
        EXPECT_STREQ(line, c.line);
        EXPECT_EQ(std::string(line).size(), 22u);
    }
}

// The hint tells how to start while no box is open, and the open box's first and last letters
// in its close-up. Closing it gives the scene back: a window id left behind would keep every
// press away from the boxes and the keys for good.
TEST_F(BoxAndKeysFixture, TheHintWindowHelpsAndClosingItGivesTheSceneBack)
{
    LevelBoxAndKeys& boxes = MakeReady();
    UICanvas* canvas = boxes.GetCanvas();
    boxes.ShowHint();
    ASSERT_TRUE(boxes.GetDialog().IsOpen());
    EXPECT_FALSE(boxes.IsDialogShown());
    EXPECT_EQ(TextOf(canvas, boxes.GetDialog().text), LevelBoxAndKeys::kNoBoxHint);
    // The hint window blocks presses while it is open.
    Press(static_cast<int>(BoxX(2)) + 10, static_cast<int>(kBoxY) + 10);
    EXPECT_FALSE(boxes.IsBoxFlying());
    boxes.CloseHint();
    EXPECT_FALSE(boxes.GetDialog().IsOpen());
    EXPECT_EQ(boxes.GetDialog().button, 0);
    EXPECT_EQ(boxes.GetDialog().text, 0);

    ASSERT_GT(OpenCloseUp(2), 0);
    boxes.ShowHint();
    const std::string line = TextOf(canvas, boxes.GetDialog().text);
    EXPECT_EQ(line.substr(0, 11), "K  _  _   G");
    boxes.CloseHint();
    Tick(1);
    // The keys follow the pointer again and take presses.
    Drag('K', 384, 333);
    EXPECT_EQ(boxes.GetInsertedCount(), 1);
}

// Only one window at a time; the hint not over the pause menu or the intro, which set the
// dialog flag; the pause menu's Resume closes it.
TEST_F(BoxAndKeysFixture, OneWindowAtATime)
{
    LevelBoxAndKeys& boxes = Make(SixBoxes());
    ASSERT_TRUE(boxes.IsDialogShown());
    const int32_t intro = boxes.GetDialog().window;
    EXPECT_EQ(TextOf(boxes.GetCanvas(), boxes.GetDialog().text), "Open a box.");
    boxes.ShowHint();
    boxes.ShowPauseMenu();
    EXPECT_EQ(boxes.GetDialog().window, intro);
    // Presses wait for the intro's Close.
    Press(static_cast<int>(BoxX(0)) + 10, static_cast<int>(kBoxY) + 10);
    EXPECT_FALSE(boxes.IsBoxFlying());
    boxes.ClosePauseMenu();
    EXPECT_FALSE(boxes.IsDialogShown());

    boxes.ShowPauseMenu();
    ASSERT_TRUE(boxes.IsDialogShown());
    EXPECT_GT(boxes.GetDialog().button, 0);
    EXPECT_GT(boxes.GetDialog().secondButton, 0);
    boxes.ShowHint();
    EXPECT_EQ(boxes.GetDialog().text, 0);
    // The keys stand still while a window is open.
    boxes.ClosePauseMenu();
    ASSERT_GT(OpenCloseUp(0), 0);
    Press(40 + 75, 480);
    Point(500, 300);
    boxes.ShowPauseMenu();
    const float x = boxes.GetKey(0)->sprite.x;
    Tick(5);
    EXPECT_FLOAT_EQ(boxes.GetKey(0)->sprite.x, x);
    boxes.ClosePauseMenu();
    Tick(1);
    EXPECT_FLOAT_EQ(boxes.GetKey(0)->sprite.x, 500.0f - 178.0f + 1.0f);
}

// Right and middle presses move nothing, over a window's button or over the keys under it:
// no button starts its click, the window stays, a carried key stays carried. A left press on
// the same button does start its click.
TEST_F(BoxAndKeysFixture, RightAndMiddlePressesActOnNothing)
{
    enum class Window { Intro, Pause, Hint };
    struct Case {
        Window window;
        int buttonX;
        int buttonY;
    };
    for (const Case& c : {Case{Window::Intro, 400, 462}, Case{Window::Pause, 400, 272},
                          Case{Window::Hint, 400, 462}}) {
        SCOPED_TRACE(static_cast<int>(c.window));
        LevelBoxAndKeys& boxes = Make(SixBoxes());
        if (c.window != Window::Intro) {
            boxes.ClosePauseMenu();
            ASSERT_GT(OpenCloseUp(1), 0);
            Press(40 + 50 * 2 + 75, 480);
            c.window == Window::Pause ? boxes.ShowPauseMenu() : boxes.ShowHint();
        }
        const int32_t open = boxes.GetDialog().window;
        const int held = boxes.GetHeldSlot();
        ASSERT_GT(open, 0);
        UICanvas* canvas = boxes.GetCanvas();
        const auto clicking = [canvas] {
            int count = 0;
            for (int32_t i = 0; i < canvas->GetElementCount(); ++i) {
                auto* button = dynamic_cast<UIButton*>(canvas->GetElementAt(i));
                count += button && button->GetStripState() == UIButton::kStripClick ? 1 : 0;
            }
            return count;
        };
        for (const std::pair<int, int>& at :
             {std::pair<int, int>{c.buttonX, c.buttonY}, {40 + 50 * 4 + 75, 480}}) {
            Point(at.first, at.second);
            boxes.OnMouseMove(game()->GetMouse(), 0, 0);
            for (int pressed : {1, 0}) {
                boxes.OnRightButton(game()->GetMouse(), pressed);
                boxes.OnMiddleButton(game()->GetMouse(), pressed);
            }
            Tick(30);
            EXPECT_EQ(boxes.GetDialog().window, open);
            EXPECT_EQ(boxes.GetHeldSlot(), held);
            EXPECT_EQ(clicking(), 0);
        }
        Point(c.buttonX, c.buttonY);
        boxes.OnLeftButton(game()->GetMouse(), 1);
        EXPECT_EQ(clicking(), 1);
    }
}

// The key '1' ends the scene at any moment, without touching the player's lock boxes; other
// keys and releases do nothing.
TEST_F(BoxAndKeysFixture, TheKeyOneEndsTheSceneAtAnyMoment)
{
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(moment);
        LevelBoxAndKeys& boxes = moment == 0 ? Make(SixBoxes()) : MakeReady();
        if (moment == 2) {
            ASSERT_GT(OpenCloseUp(1), 0);
            Drag('G', 384, 333);
        }
        boxes.OnKey(3, 1);
        boxes.OnKey(2, 0);
        EXPECT_FALSE(boxes.completed);
        ASSERT_EQ(game()->GetKeyboard()->GetKeyChar(2), '1');
        boxes.OnKey(2, 1);
        EXPECT_TRUE(boxes.completed);
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(profile()->GetLockBoxFlags()[i], 1) << i;
        }
    }
}

// Without a current level the buttons do nothing.
TEST_F(BoxAndKeysFixture, ButtonsWithoutABoxGameCurrentDoNothing)
{
    LevelBoxAndKeys& boxes = MakeReady();
    for (UIButtonCallback action :
         {LevelBoxAndKeys::OnMenuButton, LevelBoxAndKeys::OnHintButton,
          LevelBoxAndKeys::OnSelectAnotherBoxButton, LevelBoxAndKeys::OnResumeGameButton,
          LevelBoxAndKeys::OnEndCloseButton, LevelBoxAndKeys::OnHintCloseButton}) {
        action();
    }
    EXPECT_FALSE(boxes.GetDialog().IsOpen());
    EXPECT_FALSE(boxes.completed);
}
