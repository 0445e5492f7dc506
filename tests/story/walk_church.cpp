// The Church: the chapel's scattered things carried back to their places above, which ends
// the chapter.
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "scenes/match/level_match.h"
#include "tests/game/match_moves.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/story/story_run.h"

namespace story {

namespace {

// The clue list as the player reads it, its rows 15 pixels apart: no glyph of one row shows
// ink where a glyph of another row does ("Bell" over "Three Crosses").
void ExpectClueRowsApart(StoryRun& run, const LevelMatch& altar)
{
    Renderer* renderer = run.GetGame()->GetRenderer();
    FontLayer* clues = renderer->FindFontLayer(altar.name, LevelMatch::kClueFontLayer);
    ASSERT_NE(clues, nullptr);
    // Each glyph's row, by the top of its sprite, and its ink.
    std::vector<std::pair<float, InkBox>> glyphs;
    std::set<float> rows;
    for (const DrawnSprite& glyph : DrawnSprites(renderer, clues)) {
        InkBox ink;
        if (DrawnInk(clues, glyph, &ink)) {
            glyphs.emplace_back(glyph.y0, ink);
            rows.insert(glyph.y0);
        }
    }
    // The altar lists more names than a row holds.
    ASSERT_GE(rows.size(), 2u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const InkBox& a = glyphs[i].second;
            const InkBox& b = glyphs[j].second;
            EXPECT_TRUE(glyphs[i].first == glyphs[j].first || !a.Meets(b))
                << "ink at " << a.x0 << "," << a.y0 << " to " << a.x1 << "," << a.y1
                << " meets ink at " << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
        }
    }
}

// The altar with its intro window closed, nothing carried yet.
LevelMatch* OpenAltar(StoryRun& run)
{
    auto* altar = dynamic_cast<LevelMatch*>(run.Current());
    EXPECT_NE(altar, nullptr);
    if (!altar) {
        return nullptr;
    }
    EXPECT_TRUE(altar->IsDialogOpen());
    EXPECT_EQ(altar->GetMatchedCount(), 0);
    ExpectClueRowsApart(run, *altar);
    run.PressButton("Close", 10);
    EXPECT_FALSE(altar->IsDialogOpen());
    return altar;
}

}  // namespace

void PlayChurch(StoryRun& run)
{
    ASSERT_STREQ(run.CurrentName(), "ChapelAltar");
    LevelMatch* altar = OpenAltar(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(altar, nullptr);
    ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, 0));
    ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, 1));
    ASSERT_NO_FATAL_FAILURE(run.ResumeHere("the chapel, a cross and the bell in place"));

    // The scene starts over.
    altar = OpenAltar(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(altar, nullptr);
    for (size_t i = 0; i < altar->GetObjects().size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(match_moves::Carry(run.Harness(), *altar, i));
    }
    ASSERT_TRUE(altar->IsDialogOpen());
    ASSERT_NO_FATAL_FAILURE(run.PressButton("Close", 0));
    ASSERT_NO_FATAL_FAILURE(run.ExpectChapterEnded("Cellar"));
}

}  // namespace story
