#include "engine/ui/ui_message.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

class UIMessageTest : public ui_test::UIFixture {
protected:
    Layer* MessageLayer() { return harness->FindLayer("GAMEHUD", "UIMessageLayer"); }

    // The background's corners without the half-pixel offset.
    void Background(const UIMessage* message, float* x0, float* y0, float* x1, float* y1)
    {
        const SpriteVertex* v = MessageLayer()->GetSpriteVertices(message->GetBackgroundSpriteId());
        ASSERT_NE(v, nullptr);
        *x0 = v[0].x - 0.5f;
        *y0 = v[0].y - 0.5f;
        *x1 = v[4].x - 0.5f;
        *y1 = v[4].y - 0.5f;
    }
};

}  // namespace

TEST_F(UIMessageTest, AMessageAtAPointRisesHoldsAndFadesOut)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    const int id = canvas->AddMessageAt("A locked door", 300, 400);
    auto* message = static_cast<UIMessage*>(canvas->FindElement(id));
    EXPECT_FLOAT_EQ(message->GetLevel(), -0.3f);
    const int32_t background = message->GetBackgroundSpriteId();
    const int32_t line = message->GetLineTextId(0);
    ASSERT_GE(background, 0);

    canvas->Update(1.0f);
    EXPECT_EQ(AlphaByte(MessageLayer(), background), static_cast<uint32_t>(0.9f * 255.0f));
    canvas->Update(1.0f);
    EXPECT_EQ(AlphaByte(MessageLayer(), background), 255u);
    EXPECT_EQ(AlphaByte(font, font->FindText(line)->spriteIds[0]), 255u);
    for (int tick = 3; tick <= 5; ++tick) {
        canvas->Update(1.0f);
    }
    EXPECT_FLOAT_EQ(message->GetLevel(), 5.0f);
    EXPECT_TRUE(message->IsRising());
    canvas->Update(1.0f);
    EXPECT_FALSE(message->IsRising());
    EXPECT_FLOAT_EQ(message->GetLevel(), 5.0f);

    int down = 0;
    while (message->GetLevel() > 1.0f && down < 1000) {
        canvas->Update(1.0f);
        ++down;
    }
    EXPECT_NEAR(down, 160, 1);
    EXPECT_LT(AlphaByte(MessageLayer(), background), 255u);
    EXPECT_GT(AlphaByte(MessageLayer(), background), 250u);
    // Below 0.05 the message is gone at once: the last level it shows lies within one
    // 0.025 step above that floor.
    int out = 0;
    float lastShown = 1.0f;
    while (!message->IsMarkedForRemoval() && out < 1000) {
        canvas->Update(1.0f);
        ++out;
        if (!message->IsMarkedForRemoval()) {
            lastShown = message->GetLevel();
        }
    }
    EXPECT_GE(lastShown, 0.05f - 1e-5f);
    EXPECT_LT(lastShown, 0.075f);
    EXPECT_NEAR(out, 39, 1);
    // Flagged in the tick its level reached 0, its lines gone at once, the rest next update.
    EXPECT_EQ(message->GetLevel(), 0.0f);
    EXPECT_EQ(font->FindText(line), nullptr);
    EXPECT_TRUE(canvas->HasElement(id));
    EXPECT_EQ(AlphaByte(MessageLayer(), background), 0u);
    canvas->Update(1.0f);
    EXPECT_FALSE(canvas->HasElement(id));
    EXPECT_EQ(MessageLayer()->GetSpriteVertices(background), nullptr);
}

TEST_F(UIMessageTest, BannersRiseToTheirTargets)
{
    UICanvas* canvas = MakeCanvas();
    const int timed = canvas->AddTimedMessage("Timed", 1.2f);
    const int banner = canvas->AddMessage("Stays");
    auto* timedMessage = static_cast<UIMessage*>(canvas->FindElement(timed));
    auto* bannerMessage = static_cast<UIMessage*>(canvas->FindElement(banner));
    EXPECT_NEAR(timedMessage->GetTarget(), 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bannerMessage->GetTarget(), 3.0f);
    EXPECT_TRUE(bannerMessage->IsPersistent());
    EXPECT_FALSE(timedMessage->IsPersistent());

    while (timedMessage->IsRising()) {
        canvas->Update(1.0f);
    }
    int down = 0;
    while (timedMessage->GetLevel() > 1.0f && down < 1000) {
        canvas->Update(1.0f);
        ++down;
    }
    EXPECT_NEAR(down, 200, 1);
    // The persistent banner holds full alpha long after.
    for (int i = 0; i < 1000; ++i) {
        canvas->Update(1.0f);
    }
    EXPECT_FALSE(canvas->HasElement(timed));
    EXPECT_TRUE(canvas->HasElement(banner));
    EXPECT_EQ(bannerMessage->GetLevel(), 1.0f);
    EXPECT_EQ(AlphaByte(MessageLayer(), bannerMessage->GetBackgroundSpriteId()), 255u);
}

TEST_F(UIMessageTest, PlacesAndBackgrounds)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    auto* banner = static_cast<UIMessage*>(canvas->FindElement(canvas->AddMessage("Saved")));
    EXPECT_FLOAT_EQ(banner->GetX(), (1024 - font->GetTextWidth("Saved")) * 0.5f);
    EXPECT_FLOAT_EQ(banner->GetY(), 5.0f);
    EXPECT_EQ(banner->GetWrapWidth(), 9025);
    Background(banner, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, 0.0f);
    EXPECT_FLOAT_EQ(y0, 0.0f);
    EXPECT_FLOAT_EQ(x1, 1024.0f);
    EXPECT_FLOAT_EQ(y1, 40.0f);
    const SpriteVertex* v = MessageLayer()->GetSpriteVertices(banner->GetBackgroundSpriteId());
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[4].v, 1.0f);

    const char* twoLines = "A rusty key lies hidden under the old mat by the door";
    ASSERT_GT(font->GetTextWidth(twoLines), 256);
    ASSERT_LT(font->GetTextWidth(twoLines), 480);
    auto* box = static_cast<UIMessage*>(canvas->FindElement(canvas->AddMessageAt(twoLines, 300, 400)));
    EXPECT_FLOAT_EQ(box->GetY(), 355.0f);
    EXPECT_EQ(box->GetWrapWidth(), 256);
    ASSERT_EQ(box->GetLineCount(), 2);
    EXPECT_FLOAT_EQ(font->GetTextY(box->GetLineTextId(1)), 385.0f);
    Background(box, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, 290.0f);
    EXPECT_FLOAT_EQ(y0, 350.0f);
    EXPECT_FLOAT_EQ(x1, 300.0f + 256.0f + 10.0f);
    EXPECT_FLOAT_EQ(y1, 355.0f + 56.0f + 10.0f);

    // A point 45 pixels below the banner's line gets the banner's background.
    auto* high = static_cast<UIMessage*>(canvas->FindElement(canvas->AddMessageAt("Up", 600, 50)));
    Background(high, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, 0.0f);
    EXPECT_FLOAT_EQ(x1, 1024.0f);
    EXPECT_FLOAT_EQ(y1, 40.0f);
    EXPECT_FLOAT_EQ(font->GetTextX(high->GetLineTextId(0)), 600.0f);
}

TEST_F(UIMessageTest, BackgroundsLieOnTheHeadsUpDisplaysLayerOnly)
{
    UICanvas* menu = MakeCanvas("MAINMENU", "MainMenuCanvas", ui_test::kLevelUI, 300);
    auto* alone = static_cast<UIMessage*>(menu->FindElement(menu->AddMessageAt("No HUD", 100, 300)));
    EXPECT_EQ(alone->GetBackgroundSpriteId(), -1);
    EXPECT_EQ(alone->GetLineCount(), 1);

    MakeCanvas();
    const int id = menu->AddMessageAt("With HUD", 100, 300);
    auto* message = static_cast<UIMessage*>(menu->FindElement(id));
    ASSERT_GE(message->GetBackgroundSpriteId(), 0);
    EXPECT_NE(MessageLayer()->GetSpriteVertices(message->GetBackgroundSpriteId()), nullptr);
    Layer* own = menu->GetMessageLayer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetUsedSlots(), 0);
    // The text is on the menu's own font layer.
    EXPECT_NE(menu->GetFontLayer()->FindText(message->GetLineTextId(0)), nullptr);
    const int32_t background = message->GetBackgroundSpriteId();
    menu->RemoveElement(id);
    menu->Update(1.0f);
    EXPECT_EQ(MessageLayer()->GetSpriteVertices(background), nullptr);
}

TEST_F(UIMessageTest, ALongTooltipKeepsFiveLines)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    // A hotspot label fills its 255 characters.
    std::string label;
    while (label.size() + 6 <= 255) {
        label += "words ";
    }
    const int id = canvas->AddMessageAt(label.c_str(), 300, 400);
    auto* message = static_cast<UIMessage*>(canvas->FindElement(id));
    EXPECT_EQ(message->GetLineCount(), UIMessage::kMaxLines);
    EXPECT_EQ(font->GetTextCount(), UIMessage::kMaxLines);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Background(message, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(y1, 355.0f + 28.0f * 5 + 10.0f);
    canvas->RemoveElement(id);
    canvas->Update(1.0f);
    EXPECT_EQ(font->GetTextCount(), 0);
}
