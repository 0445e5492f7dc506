/*
 * Drives buttons on a canvas with a simulated mouse and checks their pictures, labels, sounds,
 * strips and actions. Entering a button starts a hover effect in which two strips move outwards; a
 * press starts a click effect in which they close in. The action does not run on the press: it is
 * queued when the click strips meet and runs in the following frame. Tests therefore count updates
 * exactly, either through canvas updates alone or through whole frames, which also run queued
 * actions. Tests that use simulated pointer input route it to the canvas first, while others call
 * the button directly.
 */
#include "engine/ui/ui_button.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_test::UIFixture;

// Actions are plain functions without arguments, so they can only report through these counters.
// The counters outlive a test, and SetUp clears them.
int runsA = 0;
int runsB = 0;
void ActionA() { ++runsA; }
void ActionB() { ++runsB; }

class UIButtonTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        runsA = 0;
        runsB = 0;
    }

    // The picture rectangle of a sprite: its top-left and bottom-right texture corners.
    static void UV(Layer* layer, int32_t id, float* u0, float* v0, float* u1, float* v1)
    {
        // Vertices 0 and 4 are opposite corners of the quad. A failed assertion returns from this
        // helper only, so the caller carries on with the values it already had.
        const SpriteVertex* v = layer->GetSpriteVertices(id);
        ASSERT_NE(v, nullptr);
        *u0 = v[0].u;
        *v0 = v[0].v;
        *u1 = v[4].u;
        *v1 = v[4].v;
    }
};

}  // namespace

TEST_F(UIButtonTest, LabelsAreCentredOrSetForTheRoundStyle)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    ASSERT_EQ(font->GetTextWidth("Close"), 40);
    struct Row {
        int x, y, w, h;
        const char* label;
        const char* style;
        float labelX, labelY;
    };
    // Centring gives 100 + (200 - 40) / 2 = 180. For the narrow button (25 - 40) / 2 truncates to
    // -7 and gives 93, where rounding down would give 92. The round style places its label 30
    // right of and 38 below the button's corner.
    const Row rows[] = {
        {100, 200, 200, 60, "Close", "MEDIUM", 180, 217},
        // A label wider than its button starts left of it; the halving truncates.
        {100, 200, 25, 60, "Close", "SMALL", 93, 217},
        {10, 662, 100, 100, "MENU", "ROUND", 40, 700},
    };
    for (const Row& row : rows) {
        const int id = canvas->AddButton(row.x, row.y, row.w, row.h, row.label, row.style,
                                         ActionA, 0);
        auto* button = static_cast<UIButton*>(canvas->FindElement(id));
        EXPECT_FLOAT_EQ(font->GetTextX(button->GetLabelTextId()), row.labelX) << row.style;
        EXPECT_FLOAT_EQ(font->GetTextY(button->GetLabelTextId()), row.labelY) << row.style;
    }
}

TEST_F(UIButtonTest, PicturesOfTheStylesNormalAndHovered)
{
    UICanvas* canvas = MakeCanvas();
    Layer* layer = canvas->GetSpriteLayer();
    Mouse* mouse = harness->GetMouse();
    struct Row {
        const char* style;
        int normal, hovered;
    };
    // In each style the hovered picture has the number of the normal one plus 14.
    for (Row row : {Row{"SMALL", 1, 15}, Row{"MEDIUM", 2, 16}, Row{"LARGE", 3, 17},
                    Row{"ROUND", 4, 18}}) {
        SCOPED_TRACE(row.style);
        const int id = canvas->AddButton(100, 100, 200, 60, "", row.style, ActionA, 0);
        auto* button = static_cast<UIButton*>(canvas->FindElement(id));
        float l = 0, t = 0, r = 0, b = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        UICanvas::GetStyleUV(row.normal, &l, &t, &r, &b);
        UV(layer, button->GetSpriteId(), &u0, &v0, &u1, &v1);
        EXPECT_EQ(u0, l);
        EXPECT_EQ(v0, t);
        EXPECT_EQ(u1, r);
        EXPECT_EQ(v1, b);

        // No canvas is routed here, so the pointer is placed first and the button is then told of
        // the move by hand.
        PointAt(150, 130);
        button->OnMouseMove(mouse, 0, 0);
        UICanvas::GetStyleUV(row.hovered, &l, &t, &r, &b);
        UV(layer, button->GetSpriteId(), &u0, &v0, &u1, &v1);
        // One coordinate from each corner is enough to tell the two pictures apart.
        EXPECT_EQ(u0, l);
        EXPECT_EQ(v1, b);
        PointAt(900, 700);
        button->OnMouseMove(mouse, 0, 0);
        UICanvas::GetStyleUV(row.normal, &l, &t, &r, &b);
        UV(layer, button->GetSpriteId(), &u0, &v0, &u1, &v1);
        EXPECT_EQ(u0, l);
        EXPECT_EQ(v1, b);
        // The next style's button takes the same place, so this one is cleared away first.
        canvas->RemoveAll();
        canvas->Update(1.0f);
    }
}

TEST_F(UIButtonTest, AScriptedClickRunsTheActionOnceInTheFrameAfterItsEffect)
{
    UICanvas* canvas = MakeCanvas();
    Route(canvas);
    const int id = canvas->AddButton(100, 200, 200, 60, "Close", "MEDIUM", ActionA, 0);
    auto* button = static_cast<UIButton*>(canvas->FindElement(id));
    Layer* layer = canvas->GetSpriteLayer();

    MoveTo(150, 230);
    canvas->Update(1.0f);
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(Starts(ui_test::kHighlightFrames), 1);

    // The press, one frame after the move, starts the strips 66.67 pixels from the centre.
    harness->SetButtons(platform::kMouseLeft);
    // The press is delivered without a canvas update, so the strips can be checked at their
    // starting offset before they move.
    harness->Step();
    EXPECT_EQ(Starts(ui_test::kClickFrames), 1);
    EXPECT_EQ(button->GetStripState(), UIButton::kStripClick);
    EXPECT_FLOAT_EQ(button->GetStripOffset(), 200.0f / 3.0f);
    // The hover effect's strips are taken over.
    const int32_t left = button->GetLeftStripId();
    ASSERT_GE(left, 0);
    canvas->Update(1.0f);
    // c = 100 + (200 - 20) / 2 = 190.
    EXPECT_NEAR(Left(layer, left), 190.0f - (200.0f / 3.0f - 5.0f), 1e-3f);
    EXPECT_NEAR(Left(layer, button->GetRightStripId()), 190.0f + (200.0f / 3.0f - 5.0f), 1e-3f);
    harness->SetButtons(0);

    // They meet at the 14th update, which queues the action; the next frame runs it.
    for (int update = 2; update <= 13; ++update) {
        Frame(canvas);
        EXPECT_EQ(button->GetStripState(), UIButton::kStripClick) << update;
    }
    Frame(canvas);
    EXPECT_EQ(button->GetStripState(), UIButton::kStripNone);
    EXPECT_EQ(button->GetLeftStripId(), -1);
    // The button has already forgotten its strip, so the id saved earlier is needed to show that
    // the sprite itself is gone.
    EXPECT_EQ(layer->GetSpriteVertices(left), nullptr);
    EXPECT_EQ(runsA, 0);
    Frame(canvas);
    EXPECT_EQ(runsA, 1);
    // Further frames would expose an action that stays queued after it has run.
    for (int i = 0; i < 5; ++i) {
        Frame(canvas);
    }
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(Starts(ui_test::kClickFrames), 1);
    EXPECT_EQ(Starts(ui_test::kHighlightFrames), 1);
}

// Only one action can wait at a time. Both effects start together and end in the same 14th update,
// where the later button's action replaces the earlier one's before the next frame can run it.
TEST_F(UIButtonTest, TwoEffectsEndingInOneUpdateRunOnlyTheSecondAction)
{
    UICanvas* canvas = MakeCanvas();
    const int a = canvas->AddButton(100, 100, 200, 60, "A", "MEDIUM", ActionA, 0);
    const int b = canvas->AddButton(400, 100, 200, 60, "B", "MEDIUM", ActionB, 0);
    static_cast<UIButton*>(canvas->FindElement(a))->StartClickEffect();
    static_cast<UIButton*>(canvas->FindElement(b))->StartClickEffect();
    for (int i = 0; i < 14; ++i) {
        Frame(canvas);
    }
    Frame(canvas);
    EXPECT_EQ(runsA, 0);
    EXPECT_EQ(runsB, 1);
}

TEST_F(UIButtonTest, HoverStripsMoveOutSevenPixelsATickAndGoAtTheTenth)
{
    UICanvas* canvas = MakeCanvas();
    Route(canvas);
    Layer* layer = canvas->GetSpriteLayer();
    const int id = canvas->AddButton(100, 200, 200, 60, "Open", "MEDIUM", ActionA, 0);
    auto* button = static_cast<UIButton*>(canvas->FindElement(id));

    MoveTo(150, 230);
    EXPECT_EQ(button->GetStripState(), UIButton::kStripHover);
    const int32_t left = button->GetLeftStripId();
    const int32_t right = button->GetRightStripId();
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    // Both start at x + (w + 20) / 2 with the effect's own picture corner.
    EXPECT_FLOAT_EQ(Left(layer, left), 210.0f);
    EXPECT_FLOAT_EQ(Left(layer, right), 210.0f);
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[0].u, 0.975f);
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[0].v, 0.925f);
    // The first update moves the strips from their shared start at 210 to 183 and 197, since
    // positions are then counted from 190. By the ninth they stand at 127 and 253, and the tenth
    // removes them.
    for (int tick = 1; tick <= 9; ++tick) {
        canvas->Update(1.0f);
        EXPECT_FLOAT_EQ(Left(layer, left), 190.0f - 7.0f * tick) << tick;
        EXPECT_FLOAT_EQ(Left(layer, right), 190.0f + 7.0f * tick) << tick;
    }
    // Placed strips use the picture rectangle at (992, 708) of the sheet.
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[0].u, 0.96875f);
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[0].v, 0.921875f);
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[4].u, 1.0f);
    EXPECT_FLOAT_EQ(layer->GetSpriteVertices(left)[4].v, 1.0f);
    canvas->Update(1.0f);
    EXPECT_EQ(button->GetStripState(), UIButton::kStripNone);
    EXPECT_EQ(layer->GetSpriteVertices(left), nullptr);
    EXPECT_EQ(layer->GetSpriteVertices(right), nullptr);

    // The highlight sounds once per entry, however much the pointer moves inside.
    MoveTo(160, 231);
    MoveTo(170, 232);
    EXPECT_EQ(Starts(ui_test::kHighlightFrames), 1);
    // Leaving the button is what allows the highlight to sound again on the next entry.
    MoveTo(10, 10);
    EXPECT_FALSE(button->IsHovered());
    MoveTo(150, 230);
    EXPECT_EQ(Starts(ui_test::kHighlightFrames), 2);
    EXPECT_EQ(runsA, 0);
}

TEST_F(UIButtonTest, OnlyAPressStrictlyInsideIsConsumed)
{
    UICanvas* canvas = MakeCanvas();
    const int id = canvas->AddButton(100, 200, 200, 60, "Edge", "MEDIUM", ActionA, 0);
    auto* button = static_cast<UIButton*>(canvas->FindElement(id));
    Mouse* mouse = harness->GetMouse();
    struct Row {
        int px, py, pressed, consumed;
    };
    // The button covers x from 100 to 300 and y from 200 to 260, and a point on any of these edges
    // counts as outside. The first inside row has the button up, so a release is not consumed even
    // where a press would be.
    const Row rows[] = {
        {100, 230, 1, 0}, {300, 230, 1, 0}, {150, 200, 1, 0}, {150, 260, 1, 0},
        {101, 201, 0, 0}, {101, 201, 1, 1}, {299, 259, 1, 1},
    };
    for (const Row& row : rows) {
        PointAt(row.px, row.py);
        EXPECT_EQ(button->OnLeftButton(mouse, row.pressed), row.consumed)
            << row.px << "," << row.py << " pressed " << row.pressed;
    }
    // Only the two consumed presses may have started the click sound.
    EXPECT_EQ(Starts(ui_test::kClickFrames), 2);
}

TEST_F(UIButtonTest, ASecondPressRestartsTheEffectAndQueuesOnce)
{
    UICanvas* canvas = MakeCanvas();
    const int id = canvas->AddButton(100, 200, 200, 60, "Twice", "MEDIUM", ActionA, 0);
    auto* button = static_cast<UIButton*>(canvas->FindElement(id));
    button->StartClickEffect();
    for (int i = 0; i < 10; ++i) {
        Frame(canvas);
    }
    // Ten updates have brought the offset down to 16.67. The second press puts it back to 66.67,
    // so 14 full updates are needed again and the first press never gets to queue its action.
    button->StartClickEffect();
    EXPECT_FLOAT_EQ(button->GetStripOffset(), 200.0f / 3.0f);
    for (int i = 0; i < 13; ++i) {
        Frame(canvas);
    }
    EXPECT_EQ(button->GetStripState(), UIButton::kStripClick);
    Frame(canvas);
    Frame(canvas);
    EXPECT_EQ(runsA, 1);
}

// Entering the button normally starts the hover effect, which uses the same strips as the click.
// If it replaced a running click, the strips would never meet and the action would be lost, so
// every row has the pointer cross the edge after the press.
TEST_F(UIButtonTest, AClickRunsItsActionWhereverThePointerGoesMeanwhile)
{
    struct Point {
        int x, y;
    };
    struct Row {
        const char* name;
        // Hovered when pressed, or jumped onto in the frame before the press, which the
        // button then sees entering only after the press.
        bool hovered;
        std::vector<Point> after;
    };
    const Row kRows[] = {
        {"jumped on and off", false, {{10, 10}, {11, 10}}},
        {"jumped on, off, on and off", false, {{10, 10}, {150, 230}, {10, 10}, {11, 10}}},
        {"hovered, off and on again", true, {{10, 10}, {150, 230}, {151, 230}}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        runsA = 0;
        UICanvas* canvas = MakeCanvas();
        Route(canvas);
        const int id = canvas->AddButton(100, 200, 200, 60, "Jump", "MEDIUM", ActionA, 0);
        auto* button = static_cast<UIButton*>(canvas->FindElement(id));
        Layer* layer = canvas->GetSpriteLayer();
        MoveTo(10, 10);
        if (row.hovered) {
            MoveTo(150, 230);
        } else {
            // The pointer is already over the button, but the button has not noticed yet; the
            // press has to count all the same.
            PointAt(150, 230);
            EXPECT_FALSE(button->IsHovered());
        }
        harness->SetButtons(platform::kMouseLeft);
        harness->Step();
        harness->SetButtons(0);
        for (const Point& p : row.after) {
            PointAt(p.x, p.y);
        }
        // The strips close in from 66.67 pixels about c = 190 and meet at the 14th update.
        const int32_t left = button->GetLeftStripId();
        ASSERT_GE(left, 0);
        // Checking the position at every update catches a hover effect that takes over the strips,
        // even for a single step.
        for (int update = 1; update <= 13; ++update) {
            canvas->Update(1.0f);
            EXPECT_NEAR(Left(layer, left), 190.0f - (200.0f / 3.0f - 5.0f * update), 1e-3f)
                << update;
        }
        Frame(canvas);
        EXPECT_EQ(layer->GetSpriteVertices(left), nullptr);
        Frame(canvas);
        EXPECT_EQ(runsA, 1);
        // Twenty frames are longer than a whole click effect, so a second click started by the
        // pointer's return would show up as a second run.
        for (int i = 0; i < 20; ++i) {
            Frame(canvas);
        }
        EXPECT_EQ(runsA, 1);
        // The route is dropped before the canvases are destroyed, so it never refers to one that
        // is gone.
        routed = nullptr;
        canvases.clear();
    }
}

TEST_F(UIButtonTest, FadesInOverTwentyFiveUpdatesAndCleansUp)
{
    UICanvas* canvas = MakeCanvas();
    Layer* layer = canvas->GetSpriteLayer();
    FontLayer* font = canvas->GetFontLayer();
    const int id = canvas->AddButton(100, 200, 200, 60, "Fade", "LARGE", ActionA, 0);
    auto* button = static_cast<UIButton*>(canvas->FindElement(id));
    const int32_t sprite = button->GetSpriteId();
    const int32_t label = button->GetLabelTextId();
    // The alpha is still below 1 after 24 updates and must be exactly 1 after the 25th, not a sum
    // that merely comes close.
    for (int i = 0; i < 24; ++i) {
        canvas->Update(1.0f);
    }
    EXPECT_LT(button->GetAlpha(), 1.0f);
    EXPECT_LT(AlphaByte(layer, sprite), 255u);
    canvas->Update(1.0f);
    EXPECT_EQ(button->GetAlpha(), 1.0f);
    EXPECT_EQ(AlphaByte(layer, sprite), 255u);
    // The label does not fade.
    EXPECT_EQ(AlphaByte(font, font->FindText(label)->spriteIds[0]), 255u);

    // Removing the button in the middle of an effect shows that its strips go with it. The ids are
    // saved beforehand because the button must not be used after its removal.
    button->StartHoverEffect();
    const int32_t strip = button->GetLeftStripId();
    canvas->RemoveElement(id);
    canvas->Update(1.0f);
    EXPECT_EQ(layer->GetSpriteVertices(sprite), nullptr);
    EXPECT_EQ(layer->GetSpriteVertices(strip), nullptr);
    EXPECT_EQ(font->FindText(label), nullptr);
}

// There is no sprite layer to draw strips on, so the click effect has to keep its own count for
// the action to be reached.
TEST_F(UIButtonTest, WithoutTheUIPictureAButtonStillRunsItsAction)
{
    UICanvas* canvas = MakeCanvas("BARE", "BareCanvas", "./data/gfx/Missing.png", 100);
    ASSERT_EQ(canvas->GetSpriteLayer(), nullptr);
    Route(canvas);
    canvas->AddButton(100, 200, 200, 60, "Skip Story", "MEDIUM", ActionA, 0);
    MoveTo(150, 230);
    harness->SetButtons(platform::kMouseLeft);
    // Fourteen frames finish the effect and the fifteenth runs the action. The mouse button stays
    // down throughout; if holding it counted as new presses, the effect would keep restarting and
    // never end.
    for (int i = 0; i < 15; ++i) {
        Frame(canvas);
    }
    EXPECT_EQ(runsA, 1);
}
