// The main menu fading in again after "Quit to Main Menu", with the sample's pictures: while
// its buttons fade in, each shows only its own label.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/platform/image.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

// The menu's moving backdrop (fog, water, boat) lies below this depth; the pictures of the page
// over it (title, button plates) from here up to the canvas.
constexpr int32_t kPageDepth = 105;

// The pictures the renderer reads, decoded once each.
const platform::Image& Picture(const std::string& gamePath)
{
    static std::map<std::string, platform::Image> decoded;
    auto it = decoded.find(gamePath);
    if (it == decoded.end()) {
        // The layers keep the path the game opened, "./data/...".
        const std::string rel = gamePath.rfind("./", 0) == 0 ? gamePath.substr(2) : gamePath;
        it = decoded.emplace(gamePath, fixtures::DecodePicture(fixtures::SampleFile(rel))).first;
    }
    return it->second;
}

// The texels the sprite shows on the logical pixels of the box, at each pixel's centre; empty
// when it shows none there.
std::vector<uint32_t> TexelsUnder(const DrawnSprite& s, float left, float top, float right,
                                  float bottom)
{
    std::vector<uint32_t> texels;
    const platform::Image& image = Picture(s.picture);
    if (image.width <= 0 || s.Width() <= 0.0f || s.Height() <= 0.0f) {
        return texels;
    }
    for (float y = std::max(top, s.y0) + 0.5f; y < std::min(bottom, s.y1); y += 1.0f) {
        for (float x = std::max(left, s.x0) + 0.5f; x < std::min(right, s.x1); x += 1.0f) {
            const float u = s.u0 + (x - s.x0) / s.Width() * (s.u1 - s.u0);
            const float v = s.v0 + (y - s.y0) / s.Height() * (s.v1 - s.v0);
            const int tx = std::min(image.width - 1, static_cast<int>(u * image.width));
            const int ty = std::min(image.height - 1, static_cast<int>(v * image.height));
            texels.push_back(fixtures::PixelAt(image, tx, ty));
        }
    }
    return texels;
}

TEST(MenuAfterQuitTest, EachFadingButtonShowsItsOwnLabelAndNothingWrittenBeneathIt)
{
    fixtures::TempDir profiles;
    GameHarness harness(fixtures::SampleTree(), profiles.Path());
    fixtures::AddSampleMovies(harness.movies);
    ASSERT_TRUE(harness.SeedPlayer("Ann", "Garden"));
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.ToMainMenu());
    ASSERT_TRUE(harness.StartGameAndLoad());
    ASSERT_TRUE(harness.SkipChapterStoryToLevel());
    ASSERT_TRUE(harness.QuitToMainMenu());

    Game* game = harness.GetGame();
    MainMenu* menu = game->GetMainMenu();
    ASSERT_NE(menu, nullptr);
    UICanvas* canvas = menu->GetCanvas();
    const int32_t canvasDepth = canvas->GetSpriteLayer()->GetDepth();
    int fadingFrames = 0;
    // "<label> over <picture>" for each picture with something drawn beneath a fading button.
    std::set<std::string> written;
    for (int frame = 0; frame < 60; ++frame) {
        const std::vector<DrawnButton> buttons = DrawnButtons(harness.GetRenderer(), canvas);
        ASSERT_EQ(buttons.size(), 4u);
        bool fading = false;
        for (const DrawnButton& button : buttons) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", " + button.label);
            const DrawnSprite& b = button.sprite;
            fading = fading || b.alpha < 255;
            // The button's own label, on the canvas's font, and no other text over it.
            EXPECT_NE(button.label, "");
            for (const DrawnSprite& glyph :
                 DrawnSprites(harness.GetRenderer(), "MAINMENU", "MainMenuBigFont")) {
                EXPECT_FALSE(glyph.x0 < b.x1 && b.x0 < glyph.x1 && glyph.y0 < b.y1 &&
                             b.y0 < glyph.y1);
            }
            // What the fading button lets through from the page beneath it is plain: a label
            // there would read as a second, larger one.
            for (const DrawnSprite& s : DrawnSprites(harness.GetRenderer())) {
                if (s.layer.rfind("MAINMENU_", 0) != 0 || s.depth < kPageDepth ||
                    s.depth >= canvasDepth) {
                    continue;
                }
                const std::vector<uint32_t> texels = TexelsUnder(s, b.x0, b.y0, b.x1, b.y1);
                for (uint32_t t : texels) {
                    if (t != texels.front()) {
                        written.insert(button.label + " over " + s.picture);
                        break;
                    }
                }
            }
        }
        if (!fading) {
            break;
        }
        ++fadingFrames;
        harness.Step();
    }
    // The frames looked at are those of the fade-in.
    EXPECT_GT(fadingFrames, 0);
    EXPECT_EQ(written, std::set<std::string>{});
    EXPECT_EQ(menu, game->GetMainMenu());
}

}  // namespace
