// Every text the game writes on a panel reads against what stands behind it: the built
// pictures stacked as the windows, buttons, lists, messages and the bar place them, and the
// ink of the font sheet the text is drawn with. Contrast as WCAG measures it, at least 4.5:1
// at every pixel under a line of text, and the panel opaque there.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/font_sheets.h"

namespace {

constexpr const char* kLevelUI = "data/gfx/Common/UI/LevelUI.png";
constexpr const char* kMenuUI = "data/gfx/MainMenu/UI.png";
constexpr const char* kClueFont = "data/gfx/Common/Fonts/ClueFont.png";
constexpr const char* kMenuFont = "data/gfx/MainMenu/Font.png";
constexpr const char* kBigFont = "data/gfx/MainMenu/BigFont.png";
constexpr const char* kNameFont = "data/gfx/MainMenu/ProfileNameFont.png";

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// A picture drawn over a screen rectangle from a part of it (fractions of the picture).
struct Piece {
    const char* picture = "";
    Rect screen;
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

Piece Styled(const char* sheet, int style, Rect screen)
{
    Piece p{sheet, screen};
    UICanvas::GetStyleUV(style, &p.u0, &p.v0, &p.u1, &p.v1);
    return p;
}

// Lines of text from (x, y), each `width` wide and one cell of the font high.
struct Lines {
    const char* font = "";
    float x = 0;
    float y = 0;
    float width = 0;
    int count = 1;
};

struct PanelText {
    const char* what = "";
    std::vector<Piece> under;  // bottom first
    Lines text;
};

// Undoes the sRGB curve for one channel, giving 0 to 1. Near black the curve is a straight line:
// 10 / 255 is 0.039 and is divided by 12.92, while 11 / 255 is 0.043 and takes the power.
double Linear(uint32_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so a colour must be
// blended before it is measured.
double Luminance(uint32_t argb)
{
    return 0.2126 * Linear((argb >> 16) & 0xFF) + 0.7152 * Linear((argb >> 8) & 0xFF) +
           0.0722 * Linear(argb & 0xFF);
}

// Taking the larger luminance first makes the order of the arguments irrelevant. The ratio runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for white against black.
double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends by the top colour's alpha and takes the lower one as opaque, whatever its alpha says. For
// example, 0x80FFFFFF over black has a = 128 / 255, which gives 0xFF808080.
uint32_t Over(uint32_t top, uint32_t below)
{
    const double a = (top >> 24) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double v = ((top >> shift) & 0xFF) * a + ((below >> shift) & 0xFF) * (1 - a);
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

class PanelContrast : public ::testing::Test {
protected:
    const platform::Image& Picture(const std::string& rel)
    {
        // Each picture is decoded once per test, since Behind asks for one at every pixel. Callers
        // keep the returned reference while other pictures are loaded, which a std::map allows:
        // inserting does not move its existing entries.
        auto it = pictures.find(rel);
        if (it == pictures.end()) {
            it = pictures.emplace(rel, fixtures::DecodePicture(fixtures::SampleFile(rel))).first;
        }
        return it->second;
    }

    // The text's colour: the commonest opaque colour of the sheet, the glyphs' fill.
    uint32_t Ink(const char* font)
    {
        const platform::Image& sheet = Picture(font);
        std::map<uint32_t, int> counts;
        for (uint32_t p : sheet.pixels) {
            if (p >> 24 == 0xFF) {
                ++counts[p];
            }
        }
        uint32_t best = 0;
        int most = 0;
        for (const auto& [colour, n] : counts) {
            // The map runs in rising colour value, so on a tie the lower value stays. With no
            // opaque pixel at all the result is 0, which Luminance reads as black.
            if (n > most) {
                best = colour;
                most = n;
            }
        }
        return best;
    }

    // The rows of a cell in which any glyph of the sheet has ink.
    std::pair<int, int> InkRows(const char* font)
    {
        const platform::Image& sheet = Picture(font);
        // A sheet holds five rows of cells, and y % cellHeight folds them onto one. With cells 40
        // high, rows 12, 52 and 92 all count as row 12.
        const int cellHeight = sheet.height / 5;
        int top = cellHeight;
        int bottom = 0;
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = 0; x < sheet.width; ++x) {
                if (fixtures::PixelAt(sheet, x, y) >> 24 > 0x40) {
                    top = std::min(top, y % cellHeight);
                    // The bottom is one past the last inked row; a sheet without ink gives
                    // {cellHeight, 0}, an empty range.
                    bottom = std::max(bottom, y % cellHeight + 1);
                }
            }
        }
        return {top, bottom};
    }

    // What the stack shows at a screen pixel; alpha 0 where nothing opaque stands.
    uint32_t Behind(const std::vector<Piece>& under, float x, float y, bool* opaque)
    {
        // The colour starts as opaque black and Over keeps it opaque, so the returned alpha says
        // nothing about cover; only the flag does.
        uint32_t colour = 0xFF000000u;
        double cover = 0.0;
        for (const Piece& piece : under) {
            const Rect& r = piece.screen;
            if (x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) {
                continue;
            }
            const platform::Image& p = Picture(piece.picture);
            // The half samples at the pixel's centre. As x can be fractional, x + 0.5 may pass the
            // piece's edge, so the index is clamped to stay inside the picture.
            const float u = piece.u0 + (x + 0.5f - r.x) / r.w * (piece.u1 - piece.u0);
            const float v = piece.v0 + (y + 0.5f - r.y) / r.h * (piece.v1 - piece.v0);
            const int px = std::clamp(static_cast<int>(u * p.width), 0, p.width - 1);
            const int py = std::clamp(static_cast<int>(v * p.height), 0, p.height - 1);
            const uint32_t texel = fixtures::PixelAt(p, px, py);
            colour = Over(texel, colour);
            // Each piece covers its alpha's share of what is still open: two pieces of one half
            // give 0.5, then 0.75. The limit of 0.995 lets a single piece pass with alpha 254
            // (0.996) but not 253 (0.992).
            cover = cover + (1 - cover) * (texel >> 24) / 255.0;
        }
        *opaque = cover > 0.995;
        return colour;
    }

    // Tests the whole box the lines may fill, not the shapes of the glyphs, so the result does not
    // depend on the wording. The worst pixel decides.
    void ExpectReadable(const PanelText& t)
    {
        SCOPED_TRACE(t.what);
        const uint32_t ink = Ink(t.text.font);
        const auto [top, bottom] = InkRows(t.text.font);
        const int cellHeight = Picture(t.text.font).height / 5;
        double worst = 100.0;
        int holes = 0;
        for (int line = 0; line < t.text.count; ++line) {
            const float y0 = t.text.y + line * cellHeight;
            // Only the cell's inked rows are tested: with cells of 40 and ink in rows 8 to 29, the
            // second line of a text at y 350 is tested from 398 to 419.
            for (float y = y0 + top; y < y0 + bottom; y += 1.0f) {
                for (float x = t.text.x; x < t.text.x + t.text.width; x += 1.0f) {
                    bool opaque = false;
                    worst = std::min(worst, Contrast(ink, Behind(t.under, x, y, &opaque)));
                    holes += !opaque;
                }
            }
        }
        EXPECT_EQ(holes, 0) << "pixels under the text that let the scene show through";
        EXPECT_GE(worst, 4.5);
    }

    std::map<std::string, platform::Image> pictures;
};

// A button's label: centred, from y + 17, here over the middle three fifths of its width.
PanelText ButtonLabel(const char* what, const char* sheet, const char* font, int style,
                      Rect button, std::vector<Piece> under = {})
{
    // The button goes last and so on top of whatever it stands on. One at x 362, 300 wide, has its
    // label tested from 422 over 180 pixels.
    under.push_back(Styled(sheet, style, button));
    return {what, under,
            Lines{font, button.x + button.w * 0.2f, button.y + 17, button.w * 0.6f, 1}};
}

}  // namespace

TEST_F(PanelContrast, EveryWindowsTextReadsOnItsPanel)
{
    // A text box has to lie wholly on its window, or the pixels outside count as holes. The wide
    // window spans x 128 to 896, and the hint's name runs from 470 to 770.
    const Piece solved = Styled(kLevelUI, kStyleWindowLarge, {210, 212, 605, 345});
    const Piece small = Styled(kLevelUI, kStyleWindowLarge, {97, 105, 605, 345});
    const Piece wide = Styled(kLevelUI, kStyleWindowLarge, {128, 100, 768, 468});
    const Piece pause = Styled(kLevelUI, kStyleWindowMedium, {300, 234, 425, 300});
    const Piece offer = Styled(kLevelUI, kStyleWindowMedium, {232, 205, 335, 205});
    const PanelText texts[] = {
        {"a puzzle's solved message", {solved}, {kClueFont, 310, 350, 400, 3}},
        {"a puzzle's skip offer", {pause}, {kClueFont, 370, 280, 280, 2}},
        {"a game's solved message", {small}, {kClueFont, 150, 220, 500, 3}},
        {"a game's skip offer", {offer}, {kClueFont, 250, 230, 280, 2}},
        {"a scene's intro", {small}, {kClueFont, 145, 150, 500, 4}},
        {"the hidden-object hint's name", {wide}, {kClueFont, 470, 480, 300, 1}},
        {"the hidden-object end window", {wide}, {kClueFont, 212, 250, 600, 3}},
        {"the end window without an outro", {wide}, {kClueFont, 350, 280, 520, 1}},
    };
    for (const PanelText& t : texts) {
        ExpectReadable(t);
    }
}

TEST_F(PanelContrast, EveryButtonsLabelReadsPlainAndHovered)
{
    const Piece pause = Styled(kLevelUI, kStyleWindowMedium, {300, 234, 425, 300});
    const Piece offer = Styled(kLevelUI, kStyleWindowMedium, {232, 205, 335, 205});
    const Piece options = Styled(kMenuUI, kStyleWindowLarge, {128, 170, 768, 486});
    struct Case {
        const char* what;
        const char* sheet;
        const char* font;
        int style;
        Rect button;
        std::vector<Piece> under;
    };
    // An empty last list puts nothing behind the button, so its own picture must be opaque under
    // the label.
    const Case cases[] = {
        {"a pause menu's button", kLevelUI, kClueFont, kStyleLarge, {362, 317, 300, 60}, {pause}},
        {"a solved window's Close", kLevelUI, kClueFont, kStyleMedium, {362, 450, 300, 60}, {}},
        {"a game's short button", kLevelUI, kClueFont, kStyleLarge, {278, 300, 244, 45}, {offer}},
        {"the main page's button", kMenuUI, kMenuFont, kStyleLarge, {100, 78, 244, 60}, {}},
        {"an options button", kMenuUI, kMenuFont, kStyleLarge, {362, 510, 300, 60}, {options}},
        {"the options' Close", kMenuUI, kMenuFont, kStyleMedium, {412, 630, 200, 60}, {options}},
    };
    for (const Case& c : cases) {
        // Each style's hovered form is 14 codes on.
        for (int style : {c.style, c.style + 14}) {
            const PanelText t = ButtonLabel(c.what, c.sheet, c.font, style, c.button, c.under);
            SCOPED_TRACE(style);
            ExpectReadable(t);
        }
    }
}

TEST_F(PanelContrast, TheMenusListsAndDialogsRead)
{
    const Piece options = Styled(kMenuUI, kStyleWindowLarge, {128, 170, 768, 486});
    const Piece base{"data/gfx/MainMenu/ProfileBase.png", {260, 242, 510, 300}};
    // The highlight is stacked below the base, so it shows only where the base lets it through. It
    // ends at y 339; the other player's line begins at 294 + 92 = 386, clear of it.
    const Piece bar{"data/gfx/MainMenu/ProfileHighlight.png", {287, 303, 455, 36}};
    const Piece dialog{"data/gfx/MainMenu/NewProfile.png", {345, 220, 332, 196}};
    const PanelText texts[] = {
        {"a volume's label", {options}, {kBigFont, 280, 285, 230, 1}},
        {"a volume's value", {options}, {kBigFont, 555, 285, 60, 1}},
        {"the selected player", {options, bar, base}, {kBigFont, 340, 294, 300, 1}},
        {"another player", {options, base}, {kBigFont, 340, 294 + 46 * 2, 300, 1}},
        {"the new player's question", {dialog}, {kBigFont, 382, 245, 260, 1}},
        {"the typed name", {dialog}, {kNameFont, 460, 335, 140, 1}},
    };
    for (const PanelText& t : texts) {
        ExpectReadable(t);
    }
}

// A message's background is stretched whole under its lines; the bar's item name is written
// over the open bar, in every slot.
TEST_F(PanelContrast, MessagesAndTheBarsItemNameRead)
{
    const char* message = "data/gfx/Common/UI/MessageUI.png";
    ExpectReadable({"a banner", {{message, {0, 0, 1024, 40}}}, {kClueFont, 200, 5, 600, 1}});
    ExpectReadable({"a message at a point",
                    {{message, {290, 195, 276, 66}}},
                    {kClueFont, 300, 200, 256, 2}});
    // The u values are 187 / 1024 and 837 / 1024, the bar's own left and right edges on a screen
    // 1024 wide.
    const Piece openBar{"data/gfx/Inventory/Inventory.png", {187, 640, 650, 128},
                        0.1826171875f, 0.833f, 0.8173828125f, 1.0f};
    // Five slots of 130 fill the bar's 650. In the last, the name starts at 187 + 520 + 5 = 712
    // and its 125 pixels end at 837, the bar's right edge.
    for (int slot = 0; slot < 5; ++slot) {
        ExpectReadable({"the hovered item's name", {openBar},
                        {kClueFont, 187 + 130.0f * slot + 5, 655, 125, 1}});
    }
}
