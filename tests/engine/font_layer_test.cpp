#include "engine/font_layer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/renderer_fixture.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/font_sheets.h"

namespace {

class FontLayerTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        FontLayer::ResetTextIdsForTests();
        // Scale 1 and no offsets: a vertex lands at its logical position + 0.5.
        SetClientSize(1024, 768);
        Make(false, false);
    }

    // A font layer on an opaque sheet picture of the given size.
    FontLayer* AddFont(const char* name, int sheetWidth = 300, int sheetHeight = 150,
                       int pictureWidth = 300, int pictureHeight = 150)
    {
        const std::string path =
            SolidPicture(std::string(name) + ".png", pictureWidth, pictureHeight, 0xFFFFFFFFu);
        EXPECT_EQ(renderer->AddFontLayer("G", name, path.c_str(), sheetWidth, sheetHeight), 0);
        return renderer->FindFontLayer("G", name);
    }

    static const FontText& Text(FontLayer* layer, int32_t id)
    {
        const FontText* text = layer->FindText(id);
        EXPECT_NE(text, nullptr) << "text " << id;
        static const FontText none;
        return text ? *text : none;
    }

    // Vertex 0 (top left) of the index-th sprite of a text.
    static const SpriteVertex& Corner(FontLayer* layer, int32_t id, int index)
    {
        const SpriteVertex* v =
            layer->GetSpriteVertices(Text(layer, id).spriteIds[static_cast<size_t>(index)]);
        EXPECT_NE(v, nullptr);
        static const SpriteVertex none{};
        return v ? *v : none;
    }

    int32_t DrawnTriangles(Layer* layer)
    {
        graphics.ClearRecords();
        Frame();
        for (const auto& d : graphics.draws) {
            if (d.texture == layer->GetTexture()) {
                return d.triangleCount;
            }
        }
        return 0;
    }
};

}  // namespace

TEST_F(FontLayerTest, AddFontLayerKeepsLayersWhoseSheetIsMissing)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsReady());
    EXPECT_STREQ(font->GetKey(), "G_Font");
    EXPECT_EQ(font->GetCellWidth(), 15);
    EXPECT_EQ(font->GetCellHeight(), 30);

    // An existing key is refused and the layer there stays as it was.
    const int32_t id = font->AddText(0, 0, "Hi");
    EXPECT_EQ(renderer->AddFontLayer("G", "Font", "missing.png", 600, 300), -1);
    EXPECT_EQ(renderer->FindFontLayer("G", "Font"), font);
    EXPECT_EQ(font->GetCellWidth(), 15);
    EXPECT_NE(font->FindText(id), nullptr);

    // A missing sheet still gives a registered layer; it measures but draws nothing, and its
    // texture coordinates are not scaled by a texture it does not have.
    const int32_t before = renderer->GetLayerCount();
    EXPECT_EQ(renderer->AddFontLayer("G", "Lost", (dir / "missing.png").c_str(), 300, 150), 0);
    EXPECT_EQ(renderer->GetLayerCount(), before + 1);
    FontLayer* lost = renderer->FindFontLayer("G", "Lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(renderer->GetLayerAt(renderer->GetLayerCount() - 1), lost);
    EXPECT_FALSE(lost->IsReady());
    EXPECT_EQ(lost->GetUScale(), 1.0f);
    EXPECT_EQ(lost->GetVScale(), 1.0f);
    EXPECT_EQ(lost->GetTextWidth("Close"), 40);
    const int32_t lostText = lost->AddText(10, 10, "Close");
    EXPECT_GT(lostText, 0);
    EXPECT_EQ(Text(lost, lostText).spriteCount, 5);
    EXPECT_EQ(Text(lost, lostText).spriteIds[0], -1);
    lost->RemoveText(lostText);
    EXPECT_EQ(lost->GetTextCount(), 0);
    Frame();

    // Only font layers are found as such.
    ASSERT_NE(AddSolidLayer("G", "Picture"), nullptr);
    EXPECT_EQ(renderer->FindFontLayer("G", "Picture"), nullptr);
    EXPECT_EQ(renderer->FindFontLayer("G", "Nothing"), nullptr);
    EXPECT_EQ(renderer->AddFontLayer(nullptr, "X", "missing.png", 300, 150), -1);
}

// Every text on a sheet that does not show vanishes (the players' names on the menu), so the
// sheet is told as a picture of a sprite layer is: once, naming it and what is wrong with it.
TEST_F(FontLayerTest, ASheetThatDoesNotShowIsToldOnceNamingIt)
{
    std::vector<uint8_t> png = tools::EncodePng(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
    ASSERT_TRUE(tools::WriteAsset(dir / "empty.png", {}));
    ASSERT_TRUE(tools::WriteAsset(dir / "cut.png",
                                  std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)));
    ASSERT_TRUE(tools::WriteAsset(dir / "plain.png", png, false));
    struct Case {
        const char* name;
        std::string path;
        std::string told;
    };
    const Case cases[] = {
        {"Missing", dir / "missing.png", "missing or cannot be read"},
        {"Empty", dir / "empty.png", "empty"},
        {"Cut", dir / "cut.png", "damaged: cannot be decoded"},
        {"Plain", dir / "plain.png", "damaged: cannot be decoded"},
        {"CutAgain", dir / "cut.png", ""},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(renderer->AddFontLayer("G", c.name, c.path.c_str(), 300, 150), 0) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  c.told.empty() ? "" : "Velmora: " + c.path + ": " + c.told + "\n")
            << c.name;
        ASSERT_NE(renderer->FindFontLayer("G", c.name), nullptr) << c.name;
    }

    // A sheet that shows, and a device that refuses the vertex buffer, say nothing of the file.
    ::testing::internal::CaptureStderr();
    ASSERT_NE(AddFont("Good"), nullptr);
    graphics.refuseVertexBuffers = true;
    ASSERT_NE(AddFont("NoBuffer"), nullptr);
    graphics.refuseVertexBuffers = false;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(FontLayerTest, MeasuredWidthTruncatesEachCharacter)
{
    FontLayer* clue = AddFont("Clue");
    FontLayer* big = AddFont("Big", 600, 300, 600, 300);
    ASSERT_NE(clue, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetCellHeight(), 60);
    struct Case {
        const char* text;
        int32_t cell15;
        int32_t cell30;
    };
    const Case cases[] = {
        {"", 0, 0},
        {" ", 7, 13},
        {"W", 14, 27},
        {"AI", 15, 30},
        {"A I", 22, 43},
        {"Close", 40, 76},
        {"Skip Story", 77, 147},
        {"Important item found, adding to inventory!", 327, 633},
        // Characters outside the sheet add nothing.
        {"a/b%", 18, 34},
        {"a\xC3\xA9" "b\x7F\x01", 18, 34},
        {"/%#@~", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clue->GetTextWidth(c.text), c.cell15);
        EXPECT_EQ(big->GetTextWidth(c.text), c.cell30);
    }
    EXPECT_EQ(clue->GetTextWidth(nullptr), 0);
}

TEST_F(FontLayerTest, PenAdvancesInExtendedPrecisionRoundedPerCharacter)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);

    // The two letters A and I: the second sprite 10.96 to the right, 15 x 30 cells.
    const int32_t ai = font->AddText(100, 40, "AI");
    ASSERT_EQ(Text(font, ai).spriteCount, 2);
    const SpriteVertex* a = font->GetSpriteVertices(Text(font, ai).spriteIds[0]);
    const SpriteVertex* i = font->GetSpriteVertices(Text(font, ai).spriteIds[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(a[0].x, 100.5f);
    EXPECT_EQ(a[0].y, 40.5f);
    EXPECT_EQ(a[4].x, 115.5f);
    EXPECT_EQ(a[4].y, 70.5f);
    EXPECT_EQ(i[0].x, 110.95999908447266f + 0.5f);
    EXPECT_NEAR(i[0].x - a[0].x, 10.96f, 1e-4f);

    // "W" moves the pen 13.07 + 1; a character without a glyph does not move it at all.
    const int32_t wa = font->AddText(20, 0, "W/a");
    ASSERT_EQ(Text(font, wa).spriteCount, 2);
    EXPECT_EQ(Corner(font, wa, 1).x, 34.0724983215332f + 0.5f);

    // Over a long text the pen is rounded to single precision after every character: both
    // summing in double and computing in single precision land elsewhere.
    const char* line = "Important item found, adding to inventory!";
    const int32_t sentence = font->AddText(0, 0, line);
    ASSERT_EQ(Text(font, sentence).spriteCount, 42);
    EXPECT_EQ(Corner(font, sentence, 20).x, 169.52450561523438f + 0.5f);
    EXPECT_EQ(Corner(font, sentence, 41).x, 338.9285888671875f + 0.5f);
    // The drawn line runs further than its measured width.
    EXPECT_GT(Corner(font, sentence, 41).x - 0.5f,
              static_cast<float>(font->GetTextWidth(line) - 1));
}

// The drawn width is where the text's last sprite ends as AddText lays it out, a character
// without a glyph adding nothing; over a long line it is well past the measured width.
TEST_F(FontLayerTest, DrawnWidthReachesTheLastSpritesEdge)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    const char* cases[] = {"A", "AI", "W/a", "Skip Story ",
                           "Important item found, adding to inventory!"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const int32_t id = font->AddText(0, 0, text);
        const FontText& drawn = Text(font, id);
        ASSERT_GT(drawn.spriteCount, 0);
        const SpriteVertex* last =
            font->GetSpriteVertices(drawn.spriteIds[static_cast<size_t>(drawn.spriteCount - 1)]);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(font->GetDrawnWidth(text), last[4].x - 0.5f);
    }
    EXPECT_GT(font->GetDrawnWidth(cases[4]), static_cast<float>(font->GetTextWidth(cases[4]) + 15));
    EXPECT_EQ(font->GetDrawnWidth(""), 0.0f);
    EXPECT_EQ(font->GetDrawnWidth("/%"), 0.0f);
    EXPECT_EQ(font->GetDrawnWidth(nullptr), 0.0f);
}

TEST_F(FontLayerTest, GlyphsAddressTheirCellsOfTheSheet)
{
    // The picture is larger than the sheet it holds: coordinates scale to the sheet alone.
    FontLayer* font = AddFont("Font", 300, 150, 512, 256);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetUScale(), 300.0f / 512.0f);
    EXPECT_EQ(font->GetVScale(), 150.0f / 256.0f);
    struct Case {
        char code;
        int column;
        int row;
    };
    const Case cases[] = {{'A', 0, 0},  {'T', 19, 0}, {'U', 0, 1},  {'a', 6, 1},
                          {'n', 19, 1}, {'o', 0, 2},  {'0', 12, 2}, {'7', 19, 2},
                          {'8', 0, 3},  {'"', 2, 3},  {'?', 6, 3},  {'*', 15, 3},
                          {'_', 16, 3}, {' ', 19, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.code));
        const char text[2] = {c.code, '\0'};
        const int32_t id = font->AddText(0, 0, text);
        ASSERT_EQ(Text(font, id).spriteCount, 1);
        const SpriteVertex& tl = Corner(font, id, 0);
        const SpriteVertex* v = font->GetSpriteVertices(Text(font, id).spriteIds[0]);
        EXPECT_NEAR(tl.u, 0.05f * c.column * 300.0f / 512.0f, 1e-6f);
        EXPECT_NEAR(tl.v, 0.2f * c.row * 150.0f / 256.0f, 1e-6f);
        EXPECT_NEAR(v[4].u, 0.05f * (c.column + 1) * 300.0f / 512.0f, 1e-6f);
        EXPECT_NEAR(v[4].v, 0.2f * (c.row + 1) * 150.0f / 256.0f, 1e-6f);
    }
    int glyphs = 0;
    for (int code = 0; code < 256; ++code) {
        glyphs += font->HasGlyph(static_cast<unsigned char>(code));
    }
    EXPECT_EQ(glyphs, 78);
    EXPECT_FALSE(font->HasGlyph('/'));
    EXPECT_FALSE(font->HasGlyph(0xE9));
    EXPECT_FLOAT_EQ(font->GetGlyphAdvance('W'), 1.05f);
    EXPECT_FLOAT_EQ(font->GetGlyphAdvance('1'), 0.5f);
    EXPECT_FLOAT_EQ(font->GetGlyphAdvance('9'), 0.7f);
}

TEST_F(FontLayerTest, TextIdsComeFromOneCounterForAllFontLayers)
{
    FontLayer* first = AddFont("First");
    FontLayer* second = AddFont("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->AddText(0, 0, "a"), 1);
    EXPECT_EQ(second->AddText(0, 0, "b"), 2);
    EXPECT_EQ(first->AddText(0, 0, ""), 0);
    EXPECT_EQ(first->AddText(0, 0, nullptr), 0);
    const int32_t three = first->AddText(12.5f, 34.25f, "c");
    EXPECT_EQ(three, 3);
    EXPECT_EQ(first->GetTextX(three), 12.5f);
    EXPECT_EQ(first->GetTextY(three), 34.25f);
    // Another layer's text is not found here.
    EXPECT_EQ(first->GetTextX(2), 0.0f);

    first->RemoveText(three);
    EXPECT_EQ(first->GetTextX(three), 0.0f);
    EXPECT_EQ(first->GetTextY(three), 0.0f);
    EXPECT_EQ(first->AddText(0, 0, "d"), 4);  // never reused

    // 0 and unknown ids find nothing.
    const int32_t count = first->GetTextCount();
    first->RemoveText(0);
    first->RemoveText(-1);
    first->RemoveText(99);
    EXPECT_EQ(first->GetTextCount(), count);
    EXPECT_EQ(first->SetTextAlpha(0, 0.5f), 0);
    EXPECT_EQ(first->SetTextAlpha(99, 0.5f), 0);
}

TEST_F(FontLayerTest, RemovingATextClosesUpTheListAndFreesItsSprites)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    const int32_t a = font->AddText(0, 0, "one");
    const int32_t b = font->AddText(0, 40, "two 2");
    const int32_t c = font->AddText(0, 80, "three");
    EXPECT_EQ(DrawnTriangles(font), 2 * 13);

    font->RemoveText(b);
    EXPECT_EQ(font->GetTextCount(), 2);
    EXPECT_EQ(font->GetRemovedSlots(), 5);
    EXPECT_NE(font->FindText(a), nullptr);
    EXPECT_NE(font->FindText(c), nullptr);
    EXPECT_EQ(font->FindText(b), nullptr);
    EXPECT_EQ(font->GetTextY(c), 80.0f);
    // Removed sprites are parked until compaction, still in the draw call.
    EXPECT_EQ(DrawnTriangles(font), 2 * 13);

    // Removing everything also takes sprites added to the layer directly.
    font->AddSprite(0, 0, 10, 10, 0, 0, 1, 1, 0);
    font->RemoveAllTexts();
    EXPECT_EQ(font->GetTextCount(), 0);
    EXPECT_EQ(font->GetUsedSlots(), 0);
    EXPECT_EQ(font->GetTextX(a), 0.0f);
    EXPECT_EQ(DrawnTriangles(font), 0);
    EXPECT_EQ(font->AddText(0, 0, "x"), c + 1);
}

TEST_F(FontLayerTest, FadingSetsTheAlphaOfOneTextOnly)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    const int32_t faded = font->AddText(0, 0, "Fade me");
    const int32_t kept = font->AddText(0, 40, "Keep");
    EXPECT_EQ(font->SetTextAlpha(faded, 0.5f), 0);
    for (int s = 0; s < Text(font, faded).spriteCount; ++s) {
        const SpriteVertex* v = font->GetSpriteVertices(Text(font, faded).spriteIds[s]);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(v[k].color, 0x7FFFFFFFu);
        }
    }
    for (int s = 0; s < Text(font, kept).spriteCount; ++s) {
        EXPECT_EQ(font->GetSpriteVertices(Text(font, kept).spriteIds[s])[0].color, 0xFFFFFFFFu);
    }
    font->SetTextAlpha(faded, 0.0f);
    EXPECT_EQ(Corner(font, faded, 0).color, 0x00FFFFFFu);
    font->SetTextAlpha(faded, 1.0f);
    EXPECT_EQ(Corner(font, faded, 0).color, 0xFFFFFFFFu);
}

TEST_F(FontLayerTest, HoldsAtMost999Texts)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    // Texts without a glyph make no sprites, so only the text table fills.
    for (int n = 1; n <= 998; ++n) {
        ASSERT_EQ(font->AddText(0, 0, "/"), n);
    }
    EXPECT_EQ(font->AddText(0, 0, "A"), 999);
    EXPECT_EQ(font->AddText(0, 0, "A"), 0);
    EXPECT_EQ(font->GetTextCount(), 999);
    EXPECT_EQ(font->GetUsedSlots(), 1);
    font->RemoveText(500);
    EXPECT_EQ(font->AddText(0, 0, "B"), 1000);
    EXPECT_EQ(font->GetTextCount(), 999);
}

// A full layer refuses characters; the text keeps -1 for them. Fading or removing that text
// must touch only its own drawn sprites, never a removed sprite's parked slot (id -1 too).
TEST_F(FontLayerTest, CharactersRefusedOnAFullLayerAreSkippedLater)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    const int32_t bulk = font->AddText(0, 0, std::string(998, 'a').c_str());
    const int32_t partial = font->AddText(0, 100, "xyz");
    ASSERT_GT(partial, 0);
    const FontText& text = Text(font, partial);
    ASSERT_EQ(text.spriteCount, 3);
    EXPECT_GE(text.spriteIds[0], 0);
    EXPECT_EQ(text.spriteIds[1], -1);
    EXPECT_EQ(text.spriteIds[2], -1);
    EXPECT_EQ(font->GetUsedSlots(), 999);

    // Slot 0 now holds a removed, parked sprite.
    ASSERT_EQ(font->RemoveSprite(Text(font, bulk).spriteIds[0]), 0);
    ASSERT_EQ(font->GetSlot(0)->id, -1);
    EXPECT_EQ(font->SetTextAlpha(partial, 0.25f), 0);
    EXPECT_EQ(Corner(font, partial, 0).color, 0x3FFFFFFFu);
    font->RemoveText(partial);
    EXPECT_EQ(font->GetRemovedSlots(), 2);
    EXPECT_EQ(font->ResetIfAllRemoved(), 0);

    graphics.ClearRecords();
    Frame();
    ASSERT_EQ(graphics.draws.size(), 1u);
    const auto& drawn = graphics.draws[0].vertices;
    EXPECT_EQ(graphics.draws[0].triangleCount, 2 * 999);
    EXPECT_EQ(drawn[0].x, Layer::kParkedPosition + 0.5f);  // still parked, not revived
    EXPECT_EQ(drawn[0].color, 0xFFFFFFFFu);

    font->RemoveText(bulk);
    EXPECT_EQ(font->GetTextCount(), 0);
    EXPECT_EQ(font->ResetIfAllRemoved(), 1);
}

TEST_F(FontLayerTest, OverlongTextsAreCutNotOverrun)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    // 1500 glyphs: the layer draws 999 of them, the text keeps 1000 sprite ids.
    const int32_t many = font->AddText(0, 0, std::string(1500, 'i').c_str());
    const FontText& text = Text(font, many);
    EXPECT_EQ(text.spriteCount, FontText::kMaxSprites);
    EXPECT_GE(text.spriteIds[998], 0);
    EXPECT_EQ(text.spriteIds[999], -1);
    font->RemoveText(many);
    EXPECT_EQ(font->ResetIfAllRemoved(), 1);

    // 3000 characters without glyphs: the copy keeps 2047.
    const int32_t wide = font->AddText(0, 0, std::string(3000, '/').c_str());
    EXPECT_EQ(std::string(Text(font, wide).text).size(), 2047u);
    EXPECT_EQ(Text(font, wide).spriteCount, 0);
    // Measuring has no limit.
    EXPECT_EQ(font->GetTextWidth(std::string(3000, 'i').c_str()), 3000 * 3);
}

TEST_F(FontLayerTest, RemovingTheLayerDeletesItsTexts)
{
    FontLayer* font = AddFont("Font");
    ASSERT_NE(font, nullptr);
    font->AddText(0, 0, "Left behind");
    font->AddText(0, 40, "and this");
    EXPECT_EQ(renderer->RemoveLayer("G", "Font"), 0);
    EXPECT_EQ(renderer->FindFontLayer("G", "Font"), nullptr);
    // The leak checker sees the texts freed; a new layer continues the id counter.
    FontLayer* again = AddFont("Font");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->AddText(0, 0, "x"), 3);
}

// The clue sheet of the sample data, loaded as the game loads it: every glyph's cell holds
// ink inside its pen step and the space's cell holds none.
TEST_F(FontLayerTest, SampleClueSheetHasInkWhereTheGlyphsAre)
{
    const std::string path = fixtures::SampleFile("data/gfx/Common/Fonts/ClueFont.png");
    ASSERT_EQ(renderer->AddFontLayer("GAMEHUD", "ClueFontLayer", path.c_str(), 300, 150), 0);
    FontLayer* font = renderer->FindFontLayer("GAMEHUD", "ClueFontLayer");
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->IsReady());
    ASSERT_EQ(font->GetTextureWidth(), 300);
    ASSERT_EQ(font->GetTextureHeight(), 150);

    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        if (!font->HasGlyph(c)) {
            continue;
        }
        SCOPED_TRACE(std::string("glyph ") + static_cast<char>(code));
        const int left = static_cast<int>(font->GetGlyphU(c) * 300.0f + 0.5f);
        const int top = static_cast<int>(font->GetGlyphV(c) * 150.0f + 0.5f);
        const double step = sample_data::GlyphInkWidth(font->GetGlyphAdvance(c), 15) +
                            sample_data::GlyphCellMargin(15);
        int inside = 0;
        int beyond = 0;
        for (int y = top; y < top + 30; ++y) {
            for (int x = left; x < left + 15; ++x) {
                const bool ink = font->GetTexelAlpha(x, y) > 0;
                (x < left + step ? inside : beyond) += ink;
            }
        }
        // The cursor bar reaches past its narrow step: nothing follows it in the typed name.
        if (c != '_') {
            EXPECT_EQ(beyond, 0);
        }
        if (c == ' ') {
            EXPECT_EQ(inside, 0);
        } else {
            EXPECT_GT(inside, 4);
        }
    }
}
