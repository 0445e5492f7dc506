/*
 * Builds the sample UI pictures and font sheets into a temporary folder and checks them by their
 * pixels, the way the game shows them. The fixture rebuilds them for each test, so a test reads
 * back only files written for it. Rectangles come from UICanvas::GetStyleUV rather than from the
 * builder's own table, which ties what is painted to what the canvas reads. The window and button
 * tests resample a rectangle at its on-screen size before looking at it, because stretching with
 * filtering can pull in neighbouring texels. The label test also starts the engine and lays real
 * buttons out, then compares label ink with the button picture behind it pixel by pixel.
 */
#include "tools/sample_data/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/font_layer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sampled_picture.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

namespace {

class UIPicturesTest : public ::testing::Test {
protected:
    // Fatal assertions here keep the test body from running, so the tests can take it that the
    // pictures were written.
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        bool built = sample_data::BuildUIPictures(out);
        // Counted before the font sheets go through the same writer, so that the number covers the
        // UI pictures alone: one file for each sheet and one more.
        const size_t uiFiles = out.Written().size();
        // The labels' fonts, for the buttons to be laid out with.
        built = sample_data::BuildFontSheets(out) && built;
        // The options window's title fills the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        // Must follow the cairo reset: cairo's font caches hold fontconfig objects, and FcFini
        // needs those released first. Both calls come before the assertion so that they also run
        // after a failed build.
        FcFini();
        ASSERT_TRUE(built);
        EXPECT_EQ(uiFiles, std::size(sample_data::kUISheets) + 1);
    }

    fixtures::TempDir dir;
};

// Ties a style code of the canvas to the name of the builder's cell for it. The name is compared
// as text with UISheetCell::what, so renaming a cell there means renaming it here.
struct StyleCell {
    int code;
    const char* cell;
};

constexpr StyleCell kStyleCells[] = {
    {kStyleSmall, "small button"},
    {kStyleMedium, "medium button"},
    {kStyleLarge, "large button"},
    {kStyleRound, "round button"},
    {kStyleSmallHovered, "small button hovered"},
    {kStyleMediumHovered, "medium button hovered"},
    {kStyleLargeHovered, "large button hovered"},
    {kStyleRoundHovered, "round button hovered"},
    {kStyleWindowSmall, "small window"},
    {kStyleWindowMedium, "medium window"},
    {kStyleWindowLarge, "large window"},
};

// Perceived brightness from 0 to 255, taken straight from the stored colour bytes. The weights add
// up to 1, so a grey of 128 in all three channels gives 128. Alpha is ignored, so callers that
// care about opacity test it separately.
double Luminance(uint32_t argb)
{
    return 0.2126 * ((argb >> 16) & 0xFF) + 0.7152 * ((argb >> 8) & 0xFF) +
           0.0722 * (argb & 0xFF);
}

}  // namespace

// The builder draws each cell where the canvas reads it: its cells are the styles' own
// rectangles, and each shows a picture in its middle.
TEST_F(UIPicturesTest, EveryStyleRectangleShowsAPictureAndTheStripAreaIsFlat)
{
    for (const char* rel : sample_data::kUISheets) {
        SCOPED_TRACE(rel);
        const platform::Image sheet = fixtures::DecodePicture(dir / rel);
        ASSERT_EQ(sheet.width, sample_data::kUISheetWidth);
        ASSERT_EQ(sheet.height, sample_data::kUISheetHeight);
        for (const StyleCell& style : kStyleCells) {
            SCOPED_TRACE(style.cell);
            float l = 0, t = 0, r = 0, b = 0;
            UICanvas::GetStyleUV(style.code, &l, &t, &r, &b);
            // Stays null when no cell bears the name; the assertion after the loop then stops the
            // test before the pointer is used.
            const sample_data::UISheetCell* cell = nullptr;
            for (const sample_data::UISheetCell& c : sample_data::kUISheetCells) {
                if (std::strcmp(c.what, style.cell) == 0) {
                    cell = &c;
                }
            }
            ASSERT_NE(cell, nullptr);
            // Compared without tolerance: both sides must hold the very same float, since even a
            // small shift would move the sampled edge of the picture.
            EXPECT_EQ(cell->u0, l);
            EXPECT_EQ(cell->v0, t);
            EXPECT_EQ(cell->u1, r);
            EXPECT_EQ(cell->v1, b);
            // The middle of the rectangle in texels, from UV fractions. A rectangle from 0.25 to
            // 0.5 on a sheet 1000 wide gives 375.
            const int cx = static_cast<int>((l + r) / 2 * sheet.width);
            const int cy = static_cast<int>((t + b) / 2 * sheet.height);
            EXPECT_GT(fixtures::PixelAt(sheet, cx, cy) >> 24, 200u);
        }
        const sample_data::UISheetCell& s = sample_data::kUIStripCell;
        const int x0 = static_cast<int>(s.u0 * sheet.width);
        const int y0 = static_cast<int>(s.v0 * sheet.height);
        const uint32_t strip = fixtures::PixelAt(sheet, x0, y0);
        EXPECT_GT(strip >> 24, 0u);
        // Differences are counted and checked once, so a strip that is wrong gives one failure and
        // not one for each pixel. The area runs from the strip cell's corner to the sheet's right
        // and bottom edges.
        int different = 0;
        for (int y = y0; y < sheet.height; ++y) {
            for (int x = x0; x < sheet.width; ++x) {
                different += fixtures::PixelAt(sheet, x, y) != strip;
            }
        }
        EXPECT_EQ(different, 0);
        // Both strip rectangles of the buttons fall inside the flat area.
        EXPECT_EQ(0.96875f * sheet.width, static_cast<float>(x0));
        // Both factors are exact in a float (31/32 and 59/64), so plain equality works. As x0 and
        // y0 were cut to whole numbers, it also requires the strip to begin on a whole texel.
        EXPECT_EQ(0.921875f * sheet.height, static_cast<float>(y0));
    }
}

// Every size a window is drawn at, as filtering shows it: the panel's corners are rounded off
// and clear, its lowest and highest rows show the rim's straight edge short of both sides
// (no line across from the cell beside it), and the rim stands whole along the bottom.
TEST_F(UIPicturesTest, EveryWindowEndsInItsRoundedRim)
{
    // A window style and the size in pixels it is stretched to; the same style appears at several
    // sizes because the filtering differs with each.
    struct Case {
        const char* what;
        int style;
        int w;
        int h;
    };
    const Case cases[] = {
        {"the pause menu", kStyleWindowMedium, 425, 300},
        {"the 800 x 600 games' pause menu", kStyleWindowMedium, 335, 205},
        {"the wide end window", kStyleWindowLarge, 768, 468},
        {"the dialog window", kStyleWindowLarge, 605, 345},
        {"the options window", kStyleWindowLarge, 768, 486},
        {"the small window", kStyleWindowSmall, 256, 200},
    };
    for (const char* rel : sample_data::kUISheets) {
        const platform::Image sheet = fixtures::DecodePicture(dir / rel);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rel) + ", " + c.what);
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            UICanvas::GetStyleUV(c.style, &u0, &v0, &u1, &v1);
            const platform::Image shown = fixtures::SampleQuad(sheet, u0, v0, u1, v1, c.w, c.h);
            const auto alpha = [&shown](int x, int y) {
                return fixtures::PixelAt(shown, x, y) >> 24;
            };
            // Looks at a block of 4 by 4 pixels in each of the four corners; even a faintly
            // visible pixel counts as filled.
            int filledCorners = 0;
            for (int d = 0; d < 4; ++d) {
                for (int e = 0; e < 4; ++e) {
                    filledCorners += alpha(d, e) > 0;
                    filledCorners += alpha(c.w - 1 - d, e) > 0;
                    filledCorners += alpha(d, c.h - 1 - e) > 0;
                    filledCorners += alpha(c.w - 1 - d, c.h - 1 - e) > 0;
                }
            }
            EXPECT_EQ(filledCorners, 0);
            for (const bool bottom : {true, false}) {
                SCOPED_TRACE(bottom ? "lowest row" : "highest row");
                // Searches inwards from the edge for the first row with anything visible in it.
                // The break leaves only the inner loop; the outer one ends because row is no
                // longer negative. A wholly clear picture leaves it at -1.
                int row = -1;
                for (int i = 0; i < c.h && row < 0; ++i) {
                    const int y = bottom ? c.h - 1 - i : i;
                    for (int x = 0; x < c.w; ++x) {
                        if (alpha(x, y) > 0) {
                            row = y;
                            break;
                        }
                    }
                }
                ASSERT_GE(row, 0);
                // Starts beyond both ends so that the first visible pixel replaces both values;
                // the row found above has at least one.
                int first = c.w;
                int last = -1;
                for (int x = 0; x < c.w; ++x) {
                    if (alpha(x, row) > 0) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
                }
                EXPECT_GE(first, 6) << "row " << row;
                // Together with the check on first, this leaves six clear columns at each side.
                // For a width of 425 the last visible column may be 418, so 419 to 424 are clear.
                EXPECT_LE(last, c.w - 7) << "row " << row;
            }
            // Up from the bottom in the middle the rim comes first, in the colour it has at
            // the sides; along its row it runs unbroken over the middle three quarters.
            int side = 0;
            // Walks in from the left at half height past the soft, partly transparent edge to the
            // first fully opaque pixel, whose colour serves as the rim's. It gives up at the
            // middle if there is none.
            while (side < c.w / 2 && alpha(side, c.h / 2) < 255) {
                ++side;
            }
            const uint32_t rimColour = fixtures::PixelAt(shown, side, c.h / 2);
            int rim = c.h - 1;
            while (rim > c.h / 2 && alpha(c.w / 2, rim) < 255) {
                --rim;
            }
            EXPECT_LE(std::fabs(Luminance(fixtures::PixelAt(shown, c.w / 2, rim)) -
                                Luminance(rimColour)),
                      8.0)
                << "row " << rim << " is not the rim";
            // An eighth is left out at each end to stay away from the rounded corners: for a width
            // of 768, columns 96 to 671 are checked. A pixel is broken if it is not fully opaque
            // or its brightness is more than 8 from the rim's.
            int broken = 0;
            for (int x = c.w / 8; x < c.w - c.w / 8; ++x) {
                const uint32_t p = fixtures::PixelAt(shown, x, rim);
                broken += p >> 24 != 255 || std::fabs(Luminance(p) - Luminance(rimColour)) > 8.0;
            }
            EXPECT_EQ(broken, 0) << "row " << rim;
        }
    }
}

// Each button as the game lays it out, its label on it in the canvas's font, plain and
// hovered, as the renderer shows them: wherever the label's ink is at least half opaque, and
// a pixel round it, the button's body stands behind it, not its dark rim (less than 60% of
// the brightness the body has in its middle) nor the scene.
TEST_F(UIPicturesTest, EveryButtonsLabelStandsInsideItsRim)
{
    // The buttons' sounds, which the engine loads with its managers.
    sample_data::SampleWriter sounds(dir.Path());
    // Written into the folder the harness is given, and before it starts, since the engine loads
    // the sounds while starting.
    ASSERT_TRUE(sample_data::BuildInterfaceSounds(sounds));
    EngineHarness harness(dir.Path());
    ASSERT_TRUE(harness.Start());
    constexpr const char* kLevelUI = "./data/gfx/Common/UI/LevelUI.png";
    constexpr const char* kMenuUI = "./data/gfx/MainMenu/UI.png";
    constexpr const char* kClueFont = "./data/gfx/Common/Fonts/ClueFont.png";
    constexpr const char* kMenuFont = "./data/gfx/MainMenu/Font.png";
    // The rectangle is in screen pixels. The style is the name AddButton takes; UIButton turns the
    // same name into the plain and hovered style codes further down.
    struct Case {
        const char* what;
        const char* sheet;
        const char* font;
        const char* style;
        int x, y, w, h;
        const char* label;
    };
    const Case cases[] = {
        {"a view's MENU", kLevelUI, kClueFont, "ROUND", 10, 662, 100, 100, "MENU"},
        {"a view's HINT", kLevelUI, kClueFont, "ROUND", 913, 662, 100, 100, "HINT"},
        {"a view's SKIP", kLevelUI, kClueFont, "ROUND", 913, 662, 100, 100, "SKIP"},
        {"an 800 x 600 game's MENU", kLevelUI, kClueFont, "ROUND", 10, 10, 75, 75, "MENU"},
        {"an 800 x 600 game's HINT", kLevelUI, kClueFont, "ROUND", 718, 515, 75, 75, "HINT"},
        {"the pause menu's Quit", kLevelUI, kClueFont, "LARGE", 362, 400, 300, 60,
         "Quit to Main Menu"},
        {"the small pause menu's Quit", kLevelUI, kClueFont, "LARGE", 278, 310, 244, 45,
         "Quit to Main Menu"},
        {"the small pause menu's Resume", kLevelUI, kClueFont, "LARGE", 278, 250, 244, 45,
         "Resume Game"},
        {"the box game's Select", kLevelUI, kClueFont, "LARGE", 278, 555, 244, 45,
         "Select Another Box"},
        {"a dialog's Close", kLevelUI, kClueFont, "MEDIUM", 321, 440, 158, 45, "Close"},
        {"a slideshow's NEXT", kLevelUI, kClueFont, "MEDIUM", 470, 480, 158, 45, "NEXT"},
        {"a slideshow's SKIP", kLevelUI, kClueFont, "MEDIUM", 630, 480, 158, 45, "SKIP"},
        {"Skip Story", kLevelUI, kClueFont, "MEDIUM", 820, 20, 158, 60, "Skip Story"},
        {"a solved puzzle's Close", kLevelUI, kClueFont, "MEDIUM", 362, 450, 300, 60, "Close"},
        {"an end window's Close", kLevelUI, kClueFont, "MEDIUM", 412, 450, 200, 60, "Close"},
        {"the main page's button", kMenuUI, kMenuFont, "LARGE", 100, 363, 244, 60,
         "Change Player"},
        {"an options button", kMenuUI, kMenuFont, "LARGE", 362, 510, 300, 60,
         "Fullscreen ON Widescreen OFF"},
        {"the options' Close", kMenuUI, kMenuFont, "MEDIUM", 412, 630, 200, 60, "Close"},
        {"the credits' Close", kMenuUI, kMenuFont, "MEDIUM", 420, 693, 158, 60, "Close"},
        {"the players' Delete", kMenuUI, kMenuFont, "MEDIUM", 437, 540, 158, 60, "Delete"},
        {"the new player's Cancel", kMenuUI, kMenuFont, "MEDIUM", 515, 408, 158, 60, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Image sheet = fixtures::DecodePicture(dir / c.sheet);
        const platform::Image font = fixtures::DecodePicture(dir / c.font);
        // A new canvas for each case, so that the one button and the glyphs read back belong to
        // this label alone.
        auto canvas = std::make_unique<UICanvas>("LabelGroup", "LabelCanvas", c.sheet, c.font,
                                                 100, 300, 150);
        ASSERT_GT(canvas->AddButton(c.x, c.y, c.w, c.h, c.label, c.style, nullptr, 0), 0);
        const std::vector<DrawnButton> buttons = DrawnButtons(harness.GetRenderer(), canvas.get());
        ASSERT_EQ(buttons.size(), 1u);
        // The button's picture as drawn, in whole pixels.
        const DrawnSprite& button = buttons[0].sprite;
        const int bx = static_cast<int>(std::lround(button.x0));
        const int by = static_cast<int>(std::lround(button.y0));
        const int bw = static_cast<int>(std::lround(button.Width()));
        const int bh = static_cast<int>(std::lround(button.Height()));
        // The ink mask and the resampled button picture are both bw by bh, so a button drawn at
        // another size would make the comparison meaningless.
        ASSERT_EQ(bw, c.w);
        ASSERT_EQ(bh, c.h);
        const std::vector<DrawnSprite> glyphs =
            DrawnSprites(harness.GetRenderer(), canvas->GetFontLayer());
        // One sprite for each character, spaces included: "Skip Story" must give ten.
        ASSERT_EQ(glyphs.size(), std::strlen(c.label));
        // Where the label's ink is at least half opaque, as the glyphs' sprites show it.
        std::vector<bool> inked(static_cast<size_t>(bw) * static_cast<size_t>(bh), false);
        int inkedCount = 0;
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                // Samples at the pixel's centre, in the screen coordinates the glyph sprites use.
                const float px = static_cast<float>(bx + x) + 0.5f;
                const float py = static_cast<float>(by + y) + 0.5f;
                uint32_t ink = 0;
                for (const DrawnSprite& g : glyphs) {
                    // The left and top edges belong to a glyph, the right and bottom ones do not,
                    // so a pixel centre on the border of two touching glyphs falls to just one.
                    if (px < g.x0 || px >= g.x1 || py < g.y0 || py >= g.y1) {
                        continue;
                    }
                    // Carries the pixel's relative place in the glyph over to the glyph's
                    // rectangle in the font sheet, then to texels. With a glyph from x 100 to 120,
                    // a centre at 105.5 lies 0.275 of the way from u0 to u1.
                    const float tx = (g.u0 + (px - g.x0) / g.Width() * (g.u1 - g.u0)) *
                                     static_cast<float>(font.width);
                    const float ty = (g.v0 + (py - g.y0) / g.Height() * (g.v1 - g.v0)) *
                                     static_cast<float>(font.height);
                    // Where glyphs overlap the strongest alpha counts; they are not added up.
                    ink = std::max(ink, fixtures::SampleLinear(font, tx, ty) >> 24);
                }
                inked[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)] =
                    ink >= 128;
                inkedCount += ink >= 128;
            }
        }
        // Without any ink the checks below would have nothing to look at and would pass.
        EXPECT_GT(inkedCount, 0);
        const int normal = UIButton::NormalStyleCode(c.style);
        for (int code : {normal, UIButton::HoveredStyleCode(c.style)}) {
            SCOPED_TRACE(code == normal ? "plain" : "hovered");
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            UICanvas::GetStyleUV(code, &u0, &v0, &u1, &v1);
            const platform::Image shown = fixtures::SampleQuad(sheet, u0, v0, u1, v1, bw, bh);
            // Taken anew for each state, as the plain and hovered pictures may differ in
            // brightness. The picture comes from the sheet alone, so the label does not affect it.
            const double middle = Luminance(fixtures::PixelAt(shown, bw / 2, bh / 2));
            // A place outside the button counts as off the body, so ink touching the button's edge
            // fails too. With a middle brightness of 150, a fully opaque pixel needs at least 90.
            const auto onBody = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= bw || y >= bh) {
                    return false;
                }
                const uint32_t behind = fixtures::PixelAt(shown, x, y);
                return behind >> 24 == 255 && Luminance(behind) >= 0.6 * middle;
            };
            // The ink and a pixel round it.
            int onRim = 0;
            std::string first;
            for (int y = 0; y < bh; ++y) {
                for (int x = 0; x < bw; ++x) {
                    if (!inked[static_cast<size_t>(y) * static_cast<size_t>(bw) +
                               static_cast<size_t>(x)]) {
                        continue;
                    }
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            // The counter goes up only for a place off the body, and its old value
                            // of 0 marks the first one, which the message reports. A place next to
                            // several inked pixels is counted once for each.
                            if (!onBody(x + dx, y + dy) && onRim++ == 0) {
                                first = "(" + std::to_string(x + dx) + ", " +
                                        std::to_string(y + dy) + ") of the button";
                            }
                        }
                    }
                }
            }
            EXPECT_EQ(onRim, 0) << "label pixels off the body, the first at " << first;
        }
    }
}

TEST_F(UIPicturesTest, TheMessageBackgroundIsOpaqueEnoughThroughout)
{
    const platform::Image picture = fixtures::DecodePicture(dir / sample_data::kMessagePicture);
    ASSERT_EQ(picture.width, sample_data::kMessagePictureWidth);
    ASSERT_EQ(picture.height, sample_data::kMessagePictureHeight);
    // Looks at every seventh pixel both ways, about one in 49, which is enough for a broad
    // background and keeps the number of checks low.
    for (int y = 0; y < picture.height; y += 7) {
        for (int x = 0; x < picture.width; x += 7) {
            EXPECT_GT(fixtures::PixelAt(picture, x, y) >> 24, 150u) << x << "," << y;
        }
    }
}
