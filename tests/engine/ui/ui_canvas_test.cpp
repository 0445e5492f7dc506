/*
 * Runs UICanvas against the engine on its headless backends and checks what an owner can observe:
 * layers, element ids, capacity, input results, alpha and visibility. UIFixture starts the engine,
 * writes the pictures and keeps canvases built by MakeCanvas in a vector, so clearing that vector
 * destroys them while the renderer lives on. Removal takes two steps throughout: a remove call
 * only flags an element, which stays countable and findable until the next Update purges it. The
 * style table test stands apart, calling a static function with no engine running.
 */
#include "engine/ui/ui_canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_test::UIFixture;

class UICanvasTest : public UIFixture {};

// Stands in as the button action, since these tests judge a press by return values and strip
// states rather than by what the action does.
void NoAction() {}

}  // namespace

TEST_F(UICanvasTest, MakesThreeLayersInTheGroupAndRemovesThemWhenDestroyed)
{
    UICanvas* canvas = MakeCanvas();
    Renderer* r = harness->GetRenderer();
    struct Row {
        const char* name;
        int32_t depth;
    };
    // The depths follow from MakeCanvas's default of 2000: pictures at the base, messages one
    // above, text two above, so text is drawn over both.
    for (Row row : {Row{"CanvasLayer_GAMEHUD_CANVAS", 2000}, Row{"UIMessageLayer", 2001},
                    Row{"CanvasFontLayer_GAMEHUD_CANVAS", 2002}}) {
        Layer* layer = r->FindLayer("GAMEHUD", row.name);
        // Has to be an ASSERT, because the next line dereferences the layer.
        ASSERT_NE(layer, nullptr) << row.name;
        EXPECT_EQ(layer->GetDepth(), row.depth) << row.name;
    }
    EXPECT_EQ(canvas->GetSpriteLayer(), r->FindLayer("GAMEHUD", "CanvasLayer_GAMEHUD_CANVAS"));
    EXPECT_EQ(canvas->GetFontLayer(), r->FindFontLayer("GAMEHUD", "CanvasFontLayer_GAMEHUD_CANVAS"));
    EXPECT_EQ(canvas->GetFontLayer()->GetCellHeight(), 30);

    // Puts content on the layers first, so the removal below is tried on layers in use.
    canvas->AddButton(10, 10, 100, 60, "Go", "MEDIUM", NoAction, 0);
    canvas->AddMessageAt("Here", 300, 300);
    // Destroys the canvas, leaving the pointer dangling; from here on the layers may only be
    // looked up by name through the renderer.
    canvases.clear();
    for (const char* name :
         {"CanvasLayer_GAMEHUD_CANVAS", "UIMessageLayer", "CanvasFontLayer_GAMEHUD_CANVAS"}) {
        EXPECT_EQ(r->FindLayer("GAMEHUD", name), nullptr) << name;
    }
}

TEST_F(UICanvasTest, ATwinCanvasNeverUsesTheLayersItsTwinRemoved)
{
    // Both canvases share the three keys; the first one destroyed takes the layers along.
    UICanvas* first = MakeCanvas("PUZZLE", "LevelCollectCanvas", ui_test::kLevelUI, 1500);
    // Held outside the fixture's vector, so clearing that vector destroys the first canvas and
    // leaves this one alive.
    auto twin = std::make_unique<UICanvas>("PUZZLE", "LevelCollectCanvas", ui_test::kLevelUI,
                                           ui_test::kClueFont, 1600, 300, 150);
    EXPECT_EQ(twin->GetSpriteLayer(), first->GetSpriteLayer());
    // The first canvas asked for 1500; the shared layer now has 1600, the depth of the canvas
    // built last.
    EXPECT_EQ(first->GetSpriteLayer()->GetDepth(), 1600);
    const int kept = twin->AddButton(10, 10, 100, 60, "Kept", "SMALL", NoAction, 0);
    canvases.clear();

    EXPECT_EQ(twin->GetSpriteLayer(), nullptr);
    EXPECT_EQ(twin->GetFontLayer(), nullptr);
    // The twin goes on without pictures: its elements still take input and update.
    EXPECT_GE(twin->AddButton(200, 10, 100, 60, "New", "SMALL", NoAction, 0), 1);
    EXPECT_GE(twin->AddText(10, 100, 200, 30, "Still here"), 1);
    twin->Update(1.0f);
    // This button was made while the layers existed, so its removal has to work after its pictures
    // went with them.
    twin->RemoveElement(kept);
    twin->Update(1.0f);
    EXPECT_FALSE(twin->HasElement(kept));
    // The twin's destructor runs here with its layers already gone, and before TearDown resets the
    // harness.
    twin.reset();
}

TEST_F(UICanvasTest, IdsCountFromOneAndAreNeverReused)
{
    UICanvas* canvas = MakeCanvas();
    EXPECT_EQ(canvas->AddButton(0, 0, 10, 10, "", "SMALL", NoAction, 7), 1);
    EXPECT_EQ(canvas->AddWindow(0, 0, 10, 10, 0, "SMALL"), 2);
    EXPECT_EQ(canvas->AddText(0, 0, 100, 30, "Text"), 3);
    EXPECT_EQ(canvas->AddMessage("Banner"), 4);
    EXPECT_EQ(canvas->AddTimedMessage("Timed", 1.2f), 5);
    EXPECT_EQ(canvas->AddMessageAt("Point", 100, 100), 6);
    // Empty texts and messages are refused without using up an id; an empty label is fine.
    EXPECT_EQ(canvas->AddText(0, 0, 100, 30, ""), -1);
    EXPECT_EQ(canvas->AddMessage(""), -1);
    EXPECT_EQ(canvas->AddTimedMessage("", 1.2f), -1);
    EXPECT_EQ(canvas->AddMessageAt("", 1, 1), -1);
    // An empty label makes no text, which shows as text id 0.
    EXPECT_EQ(static_cast<UIButton*>(canvas->FindElement(1))->GetLabelTextId(), 0);
    for (int id = 1; id <= 6; ++id) {
        // Types run 31 button, 32 window, 33 text; ids 4 to 6 come from three different message
        // calls yet share type 34.
        const int expected = id == 1 ? 31 : id == 2 ? 32 : id == 3 ? 33 : 34;
        EXPECT_EQ(static_cast<int>(canvas->FindElement(id)->GetType()), expected) << id;
    }

    // Only flags element 3, hence the unchanged count of 6 below; -1 and 99 match no element and
    // change nothing.
    canvas->RemoveElement(3);
    canvas->RemoveElement(-1);
    canvas->RemoveElement(99);
    EXPECT_TRUE(canvas->HasElement(3));
    EXPECT_EQ(canvas->GetElementCount(), 6);
    canvas->Update(1.0f);
    EXPECT_FALSE(canvas->HasElement(3));
    EXPECT_FALSE(canvas->HasElement(-1));
    ASSERT_EQ(canvas->GetElementCount(), 5);
    // The freed id 3 is not handed out again. The array now holds 1, 2, 4, 5, 6, 7, so index 2
    // gives id 4 and index 5 gives id 7.
    ASSERT_EQ(canvas->AddText(0, 0, 100, 30, "Again"), 7);
    // Order is kept when the array closes up.
    EXPECT_EQ(canvas->GetElementAt(2)->GetId(), 4);
    EXPECT_EQ(canvas->GetElementAt(5)->GetId(), 7);

    // Ids belong to their canvas.
    UICanvas* other = MakeCanvas("MAINMENU", "MainMenuCanvas", ui_test::kLevelUI, 300);
    EXPECT_EQ(other->AddText(0, 0, 100, 30, "First"), 1);
}

TEST_F(UICanvasTest, AFullCanvasRefusesEveryAddUntilAPurge)
{
    UICanvas* canvas = MakeCanvas();
    for (int i = 1; i <= UICanvas::kMaxElements; ++i) {
        // Ids count from 1, so each equals the loop counter, and the loop ends with every slot
        // taken.
        ASSERT_EQ(canvas->AddWindow(0, 0, 1, 1, 0, "SMALL"), i);
    }
    EXPECT_EQ(canvas->AddButton(0, 0, 10, 10, "B", "SMALL", NoAction, 0), -1);
    EXPECT_EQ(canvas->AddWindow(0, 0, 10, 10, 0, "SMALL"), -1);
    EXPECT_EQ(canvas->AddText(0, 0, 100, 30, "T"), -1);
    EXPECT_EQ(canvas->AddMessage("M"), -1);
    EXPECT_EQ(canvas->AddTimedMessage("M", 1.2f), -1);
    EXPECT_EQ(canvas->AddMessageAt("M", 1, 1), -1);
    EXPECT_EQ(canvas->GetElementCount(), UICanvas::kMaxElements);

    // A flagged element still holds its slot, so the add right after is refused; the purge in
    // Update is what makes room.
    canvas->RemoveElement(500);
    EXPECT_EQ(canvas->AddWindow(0, 0, 1, 1, 0, "SMALL"), -1);
    canvas->Update(1.0f);
    // The refused adds used up no id, so the next one is kMaxElements + 1; 1000 therefore also
    // pins the limit at 999.
    EXPECT_EQ(canvas->AddWindow(0, 0, 1, 1, 0, "SMALL"), 1000);
    EXPECT_FALSE(canvas->HasElement(500));
}

TEST_F(UICanvasTest, ThePressGoesToTheLaterOfTwoOverlappingButtonsAndMovesToBoth)
{
    UICanvas* canvas = MakeCanvas();
    // The buttons span x 100 to 300, y 100 to 160 and x 150 to 350, y 110 to 170, so the point
    // (200, 130) lies in both.
    const int lower = canvas->AddButton(100, 100, 200, 60, "Lower", "MEDIUM", NoAction, 0);
    const int upper = canvas->AddButton(150, 110, 200, 60, "Upper", "MEDIUM", NoAction, 0);
    auto* lowerButton = static_cast<UIButton*>(canvas->FindElement(lower));
    auto* upperButton = static_cast<UIButton*>(canvas->FindElement(upper));
    Mouse* mouse = harness->GetMouse();
    // Must come before the handlers are called: they take the pointer's position from the mouse,
    // and nothing is routed here, so each event is passed by hand.
    PointAt(200, 130);

    // A move returns 0 even though it hovers both buttons, so it is never consumed; a press
    // returns 1 and stops at the upper button.
    EXPECT_EQ(canvas->OnMouseMove(mouse, 5, 5), 0);
    EXPECT_TRUE(lowerButton->IsHovered());
    EXPECT_TRUE(upperButton->IsHovered());
    EXPECT_EQ(canvas->OnLeftButton(mouse, 1), 1);
    EXPECT_EQ(upperButton->GetStripState(), UIButton::kStripClick);
    EXPECT_EQ(lowerButton->GetStripState(), UIButton::kStripHover);
    // Nothing consumes the other events, releases included.
    EXPECT_EQ(canvas->OnLeftButton(mouse, 0), 0);
    EXPECT_EQ(canvas->OnRightButton(mouse, 1), 0);
    EXPECT_EQ(canvas->OnMiddleButton(mouse, 1), 0);
    EXPECT_EQ(canvas->OnKey(0x1C, 1), 0);

    // A flagged button takes clicks until the next update; then the one beneath does.
    canvas->RemoveElement(upper);
    // The result 1 comes from the flagged upper button, as the lower one staying in its hover
    // strip shows.
    EXPECT_EQ(canvas->OnLeftButton(mouse, 1), 1);
    EXPECT_EQ(lowerButton->GetStripState(), UIButton::kStripHover);
    canvas->Update(1.0f);
    EXPECT_FALSE(canvas->HasElement(upper));
    EXPECT_EQ(canvas->OnLeftButton(mouse, 1), 1);
    EXPECT_EQ(lowerButton->GetStripState(), UIButton::kStripClick);
    // Outside every button the press falls through.
    PointAt(900, 700);
    EXPECT_EQ(canvas->OnLeftButton(mouse, 1), 0);
}

TEST_F(UICanvasTest, RemovalsByKindAndTextAlpha)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    const int button = canvas->AddButton(0, 0, 100, 60, "Go", "SMALL", NoAction, 0);
    const int text = canvas->AddText(0, 100, 300, 30, "Words");
    const int banner = canvas->AddMessage("Banner");
    const int point = canvas->AddMessageAt("Point", 500, 500);

    EXPECT_EQ(canvas->SetTextAlpha(text, 0.5f), 1);
    const int32_t line = static_cast<UIText*>(canvas->FindElement(text))->GetLineTextId(0);
    const FontText* words = font->FindText(line);
    ASSERT_NE(words, nullptr);
    // Half of 255 is 127.5, cut down to 127 when stored as a byte.
    EXPECT_EQ(AlphaByte(font, words->spriteIds[0]), 127u);
    // Returns 0 because the element is a button, not a text; 99 and -1 return 0 because no such
    // element exists.
    EXPECT_EQ(canvas->SetTextAlpha(button, 0.5f), 0);
    EXPECT_EQ(canvas->SetTextAlpha(99, 0.5f), 0);
    EXPECT_EQ(canvas->SetTextAlpha(-1, 0.5f), 0);

    canvas->RemoveMessages();
    canvas->Update(1.0f);
    EXPECT_FALSE(canvas->HasElement(banner));
    EXPECT_FALSE(canvas->HasElement(point));
    EXPECT_TRUE(canvas->HasElement(button));
    EXPECT_TRUE(canvas->HasElement(text));

    // The owner's own text goes at once with the elements' texts; the elements next update.
    const int32_t own = font->AddText(10, 700, "Owner");
    canvas->RemoveAllAndClearText();
    EXPECT_EQ(font->GetTextCount(), 0);
    EXPECT_EQ(font->FindText(own), nullptr);
    // The two left are the button and the text, flagged but not yet purged; both messages went in
    // the earlier update.
    EXPECT_EQ(canvas->GetElementCount(), 2);
    canvas->Update(1.0f);
    EXPECT_EQ(canvas->GetElementCount(), 0);

    canvas->AddText(0, 0, 100, 30, "More");
    canvas->AddWindow(0, 0, 100, 100, 0, "LARGE");
    canvas->RemoveAll();
    canvas->Update(1.0f);
    EXPECT_EQ(canvas->GetElementCount(), 0);
    // Used slots less removed ones gives the sprites still alive, so zero means the window left
    // none behind.
    EXPECT_EQ(canvas->GetSpriteLayer()->GetUsedSlots() - canvas->GetSpriteLayer()->GetRemovedSlots(), 0);
}

TEST_F(UICanvasTest, SetVisibleSwitchesAllThreeLayers)
{
    UICanvas* canvas = MakeCanvas();
    canvas->SetVisible(false);
    EXPECT_FALSE(canvas->GetSpriteLayer()->IsVisible());
    EXPECT_FALSE(canvas->GetFontLayer()->IsVisible());
    EXPECT_FALSE(canvas->GetMessageLayer()->IsVisible());
    canvas->SetVisible(true);
    EXPECT_TRUE(canvas->GetSpriteLayer()->IsVisible());
    EXPECT_TRUE(canvas->GetMessageLayer()->IsVisible());

    // Without its picture the sprite layer is absent and the switch leaves it out.
    UICanvas* bare = MakeCanvas("BARE", "BareCanvas", "./data/gfx/Missing.png", 100);
    EXPECT_EQ(bare->GetSpriteLayer(), nullptr);
    bare->SetVisible(false);
    EXPECT_FALSE(bare->GetFontLayer()->IsVisible());
}

// Plain TEST, without the fixture, since GetStyleUV is static and needs neither canvas nor
// renderer.
TEST(UICanvasStyle, TheStyleTable)
{
    struct Row {
        int code;
        float l, t, r, b;
    };
    // Codes 3 and 29 share one rectangle, so a rectangle does not identify its code.
    const Row rows[] = {
        {1, 0.0f, 0.0f, 0.073f, 0.078f},       {2, 0.073f, 0.0f, 0.268f, 0.078f},
        {3, 0.268f, 0.0f, 0.56f, 0.078f},      {4, 0.073f, 0.195f, 0.171f, 0.325f},
        {15, 0.0f, 0.078f, 0.073f, 0.156f},    {16, 0.073f, 0.078f, 0.268f, 0.156f},
        {17, 0.268f, 0.078f, 0.56f, 0.156f},   {18, 0.171f, 0.195f, 0.268f, 0.325f},
        {26, 0.75f, 0.391f, 1.0f, 0.651f},     {27, 0.561f, 0.0f, 0.976f, 0.391f},
        {28, 0.0f, 0.391f, 0.75f, 1.0f},       {29, 0.268f, 0.0f, 0.56f, 0.078f},
    };
    for (const Row& row : rows) {
        // No entry holds -1, so an output the function failed to write would show up as a
        // mismatch.
        float l = -1, t = -1, r = -1, b = -1;
        UICanvas::GetStyleUV(row.code, &l, &t, &r, &b);
        EXPECT_EQ(l, row.l) << row.code;
        EXPECT_EQ(t, row.t) << row.code;
        EXPECT_EQ(r, row.r) << row.code;
        EXPECT_EQ(b, row.b) << row.code;
    }
    // The arrow styles and every other code leave what the caller set.
    for (int code : {0, 5, 6, 19, 20, 30, -1}) {
        float l = 9, t = 8, r = 7, b = 6;
        UICanvas::GetStyleUV(code, &l, &t, &r, &b);
        // The preset values 9, 8, 7 and 6 add up to 30, so one sum checks that all four were left
        // alone.
        EXPECT_EQ(l + t + r + b, 30.0f) << code;
    }
}
