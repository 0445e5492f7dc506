// The pieces of the sample story the game knows by name, loaded as a player's chapter: the
// views it lays overlays and ambient animations on, the documents with their close-ups, the
// items its rules use lying where a player finds them and the spots that take them; and the
// documents of the lower lodge picked up by clicks, each opening its own close-up; and the
// boiler past the engine-room door and the Garden's planks, each taking items dropped from the
// bar in turn.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_movie_system.h"
#include "engine/renderer.h"
#include "engine/video_layer.h"
#include "game/game.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/progress_event.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/manager/level_manager.h"
#include "tests/game/timed_play_fixture.h"
#include "tests/harness/game_harness.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/saved_progress.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/story_table.h"

namespace {

struct PlacedItem {
    const char* itemId;
    // The view it lies in.
    const char* view;
    // The close-up picking it up or clicking it in the bar opens; "" for none.
    const char* closeUp;
};

struct UseSpot {
    const char* view;
    const char* itemId;
    // Where the use leads.
    const char* next;
};

struct ChapterPieces {
    const char* chapter;
    const char* firstView;
    std::vector<const char*> overlayViews;
    std::vector<const char*> ambientViews;
    std::vector<PlacedItem> items;
    std::vector<UseSpot> spots;
};

void PrintTo(const ChapterPieces& pieces, std::ostream* out) { *out << pieces.chapter; }

const std::vector<ChapterPieces>& Chapters()
{
    static const std::vector<ChapterPieces> chapters{
        {"Garden",
         "C1L1V1",
         {"C1L1V1", "C1L2V1", "C1L3V2", "C1L6V4"},
         {"C1L1V1", "C1L2V1", "C1L6V2"},
         {{"Hammer", "C1L2V1", ""},
          {"Nails", "C1L6V3", ""},
          {"ConfessionLetter", "ChurchPuzzleCabinet", "C3ConfessionLetter"}},
         {{"C1L6V3", "Nails", "C1L6V3b"}, {"C1L6V3b", "Hammer", "C1L6V4"}}},
        {"LodgeUpper",
         "LodgeUpperHall",
         {},
         {"FishBowl"},
         {{"Card", "C4L4V1", "C4Card"}, {"BoilerChart", "C4L4V1", "C4BoilerChart"}},
         {}},
        {"LodgeGround",
         "LodgeGroundView1",
         {},
         {"C5L4V1", "C4BoilerV3", "C4BoilerV4", "C4BoilerV5"},
         {{"Lighter", "StorageAreaTwo", ""},
          {"Coal", "C4BoilerV3", ""},
          {"DocLetter", "C5L4V1", "C5Letter"},
          {"MythBook", "C5L4V1", "C5MythBook"}},
         {{"C4BoilerV3", "Coal", "C4BoilerV4"}, {"C4BoilerV4", "Lighter", "C4BoilerV5"}}},
    };
    return chapters;
}

class SampleStoryPiecesTest : public ::testing::Test {
protected:
    void Begin(const char* chapterName, const char* firstView)
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        ASSERT_TRUE(harness->SeedPlayer("Ann", chapterName));
        fixtures::AddEndlessBackdropMovies(harness->movies);
        for (const std::string& movie : endingMovies) {
            AddEndingMovie(movie);
        }
        // The chapter's own intro plays, and ends, before its first view.
        for (const sample_data::StoryChapter& row : sample_data::kSampleChapters) {
            if (std::string(row.name) == chapterName &&
                std::string(row.introMovie) != ChapterFile::kNoIntroMovie) {
                AddEndingMovie(std::string("Videos/") + row.introMovie);
            }
        }
        ASSERT_TRUE(harness->Start());
        chapter = harness->GetGame()->GetLevelManager();
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->WaitForLevelShown(firstView, 200));
    }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    LevelAdventure* View(const char* name)
    {
        return dynamic_cast<LevelAdventure*>(chapter->FindLevel(name));
    }

    InventoryItem* Item(const char* id) { return chapter->GetInventory()->FindItem(id); }

    // A movie of the sample tree (path under "./data/gfx/") that ends after three seconds,
    // as a view's first-entry movie does.
    void AddEndingMovie(const std::string& rel)
    {
        SCOPED_TRACE(rel);
        ASSERT_TRUE(std::filesystem::is_regular_file(fixtures::SampleFile("data/gfx/" + rel)));
        platform::HeadlessMovieSpec spec;
        spec.frameCount = 24;
        spec.intervalMs = 125;
        harness->movies.Add("./data/gfx/" + rel, spec);
    }

    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }

    // Clicks the item's picture, and waits for the close-up its flight to the bar opens.
    void PickUpInto(const char* itemId, const char* closeUp)
    {
        SCOPED_TRACE(itemId);
        ASSERT_EQ(Item(itemId)->GetState(), InventoryItemState::InScene);
        ASSERT_TRUE(harness->PickUpItem(itemId));
        ASSERT_TRUE(harness->WaitForLevel(closeUp, 400));
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                return !chapter->IsFading() &&
                       Item(itemId)->GetState() == InventoryItemState::InBar;
            },
            400));
        EXPECT_STREQ(chapter->GetCurrentLevel()->name, closeUp);
    }

    fixtures::TempDir profiles;
    // Movies Begin adds that end; every other movie but the backdrops is unknown.
    std::vector<std::string> endingMovies;
    std::unique_ptr<GameHarness> harness;
    LevelManager* chapter = nullptr;
};

class SampleStoryChapterPiecesTest : public SampleStoryPiecesTest,
                                     public ::testing::WithParamInterface<ChapterPieces> {};

TEST_P(SampleStoryChapterPiecesTest, TheNamedViewsItemsAndCloseUpsAreWhereTheGameLooks)
{
    const ChapterPieces& pieces = GetParam();
    Begin(pieces.chapter, pieces.firstView);
    Renderer* renderer = harness->GetGame()->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    for (const char* name : pieces.overlayViews) {
        SCOPED_TRACE(name);
        ASSERT_NE(View(name), nullptr);
        EXPECT_NE(renderer->FindLayer(name, LevelAdventure::kOverlayLayer), nullptr);
    }
    for (const char* name : pieces.ambientViews) {
        SCOPED_TRACE(name);
        ASSERT_NE(View(name), nullptr);
        EXPECT_NE(renderer->FindLayer(name, LevelAdventure::kAnimationLayer), nullptr);
    }
    for (const PlacedItem& placed : pieces.items) {
        SCOPED_TRACE(placed.itemId);
        InventoryItem* item = Item(placed.itemId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetState(), InventoryItemState::InScene);
        EXPECT_STREQ(item->GetScene(), placed.view);
        EXPECT_NE(View(placed.view), nullptr);
        EXPECT_STREQ(item->GetCloseUpScene(), placed.closeUp);
        if (placed.closeUp[0] != '\0') {
            EXPECT_NE(View(placed.closeUp), nullptr);
        }
    }
    for (const UseSpot& use : pieces.spots) {
        SCOPED_TRACE(std::string(use.view) + " takes " + use.itemId);
        LevelAdventure* view = View(use.view);
        ASSERT_NE(view, nullptr);
        EXPECT_NE(View(use.next), nullptr);
        bool found = false;
        for (int32_t i = 0; i < view->GetHotspotCount(); ++i) {
            const Hotspot* spot = view->GetHotspot(i);
            found = found || (spot->kind == static_cast<int32_t>(HotspotKind::ItemSpot) &&
                              std::strcmp(spot->secondText, use.itemId) == 0 &&
                              std::strcmp(spot->thirdText, use.next) == 0);
        }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SampleChapters, SampleStoryChapterPiecesTest,
                         ::testing::ValuesIn(Chapters()),
                         [](const ::testing::TestParamInfo<ChapterPieces>& info) {
                             return std::string(info.param.chapter);
                         });

// The workbench off the lower hall: the doctor's letter opens its close-up on its way to the
// bar, whose way back returns to the bench; then the book of myths opens its own. Over the
// book the letter in the bar opens nothing, as the two are twins; from the bench it opens.
TEST_F(SampleStoryPiecesTest, EachDocumentOnTheWorkbenchOpensItsOwnCloseUp)
{
    Begin("LodgeGround", "LodgeGroundView1");
    TravelTo("C5L4V1");
    PickUpInto("DocLetter", "C5Letter");
    TravelTo("C5L4V1");
    PickUpInto("MythBook", "C5MythBook");

    ASSERT_TRUE(harness->PressBarSlot("DocLetter"));
    // Longer than the way to another close-up takes below.
    harness->StepFrames(200);
    EXPECT_STREQ(chapter->GetCurrentLevel()->name, "C5MythBook");
    EXPECT_FALSE(chapter->IsFading());

    TravelTo("C5L4V1");
    ASSERT_TRUE(harness->PressBarSlot("DocLetter"));
    ASSERT_TRUE(harness->WaitForLevel("C5Letter", 200));
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});
}

class ItemChainPlayTest : public timed_play::TimedPlayFixture {
protected:
    InventoryItemState State(const char* id)
    {
        InventoryItem* item = chapter->GetInventory()->FindItem(id);
        return item ? item->GetState() : InventoryItemState::Empty;
    }

    // The item taken from its slot of the opened bar and dropped on the spot of the view
    // that the story table says takes it.
    void DropOnItemSpot(const char* id)
    {
        SCOPED_TRACE(id);
        ASSERT_TRUE(harness->DropOnItemSpot(id));
    }

    bool LeadsTo(const char* view, const char* target)
    {
        const std::vector<std::string> links = LinkTargets(view);
        return std::find(links.begin(), links.end(), target) != links.end();
    }
};

// The lighter fetched and the door's panel skipped open; the coal lying by the boiler goes in
// its firebox, the lighter lights it, and each time the door's way leads to the boiler as it
// now is.
TEST_F(ItemChainPlayTest, CoalThenTheLighterFireTheBoilerAndTheDoorsWayFollows)
{
    StartIn("LodgeGround");
    ASSERT_STREQ(CurrentName(), "LodgeGroundView1");
    TravelTo("C4L1V1");
    TravelTo("StorageAreaTwo");
    ASSERT_TRUE(harness->PickUpItem("Lighter"));
    ASSERT_TRUE(
        harness->StepUntil([&] { return State("Lighter") == InventoryItemState::InBar; }, 400));
    TravelTo("C4L1V1");
    TravelTo("FlashingLights");
    Skip();
    CloseSolvedInto("C4L1V2");

    TravelTo("C4BoilerV3");
    ASSERT_TRUE(harness->PickUpItem("Coal"));
    ASSERT_TRUE(
        harness->StepUntil([&] { return State("Coal") == InventoryItemState::InBar; }, 400));
    DropOnItemSpot("Coal");
    ASSERT_TRUE(harness->WaitForLevel("C4BoilerV4", 200));
    EXPECT_EQ(State("Coal"), InventoryItemState::Used);
    EXPECT_TRUE(LeadsTo("C4L1V2", "C4BoilerV4"));

    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    DropOnItemSpot("Lighter");
    ASSERT_TRUE(harness->WaitForLevel("C4BoilerV5", 200));
    EXPECT_EQ(State("Lighter"), InventoryItemState::Used);
    EXPECT_TRUE(LeadsTo("C4L1V2", "C4BoilerV5"));
    // The drops' sound and the boiler's are there (this fixture plays no menu movies).
    for (const std::string& missing : harness->MissingDataFiles()) {
        EXPECT_EQ(missing.find("/sfx/"), std::string::npos) << missing;
    }
}

// The hammer kept from the shed; past the solved telephone its nails go in the loose planks,
// the hammer knocks them home, and the pond's way past the table then leads to the ladder
// corner with its overlay.
TEST_F(ItemChainPlayTest, TheNailsThenTheHammerOpenTheLadderCorner)
{
    StartIn("");
    ASSERT_STREQ(CurrentName(), "C1L1V1");
    TravelTo("C1L2V1");
    ASSERT_TRUE(harness->PickUpItem("Hammer"));
    ASSERT_TRUE(
        harness->StepUntil([&] { return State("Hammer") == InventoryItemState::InBar; }, 400));
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("C1L6V2");
    TravelTo("Phone_Puzzle");
    Skip();
    CloseSolvedInto("C1L6V3");

    ASSERT_TRUE(harness->PickUpItem("Nails"));
    ASSERT_TRUE(
        harness->StepUntil([&] { return State("Nails") == InventoryItemState::InBar; }, 400));
    DropOnItemSpot("Nails");
    ASSERT_TRUE(harness->WaitForLevel("C1L6V3b", 200));
    EXPECT_TRUE(LeadsTo("C1L4V1", "C1L6V3b"));

    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    DropOnItemSpot("Hammer");
    ASSERT_TRUE(harness->WaitForLevel("C1L6V4", 200));
    EXPECT_EQ(State("Hammer"), InventoryItemState::Used);
    EXPECT_TRUE(LeadsTo("C1L4V1", "C1L6V4"));
    EXPECT_NE(game->GetRenderer()->FindLayer("C1L6V4", LevelAdventure::kOverlayLayer), nullptr);
}

// The side views the game hands a gift in once their first-entry movie has faded: each
// reached by clicks, its movie shown with its soundtrack and nothing given while it runs, then
// the gift flying to the bar; back on the menu the saved log holds the gift found and the
// movie seen, so a resumed chapter neither plays the movie again nor loses the gift.
struct GiftStep {
    // Reached by the link the story table leads to it, or by the puzzle's solved dialog.
    const char* level;
    // The puzzle current now is skipped, and its solved dialog closed into level.
    bool skip;
};

struct GiftCase {
    const char* chapter;
    const char* firstView;
    const char* movie;
    std::vector<GiftStep> route;
    const char* view;
    const char* itemId;
};

void PrintTo(const GiftCase& gift, std::ostream* out) { *out << gift.view; }

class SampleStoryGiftTest : public SampleStoryPiecesTest,
                            public ::testing::WithParamInterface<GiftCase> {};

TEST_P(SampleStoryGiftTest, TheFirstEntryMovieEndsAndItsGiftReachesTheBar)
{
    const GiftCase& gift = GetParam();
    endingMovies = {gift.movie};
    Begin(gift.chapter, gift.firstView);
    for (const GiftStep& step : gift.route) {
        if (step.skip) {
            SCOPED_TRACE(step.level);
            ASSERT_TRUE(harness->SkipPuzzle());
            ASSERT_TRUE(harness->CloseSolvedInto(step.level));
        } else {
            ASSERT_NO_FATAL_FAILURE(TravelTo(step.level));
        }
    }
    ASSERT_STREQ(chapter->GetCurrentLevel()->name, gift.view);
    LevelAdventure* view = View(gift.view);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsMoviePlayed());
    VideoLayer* movie = view->GetMovieLayer();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->HasFirstFrame());
    EXPECT_GT(view->GetMovieSound(), 0);
    // A second into the movie it still runs, and the gift lies nowhere yet.
    harness->StepFrames(60);
    ASSERT_EQ(view->GetMovieLayer(), movie);
    EXPECT_FALSE(movie->IsFinished());
    EXPECT_EQ(Item(gift.itemId)->GetState(), InventoryItemState::Loaded);

    ASSERT_TRUE(harness->StepUntil([&] { return view->GetMovieLayer() == nullptr; }, 600));
    EXPECT_EQ(harness->GetGame()->GetRenderer()->FindLayer(gift.view, LevelAdventure::kMovieLayer),
              nullptr);
    ASSERT_TRUE(harness->StepUntil(
        [&] { return Item(gift.itemId)->GetState() == InventoryItemState::InBar; }, 400));
    EXPECT_STREQ(chapter->GetCurrentLevel()->name, gift.view);
    EXPECT_EQ(harness->MissingDataFiles(), std::vector<std::string>{});

    ASSERT_TRUE(harness->QuitToMainMenu());
    Profile saved("Ann");
    ASSERT_TRUE(fixtures::ReadSavedProgress(harness->GetGame()->GetProfileManager()->GetFolder(), "Ann", &saved));
    bool found = false;
    bool seen = false;
    for (const ProgressEvent& event : saved.GetProgressLog()) {
        found = found || (event.kind == ProgressEventKind::ItemFound &&
                          std::strcmp(event.textA, gift.itemId) == 0);
        seen = seen || (event.kind == ProgressEventKind::Milestone &&
                        std::strcmp(event.textA, "InitialMoviePlayed") == 0 &&
                        std::strcmp(event.textB, gift.view) == 0);
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(
    SampleGifts, SampleStoryGiftTest,
    ::testing::Values(
        GiftCase{"LodgeUpper",
                 "LodgeUpperHall",
                 "LodgeUpper/C2L3V3/PuzzlePiece.avi",
                 {{"C2L3V3", false}},
                 "C2L3V3",
                 "PuzzlePiece2"},
        // Past the pond and the telephone to the chapel wall, whose tiles are skipped; the
        // opened cabinet's way back leads to the opened wall.
        GiftCase{"Garden",
                 "C1L1V1",
                 "Garden/C3L9V2/Hook.avi",
                 {{"C1L2V1", false},
                  {"C1L3V1", false},
                  {"C1L4V1", false},
                  {"C1L6V2", false},
                  {"C3L6V3", false},
                  {"ChurchPuzzle", false},
                  {"ChurchPuzzleCabinet", true},
                  {"C3L6V4", false},
                  {"C3L9V2", false}},
                 "C3L9V2",
                 "Hook"}),
    [](const ::testing::TestParamInfo<GiftCase>& info) {
        return std::string(info.param.chapter);
    });

}  // namespace
