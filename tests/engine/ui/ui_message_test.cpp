#include "engine/ui/ui_message.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"
#include "tests/harness/drawn_sprites.h"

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

    // The message's lines as the renderer would draw them.
    std::vector<DrawnText> DrawnLines(UICanvas* canvas, const UIMessage* message)
    {
        FontLayer* font = canvas->GetFontLayer();
        const std::vector<DrawnSprite> drawn = DrawnSprites(harness->GetRenderer(), font);
        std::vector<DrawnText> lines;
        for (int32_t line = 0; line < message->GetLineCount(); ++line) {
            const FontText* text = font->FindText(message->GetLineTextId(line));
            lines.push_back(text ? ReadDrawnText(drawn, *font, *text) : DrawnText{});
        }
        return lines;
    }

    static std::string Joined(const std::vector<DrawnText>& lines)
    {
        std::string joined;
        for (const DrawnText& line : lines) {
            joined += (joined.empty() ? "" : " ") + line.glyphs;
        }
        return joined;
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

// A canvas shown with no display beneath it (the menu) lays its messages' backgrounds on its
// own message layer, between its pictures and its text, whether or not a display stands
// elsewhere: laid as tall as the lines, faded with them and removed there, the display's layer
// left alone.
TEST_F(UIMessageTest, ACanvasOfItsOwnLaysItsMessagesBackgroundsOnItsOwnLayer)
{
    for (const bool display : {false, true}) {
        SCOPED_TRACE(display ? "a display stands" : "no display");
        UICanvas* hud = display ? MakeCanvas() : nullptr;
        UICanvas* menu = MakeCanvas("MAINMENU", "MainMenuCanvas", ui_test::kLevelUI, 300);
        menu->SetOwnMessageBackgrounds(true);
        Layer* own = menu->GetMessageLayer();
        ASSERT_NE(own, nullptr);
        const int id = menu->AddMessage(
            "Ann could not be deleted (Input/output error), and the saved list of players lacks "
            "Ann until the next save (Read-only file system)");
        const auto* banner = static_cast<UIMessage*>(menu->FindElement(id));
        ASSERT_NE(banner, nullptr);
        ASSERT_EQ(banner->GetLineCount(), 2);
        EXPECT_EQ(banner->GetBackgroundLayer(), own);
        menu->Update(1.0f);

        DrawnSprite background;
        ASSERT_TRUE(FindDrawnSprite(harness->GetRenderer(), own, banner->GetBackgroundSpriteId(),
                                    &background));
        EXPECT_FLOAT_EQ(background.x0, 0.0f);
        EXPECT_FLOAT_EQ(background.y0, 0.0f);
        EXPECT_FLOAT_EQ(background.x1, 1024.0f);
        EXPECT_FLOAT_EQ(background.y1, 70.0f);
        EXPECT_EQ(background.alpha, static_cast<int32_t>(0.9f * 255.0f));
        EXPECT_EQ(background.depth, 301);
        for (const DrawnText& line : DrawnLines(menu, banner)) {
            ASSERT_FALSE(line.sprites.empty());
            EXPECT_EQ(line.sprites.front().alpha, background.alpha);
            EXPECT_GT(line.sprites.front().depth, background.depth);
            EXPECT_LE(line.sprites.front().y1, background.y1);
        }
        if (hud) {
            EXPECT_EQ(MessageLayer()->GetUsedSlots(), 0);
        }

        menu->RemoveElement(id);
        menu->Update(1.0f);
        EXPECT_EQ(own->GetSpriteVertices(background.id), nullptr);
        canvases.clear();
    }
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

// A banner too wide for the screen is wrapped at its spaces, each line centred and drawn whole
// on the screen over a background as tall as its lines, every word kept; a word wider than the
// screen is cut where it would run off, "..." at its end, on a line of its own.
TEST_F(UIMessageTest, ABannerWiderThanTheScreenIsWrappedOntoIt)
{
    const std::string word(150, 'x');
    struct Case {
        const char* what;
        std::string text;
        // What the player reads, the lines joined by blanks.
        std::string read;
        int32_t lines;
    };
    const Case cases[] = {
        {"a refused delete's two reasons",
         "Ann could not be deleted (Input/output error), and the saved list of players lacks "
         "Ann until the next save (Read-only file system)",
         "Ann could not be deleted (Input-output error), and the saved list of players lacks "
         "Ann until the next save (Read-only file system)",
         2},
        {"a word too wide after others", "Cannot write " + word + " here",
         "Cannot write " + word.substr(0, 20), 3},
        {"a word too wide first", word + " cannot be written", word.substr(0, 20), 2},
        {"a short banner", "Saved", "Saved", 1},
    };
    UICanvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* banner =
            static_cast<UIMessage*>(canvas->FindElement(canvas->AddMessage(c.text.c_str())));
        ASSERT_NE(banner, nullptr);
        const std::vector<DrawnText> lines = DrawnLines(canvas, banner);
        ASSERT_EQ(static_cast<int32_t>(lines.size()), c.lines);
        const std::string read = Joined(lines);
        if (c.text.find(word) == std::string::npos) {
            EXPECT_EQ(read, c.read);
        } else {
            // The cut word shows as much as fits, then "...".
            EXPECT_EQ(read.rfind(c.read, 0), 0u) << read;
            EXPECT_NE(read.find("x... "), std::string::npos) << read;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].glyphs);
            ASSERT_FALSE(lines[i].sprites.empty());
            const DrawnSprite& first = lines[i].sprites.front();
            const float left = first.x0;
            const float right = 1024.0f - lines[i].sprites.back().x1;
            EXPECT_GE(left, 0.0f);
            EXPECT_GE(right, 0.0f);
            // Centred, give or take the pen's spread over the line.
            EXPECT_NEAR(left, right, 32.0f);
            EXPECT_FLOAT_EQ(first.y0, 5.0f + 30.0f * static_cast<float>(i));
        }
        EXPECT_FLOAT_EQ(banner->GetX(), lines[0].sprites.front().x0);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Background(banner, &x0, &y0, &x1, &y1);
        EXPECT_FLOAT_EQ(y1, 40.0f + 30.0f * static_cast<float>(c.lines - 1));
        canvas->RemoveAll();
        canvas->Update(1.0f);
    }
}

// The sheets have no glyph for many a character a system's reason or a player's name holds;
// each, a UTF-8 character as one, shows as a stand-in the sheets draw, in a banner and in a
// box alike, rather than being dropped.
TEST_F(UIMessageTest, ACharacterTheFontLacksShowsAsAStandIn)
{
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"Input/output error", "Input-output error"},
        {"C:\\Saves|Ann~1", "C:-Saves-Ann-1"},
        {"one; two", "one, two"},
        {"[a] {b} <c>", "(a) (b) (c)"},
        {"`Ann`", "'Ann'"},
        {"Zo\xC3\xAB and \xE2\x82\xAC" "5", "Zo? and ?5"},
        {"a stray \xFF byte", "a stray ? byte"},
        {"tab\there", "tab here"},
        {"50% #1 @ $2 ^", "50? ?1 ? ?2 ?"},
    };
    UICanvas* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        for (const int id : {canvas->AddTimedMessage(c.text, 1.0f), canvas->AddMessageAt(c.text, 300, 400)}) {
            const auto* message = static_cast<UIMessage*>(canvas->FindElement(id));
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(Joined(DrawnLines(canvas, message)), c.read);
        }
        canvas->RemoveAll();
        canvas->Update(1.0f);
    }
}

// A banner that stays, held back while another message takes its place, is drawn unseen for
// as long as it is held, however far it had risen and however many ticks pass, its
// background and its lines alike; let go, it rises again from nothing.
TEST_F(UIMessageTest, AStandingBannerHeldBackStaysUnseenUntilLetGo)
{
    UICanvas* canvas = MakeCanvas();
    const int id = canvas->AddMessage("The pond lies still under the willows");
    const auto* banner = static_cast<UIMessage*>(canvas->FindElement(id));
    ASSERT_NE(banner, nullptr);
    const int32_t background = banner->GetBackgroundSpriteId();
    auto drawnAlphas = [&](std::vector<int32_t>* lines) {
        DrawnSprite drawn;
        EXPECT_TRUE(FindDrawnSprite(harness->GetRenderer(), MessageLayer(), background, &drawn));
        lines->clear();
        for (const DrawnText& line : DrawnLines(canvas, banner)) {
            for (const DrawnSprite& letter : line.sprites) {
                lines->push_back(letter.alpha);
            }
        }
        return drawn.alpha;
    };
    std::vector<int32_t> letters;

    canvas->Update(1.0f);
    ASSERT_EQ(drawnAlphas(&letters), static_cast<int32_t>(0.9f * 255.0f));
    canvas->HoldStandingBanners(true);
    for (int tick = 1; tick <= 100; ++tick) {
        canvas->Update(1.0f);
        ASSERT_EQ(drawnAlphas(&letters), 0) << "tick " << tick;
        ASSERT_FALSE(letters.empty());
        for (int32_t alpha : letters) {
            ASSERT_EQ(alpha, 0) << "tick " << tick;
        }
    }
    EXPECT_TRUE(canvas->HasElement(id));

    canvas->HoldStandingBanners(false);
    canvas->Update(1.0f);
    EXPECT_EQ(drawnAlphas(&letters), static_cast<int32_t>(0.9f * 255.0f));
    canvas->Update(1.0f);
    EXPECT_EQ(drawnAlphas(&letters), 255);
    EXPECT_EQ(letters.front(), 255);
}
