// Each tutorial tip as it is drawn over the sample story, with each window or bar that may open
// while it shows: no texel of the tip's panel lies under any of them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "scenes/chapter_layers.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/level_manager.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using Step = std::function<void(GameHarness&, Level*)>;

// One row of the table: open puts a window or the bar on screen, the tip is shown over it and
// measured, then close undoes what open did, so the next row starts from the plain level.
struct Case {
    const char* what;
    int tip;
    const char* level;
    // Empty when no back scene is wanted; the test turns "" into a null pointer before it calls
    // GoToLevel.
    const char* backScene;
    Step open;
    Step close;
};

// What covers the screen now: the display's windows and buttons, and the bar's pieces.
std::vector<DrawnSprite> Covers(GameHarness& h)
{
    LevelManager* manager = h.GetGame()->GetLevelManager();
    UICanvas* canvas = manager->GetHud()->GetCanvas();
    std::vector<DrawnSprite> covers = DrawnWindows(h.GetRenderer(), canvas);
    for (const DrawnButton& button : DrawnButtons(h.GetRenderer(), canvas)) {
        covers.push_back(button.sprite);
    }
    // The bar's pieces are sprites of a layer, not windows of the canvas, so they are gathered
    // separately. Pieces outside the screen are dropped, as they can hide nothing.
    for (const DrawnSprite& piece : DrawnSprites(h.GetRenderer(), "INVENTORY", "AdventureUILayer")) {
        if (IsOnScreen(piece)) {
            covers.push_back(piece);
        }
    }
    return covers;
}

// The first texel of the drawn tip that shows under a cover, as "(x, y) under <layer> at
// (x0, y0)-(x1, y1)"; "" when none does.
std::string TipTexelUnderACover(Layer* layer, const DrawnSprite& tip,
                                const std::vector<DrawnSprite>& covers)
{
    const float width = static_cast<float>(layer->GetTextureWidth());
    const float height = static_cast<float>(layer->GetTextureHeight());
    // The tip's texture coordinates become texel positions, and sx and sy the screen size of one
    // texel. With a 256 wide texture, u0 0.25 and u1 0.75, the tip spans texels 64 to 192; drawn
    // 256 wide, sx is 2, and texel 70 starts 12 to the right of tip.x0.
    const float tu0 = tip.u0 * width;
    const float tv0 = tip.v0 * height;
    const float sx = tip.Width() / (tip.u1 * width - tu0);
    const float sy = tip.Height() / (tip.v1 * height - tv0);
    // A texel counts when its centre lies inside the drawn part: if tv0 is 10.6, the loop starts
    // at 10, whose centre 10.5 is skipped below, and row 11 is the first tested.
    for (auto ty = static_cast<int32_t>(std::floor(tv0)); ty + 0.5f < tip.v1 * height; ++ty) {
        for (auto tx = static_cast<int32_t>(std::floor(tu0)); tx + 0.5f < tip.u1 * width; ++tx) {
            // Fully transparent texels are passed over, so a window may overlap the empty margin
            // around the panel.
            if (tx + 0.5f < tu0 || ty + 0.5f < tv0 || layer->GetTexelAlpha(tx, ty) <= 0) {
                continue;
            }
            const float x0 = tip.x0 + (static_cast<float>(tx) - tu0) * sx;
            const float y0 = tip.y0 + (static_cast<float>(ty) - tv0) * sy;
            for (const DrawnSprite& c : covers) {
                // Strict comparisons let edges touch: a texel ending at x 100 is not under a cover
                // that starts at 100.
                if (x0 < c.x1 && c.x0 < x0 + sx && y0 < c.y1 && c.y0 < y0 + sy) {
                    return "(" + std::to_string(x0) + ", " + std::to_string(y0) + ") under " +
                           c.layer + " at (" + std::to_string(c.x0) + ", " +
                           std::to_string(c.y0) + ")-(" + std::to_string(c.x1) + ", " +
                           std::to_string(c.y1) + ")";
                }
            }
        }
    }
    return "";
}

void PauseFromMenu(GameHarness& h, Level*)
{
    EXPECT_TRUE(h.ClickButton(h.GetGame()->GetLevelManager()->GetHud()->GetCanvas(), "MENU"));
}

void ResumeGame(GameHarness& h, Level*)
{
    EXPECT_TRUE(
        h.ClickButton(h.GetGame()->GetLevelManager()->GetHud()->GetCanvas(), "Resume Game"));
}

// An item in the bar and the bar opened by its button, then closed by it again.
void OpenTheBar(GameHarness& h, Level*)
{
    Inventory* bar = h.GetGame()->GetLevelManager()->GetInventory();
    InventoryItem* hammer = bar->FindItem("Hammer");
    ASSERT_NE(hammer, nullptr);
    bar->PutItemInBar(hammer);
    h.ClickAt(507, 743);
    // Waiting for the Open state keeps the covers from being measured while the bar is still on
    // its way.
    ASSERT_TRUE(h.StepUntil([bar] { return bar->GetBarState() == BarState::Open; }, 200));
}

void CloseTheBar(GameHarness& h, Level*)
{
    Inventory* bar = h.GetGame()->GetLevelManager()->GetInventory();
    // The open bar's button is pressed at y 660, 83 above the place where the closed bar's was.
    // The wait ends once the state leaves Open, which may be before the bar is fully shut.
    h.ClickAt(507, 660);
    h.StepUntil([bar] { return bar->GetBarState() != BarState::Open; }, 200);
}

// Wraps a member function without arguments as a Step. T comes from the member pointer, and a
// level of another type fails the assertion before the call.
template <typename T>
Step Call(void (T::*operation)())
{
    return [operation](GameHarness&, Level* level) {
        T* typed = dynamic_cast<T*>(level);
        ASSERT_NE(typed, nullptr);
        (typed->*operation)();
    };
}

TEST(TipPlaces, NoWindowOrBarThatMayShowWithATipCoversItsPanel)
{
    // Rows for the same level stand together, so the level is changed only where the name differs
    // from the row before.
    const Case cases[] = {
        {"the first tip, paused", 1, "C1L1V1", "", PauseFromMenu, ResumeGame},
        {"the first tip, the bar open", 1, "C1L1V1", "", OpenTheBar, CloseTheBar},
        {"the second tip, paused", 2, "C1L1V1", "", PauseFromMenu, ResumeGame},
        {"the second tip, the bar open", 2, "C1L1V1", "", OpenTheBar, CloseTheBar},
        {"the third tip, the hint shown", 3, "PondShed", "C1L4V1", Call(&Level::RequestHint),
         Call(&LevelCollect::CloseHintWindow)},
        {"the third tip, paused", 3, "PondShed", "C1L4V1", Call(&Level::OpenPauseMenu),
         Call(&LevelCollect::ClosePauseMenu)},
        {"the fourth tip, the hint shown", 4, "PondShed", "C1L4V1", Call(&Level::RequestHint),
         Call(&LevelCollect::CloseHintWindow)},
        {"the fourth tip, paused", 4, "PondShed", "C1L4V1", Call(&Level::OpenPauseMenu),
         Call(&LevelCollect::ClosePauseMenu)},
    };
    fixtures::TempDir profiles;
    GameHarness h(fixtures::SampleTree(), profiles.Path());
    ASSERT_TRUE(h.SeedPlayer("Ann", "Garden"));
    fixtures::AddEndlessSampleMovies(h.movies);
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.ToMainMenu());
    ASSERT_TRUE(h.PutPlayerAtChapter("Garden"));
    ASSERT_TRUE(h.StartGameAndLoad());
    ASSERT_TRUE(h.SkipChapterStoryToLevel());
    LevelManager* manager = h.GetGame()->GetLevelManager();
    Layer* tips = h.GetRenderer()->FindLayer(ChapterLayers::kGroup, ChapterLayers::kTutorialLayer);
    ASSERT_NE(tips, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level* level = manager->GetCurrentLevel();
        // A jump replaces the current level, so the pointer is fetched again afterwards; open and
        // close both receive it.
        if (!level || std::string(level->name) != c.level) {
            manager->GoToLevel(c.level, c.backScene[0] ? c.backScene : nullptr,
                               TransitionMode::Immediate);
            ASSERT_TRUE(h.WaitForLevelShown(c.level, 100));
            level = manager->GetCurrentLevel();
        }
        // The tip after the window: a click that opens one may take a tip away.
        c.open(h, level);
        manager->ShowTutorialTip(c.tip);
        h.StepFrames(20);
        const std::vector<DrawnSprite> drawn = DrawnSprites(h.GetRenderer(), tips);
        // Exactly one sprite is required, since drawn[0] is the only one compared with the covers.
        ASSERT_EQ(drawn.size(), 1u);
        const std::vector<DrawnSprite> covers = Covers(h);
        // Without this check an empty list of covers would pass, because the search returns ""
        // when there is nothing to compare.
        EXPECT_GT(covers.size(), 2u);
        EXPECT_EQ(TipTexelUnderACover(tips, drawn[0], covers), "");
        c.close(h, level);
        h.StepFrames(10);
        manager->ShowTutorialTip(0);
    }
}

}  // namespace
