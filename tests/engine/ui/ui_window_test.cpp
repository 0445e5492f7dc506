/*
 * Drives windows through a canvas: the style keyword decides the panel picture, adding a window
 * starts the opening sound, and canvas updates fade it in. Results are read from the sprite layer
 * through the window's sprite id, so the tests cover what is drawn as well as the window's own
 * state.
 */
#include "engine/ui/ui_window.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

class UIWindowTest : public ui_test::UIFixture {};

}  // namespace

TEST_F(UIWindowTest, StylesPickTheirPanelAndOpeningSounds)
{
    UICanvas* canvas = MakeCanvas();
    Layer* layer = canvas->GetSpriteLayer();
    struct Row {
        const char* style;
        int code;
    };
    int opened = 0;
    for (Row row : {Row{"SMALL", 26}, Row{"MEDIUM", 27}, Row{"LARGE", 28}}) {
        SCOPED_TRACE(row.style);
        const int id = canvas->AddWindow(300, 234, 425, 300, 0, row.style);
        ++opened;
        // The count runs on over the rows, and it is read before the step because the sound starts
        // inside AddWindow.
        EXPECT_EQ(Starts(ui_test::kWindowOpenFrames), opened);
        harness->Step();
        auto* window = static_cast<UIWindow*>(canvas->FindElement(id));
        const SpriteVertex* v = layer->GetSpriteVertices(window->GetSpriteId());
        ASSERT_NE(v, nullptr);
        float l = 0, t = 0, r = 0, b = 0;
        UICanvas::GetStyleUV(row.code, &l, &t, &r, &b);
        EXPECT_EQ(v[0].u, l);
        EXPECT_EQ(v[0].v, t);
        EXPECT_EQ(v[4].u, r);
        EXPECT_EQ(v[4].v, b);
        // Vertices 0 and 4 are the top left and bottom right corners, each shifted by half a
        // pixel; the bottom edge is 234 + 300 = 534.
        EXPECT_FLOAT_EQ(v[0].x - 0.5f, 300.0f);
        EXPECT_FLOAT_EQ(v[4].y - 0.5f, 534.0f);
    }
    // Keywords are matched exactly; an unknown one gets an empty picture.
    EXPECT_EQ(UIWindow::StyleCode("medium"), 0);
    EXPECT_EQ(UIWindow::StyleCode("ROUND"), 0);
}

TEST_F(UIWindowTest, FadesInAndTakesItsPictureAlong)
{
    UICanvas* canvas = MakeCanvas();
    Layer* layer = canvas->GetSpriteLayer();
    const int id = canvas->AddWindow(300, 234, 425, 300, 0, "MEDIUM");
    auto* window = static_cast<UIWindow*>(canvas->FindElement(id));
    const int32_t sprite = window->GetSpriteId();
    canvas->Update(1.0f);
    EXPECT_EQ(AlphaByte(layer, sprite), static_cast<uint32_t>(0.04f * 255.0f));
    // Each update adds 0.04: 10 of 255 after the first, about 0.96 after 24, and exactly 1 with
    // the 25th.
    for (int i = 0; i < 23; ++i) {
        canvas->Update(1.0f);
    }
    EXPECT_LT(window->GetAlpha(), 1.0f);
    canvas->Update(1.0f);
    EXPECT_EQ(window->GetAlpha(), 1.0f);
    // A window consumes no input: a click passes to what lies beneath.
    EXPECT_EQ(canvas->OnLeftButton(harness->GetMouse(), 1), 0);
    canvas->RemoveElement(id);
    canvas->Update(1.0f);
    EXPECT_EQ(layer->GetSpriteVertices(sprite), nullptr);
}
