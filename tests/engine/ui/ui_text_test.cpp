/*
 * Checks how a UIText breaks a string into lines and how those lines live in the canvas's
 * FontLayer. Each test adds a text with a wrap width to a fresh canvas, finds the element by the
 * returned id, and follows its per-line text ids into the font layer, which holds the drawn
 * string, its position and its sprites. The expected breaks rest on measured widths, so a change
 * of glyph widths moves them.
 */
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

class UITextTest : public ui_test::UIFixture {
protected:
    // The drawn lines of a text element, "" for an empty one, with their y positions.
    std::vector<std::string> Lines(UICanvas* canvas, int id, std::vector<float>* ys = nullptr)
    {
        auto* text = static_cast<UIText*>(canvas->FindElement(id));
        FontLayer* font = canvas->GetFontLayer();
        std::vector<std::string> lines;
        for (int32_t i = 0; i < text->GetLineCount(); ++i) {
            // A line without a font text still gets an entry, "" with y -1, so index n in both
            // lists stays line n of the element.
            const FontText* line = font->FindText(text->GetLineTextId(i));
            lines.push_back(line ? line->text : "");
            if (ys) {
                ys->push_back(line ? line->y : -1.0f);
            }
        }
        return lines;
    }
};

}  // namespace

TEST_F(UITextTest, WrapsWordByWordAtTheMeasuredWidth)
{
    UICanvas* canvas = MakeCanvas();
    struct Row {
        int wrap;
        const char* text;
        std::vector<std::string> lines;
    };
    // At 60 no two of these words share a line, at 150 several do, and at 1000 nothing breaks. The
    // space at a break belongs to neither line.
    const Row rows[] = {
        {60, "Close the door", {"Close", "the", "door"}},
        {150, "Important item found, adding to inventory!",
         {"Important item", "found, adding to", "inventory!"}},
        {1000, "One line only", {"One line only"}},
    };
    for (const Row& row : rows) {
        const int id = canvas->AddText(50, 100, row.wrap, 0, row.text);
        std::vector<float> ys;
        EXPECT_EQ(Lines(canvas, id, &ys), row.lines) << row.text;
        for (size_t n = 0; n < ys.size(); ++n) {
            // Lines lie 30 apart, counted from the text's own y: the third line of the first row
            // is at 100 + 2 * 30 = 160.
            EXPECT_FLOAT_EQ(ys[n], 100.0f + 30.0f * static_cast<float>(n)) << row.text;
        }
    }
}

TEST_F(UITextTest, AWideFirstWordLeavesTheFirstLineEmpty)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    const char* word = "Incomprehensible";
    ASSERT_GT(font->GetTextWidth(word), 100);
    const int id = canvas->AddText(50, 100, 100, 0, "Incomprehensible at first");
    auto* text = static_cast<UIText*>(canvas->FindElement(id));
    EXPECT_EQ(text->GetLineTextId(0), 0);
    std::vector<float> ys;
    const std::vector<std::string> lines = Lines(canvas, id, &ys);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], word);
    EXPECT_FLOAT_EQ(ys[1], 130.0f);
    EXPECT_EQ(lines.back(), "at first");
}

TEST_F(UITextTest, ASecondSpaceMayStartALineAndKeepsItsFellow)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    // "Closed" fits, "Closed " does not, "  go" does.
    const int wrap = font->GetTextWidth("Closed");
    ASSERT_GT(font->GetTextWidth("Closed "), wrap);
    ASSERT_LE(font->GetTextWidth("  go"), wrap);
    const int id = canvas->AddText(0, 0, wrap, 0, "Closed  go");
    // The break uses up one of the two spaces. The other opens the next line and is not trimmed.
    EXPECT_EQ(Lines(canvas, id), (std::vector<std::string>{"Closed", " go"}));
}

TEST_F(UITextTest, AlphaReachesEveryLineAndTheLinesGoWithTheText)
{
    UICanvas* canvas = MakeCanvas();
    FontLayer* font = canvas->GetFontLayer();
    const int id = canvas->AddText(50, 100, 60, 0, "Close the door");
    auto* text = static_cast<UIText*>(canvas->FindElement(id));
    EXPECT_EQ(text->GetAlpha(), 1.0f);
    EXPECT_EQ(text->SetAlpha(0.2f), 1);
    for (int32_t i = 0; i < text->GetLineCount(); ++i) {
        const FontText* line = font->FindText(text->GetLineTextId(i));
        // 0.2 * 255 gives 51. The first sprite stands for its line, and the unchecked pointer
        // relies on none of the three lines being empty at this width.
        EXPECT_EQ(AlphaByte(font, line->spriteIds[0]), static_cast<uint32_t>(0.2f * 255.0f));
    }
    EXPECT_EQ(text->Update(1.0f), 0);
    canvas->RemoveElement(id);
    canvas->Update(1.0f);
    EXPECT_EQ(font->GetTextCount(), 0);
}

TEST_F(UITextTest, AVeryLongTextStopsAtFiftyLines)
{
    UICanvas* canvas = MakeCanvas();
    std::string words;
    for (int i = 0; i < 900; ++i) {
        words += "word ";
    }
    const int id = canvas->AddText(0, 0, 60, 0, words.c_str());
    auto* text = static_cast<UIText*>(canvas->FindElement(id));
    EXPECT_EQ(text->GetLineCount(), UIText::kMaxLines);
    // One font text per kept line: the words past the cap leave nothing behind in the font layer.
    EXPECT_EQ(canvas->GetFontLayer()->GetTextCount(), UIText::kMaxLines);
}
