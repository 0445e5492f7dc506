// The world a player leaves and the one "Start Game" rebuilds from the saved progress, compared
// fact by fact at points of the sample story reached by clicks and drags: inside a
// hidden-object scene and after it, right after each puzzle's solve, inside a document
// close-up, during and after a first-entry movie, after an item was picked up and used, in a
// place and a match scene, and after a lock box. And the comparison's own account of a
// difference.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sprite_animation.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/box/level_box_and_keys.h"
#include "scenes/collect/level_collect.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "scenes/place/level_place.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/world_snapshot.h"
#include "tests/support/sample_movies.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(WorldSnapshotDiffTest, AnUnexpectedDifferenceIsNamedWithBothValues)
{
    const WorldSnapshot left = {{"current", "C1L2V1"},
                                {"view C1L2V1 hotspot 3", "kind 3 active 1 -> A board | Hammer"},
                                {"item Hammer", "state 4 slot 0"}};
    WorldSnapshot resumed = left;
    resumed["view C1L2V1 hotspot 3"] = "kind 3 active 0 -> A board | Hammer";
    resumed.erase("item Hammer");
    resumed["item Nails"] = "state 1";
    EXPECT_EQ(DiffWorlds(left, resumed),
              "item Hammer: left 'state 4 slot 0' resumed missing\n"
              "item Nails: left missing resumed 'state 1'\n"
              "view C1L2V1 hotspot 3: left 'kind 3 active 1 -> A board | Hammer' resumed "
              "'kind 3 active 0 -> A board | Hammer'\n");
    EXPECT_EQ(DiffWorlds(left, left), "");
}

TEST(WorldSnapshotDiffTest, AnExpectedDifferenceIsPassedOverAndOnlyThatOne)
{
    const WorldSnapshot left = {{"level PondShed back", "C1L4V1"},
                                {"scene PondShed uncoded object 13", "Acorn found"},
                                {"scene PondShed object 2", "CrayonBlue found"}};
    WorldSnapshot resumed = left;
    resumed["level PondShed back"] = "";
    resumed["scene PondShed uncoded object 13"] = "Acorn still hidden";
    EXPECT_EQ(DiffWorlds(left, resumed), "");
    resumed["scene PondShed object 2"] = "CrayonBlue still hidden";
    EXPECT_EQ(DiffWorlds(left, resumed),
              "scene PondShed object 2: left 'CrayonBlue found' resumed 'CrayonBlue still "
              "hidden'\n");
    // A table of the caller's own replaces the game's.
    const std::vector<ExpectedDifference> none;
    EXPECT_NE(DiffWorlds(left, resumed, none).find("level PondShed back: left 'C1L4V1' "
                                                   "resumed ''\n"),
              std::string::npos);
}

TEST(WorldSnapshotDiffTest, PatternsMatchAnyRunOfCharactersWhereTheyHoldAStar)
{
    struct Case {
        const char* pattern;
        const char* key;
        bool matches;
    };
    for (const Case& c : {Case{"level * back", "level C1L2V1 back", true},
                          Case{"level * back", "level C1L2V1 backs", false},
                          Case{"level * back", "level  back", true},
                          Case{"scene * uncoded object *", "scene A uncoded object 12", true},
                          Case{"scene * uncoded object *", "scene A object 2", false},
                          Case{"*", "", true},
                          Case{"a*b*c", "axxbyybc", true},
                          Case{"a*b*c", "axxcyyb", false},
                          Case{"exact", "exact", true},
                          Case{"exact", "exactly", false}}) {
        EXPECT_EQ(MatchesPattern(c.pattern, c.key), c.matches) << c.pattern << " / " << c.key;
    }
}

TEST(WorldSnapshotDiffTest, EveryExpectedDifferenceSaysWhy)
{
    for (const ExpectedDifference& row : ResumeDifferences()) {
        ASSERT_NE(row.pattern, nullptr);
        ASSERT_NE(row.why, nullptr);
        EXPECT_GT(std::string(row.why).size(), 10u) << row.pattern;
    }
}

// The sample story played by clicks, left at a point, and resumed by a fresh game on the same
// profiles folder.
class ResumeEqualsPlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(seeded = SeedAnn()); }

    void TearDown() override
    {
        if (harness) {
            harness->Close();
        }
    }

    // "Ann", before any game runs, with her story standing at the start of a chapter.
    bool SeedAnn(const char* chapterName = "")
    {
        GameHarness seeder(fixtures::SampleTree(), profiles.Path());
        return seeder.SeedPlayer("Ann", chapterName);
    }

    // A game on the profiles folder, from the logos to the chapter's first level or to where
    // the player left it, the chapter's story skipped.
    void Open()
    {
        harness = std::make_unique<GameHarness>(fixtures::SampleTree(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        fixtures::AddSampleMovies(harness->movies);
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        chapter = game->GetLevelManager();
        ASSERT_TRUE(harness->ToMainMenu());
        ASSERT_TRUE(harness->StartGameAndLoad());
        ASSERT_TRUE(harness->SkipChapterStoryToLevel(50));
    }

    enum class Leave { ThroughTheMenu, ByClosingTheWindow };

    // The world now; the player quits to the menu, or closes the window, and the game shuts
    // down; a fresh game resumes; its world must be the one left but for what the saved
    // progress leaves out.
    void ExpectResumeEqualsPlay(Leave leave = Leave::ThroughTheMenu)
    {
        harness->StepFrames(10);
        const WorldSnapshot left = CaptureWorld(game);
        ASSERT_FALSE(left.empty());
        const bool quit = leave == Leave::ThroughTheMenu ? harness->QuitAndClose()
                                                         : harness->Close() == 0;
        harness.reset();
        ASSERT_TRUE(quit);
        Open();
        const WorldSnapshot resumed = CaptureWorld(game);
        EXPECT_EQ(resumed.at("current"), left.at("current"));
        EXPECT_EQ(DiffWorlds(left, resumed), "");
    }

    void ClickAt(float x, float y) { harness->ClickAt(x, y); }

    // The link the story table leads to that level taken, and the level shown.
    void TravelTo(const char* level) { ASSERT_TRUE(harness->TravelTo(level, 100)); }

    InventoryItem* Item(const char* id) { return chapter->GetInventory()->FindItem(id); }

    bool InBar(const char* id)
    {
        return harness->StepUntil(
            [&] { return Item(id) && Item(id)->GetState() == InventoryItemState::InBar; }, 400);
    }

    // The bar opened by its button, the item taken from its slot, and dropped on the spot of
    // the view that the story table says takes it.
    void DropOnItemSpot(const char* id) { ASSERT_TRUE(harness->DropOnItemSpot(id)); }

    void Skip() { ASSERT_TRUE(harness->SkipPuzzle()); }

    // The puzzle skipped, its solved dialog closed into the level it leads to.
    void SkipInto(const char* next)
    {
        Skip();
        ASSERT_TRUE(harness->CloseSolvedInto(next));
    }

    fixtures::TempDir profiles;
    bool seeded = false;
    std::unique_ptr<GameHarness> harness;
    Game* game = nullptr;
    LevelManager* chapter = nullptr;
};

TEST_F(ResumeEqualsPlayTest, InsideTheGardensHiddenObjectSceneAfterSomeFinds)
{
    Open();
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("PondShed");
    const auto take = [&](int32_t index) {
        auto* scene = dynamic_cast<LevelCollect*>(chapter->GetCurrentLevel());
        ASSERT_NE(scene, nullptr);
        const LevelObject* object = scene->GetObject(index);
        ClickAt(object->x + object->width / 2.0f, object->y + object->height / 2.0f);
        ASSERT_EQ(object->active, 0) << object->internalName;
        harness->StepFrames(5);
    };
    for (int32_t index : {0, 2}) {
        ASSERT_NO_FATAL_FAILURE(take(index));
    }
    {
        SCOPED_TRACE("left through the menu");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    // A third find and the scene's last object, the code's last character, then the window
    // closed: the game saves the scene's code as it shuts down.
    ASSERT_NO_FATAL_FAILURE(take(5));
    const auto* shed = dynamic_cast<LevelCollect*>(chapter->GetCurrentLevel());
    ASSERT_NE(shed, nullptr);
    ASSERT_NO_FATAL_FAILURE(take(shed->GetObjectCount() - 1));
    SCOPED_TRACE("left by closing the window");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay(Leave::ByClosingTheWindow));
}

TEST_F(ResumeEqualsPlayTest, AfterTheHiddenObjectSceneIsFinishedAndItsRewardTaken)
{
    Open();
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("PondShed");
    auto* shed = dynamic_cast<LevelCollect*>(chapter->GetCurrentLevel());
    ASSERT_NE(shed, nullptr);
    for (int32_t i = 0; i < shed->GetObjectCount(); ++i) {
        const LevelObject* object = shed->GetObject(i);
        if (object->active) {
            ClickAt(object->x + object->width / 2.0f, object->y + object->height / 2.0f);
            harness->StepFrames(5);
        }
    }
    ASSERT_TRUE(harness->StepUntil([&] { return shed->IsWindowOpen(); }, 10));
    ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40));
    ASSERT_TRUE(harness->WaitForLevel("C1L4V1", 5));
    ASSERT_TRUE(InBar("Lantern"));
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, RightAfterTheGardenTelephoneIsSolved)
{
    Open();
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("C1L6V2");
    TravelTo("Phone_Puzzle");
    SkipInto("C1L6V3");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, AfterTheHammerIsPickedUpAndAfterItIsUsed)
{
    Open();
    TravelTo("C1L2V1");
    ASSERT_TRUE(harness->PickUpItem("Hammer"));
    ASSERT_TRUE(InBar("Hammer"));
    {
        SCOPED_TRACE("picked up");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    ASSERT_STREQ(chapter->GetCurrentLevel()->name, "C1L2V1");
    // The opened telephone's nails fix the planks by the table, the hammer knocks them home.
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("C1L6V2");
    TravelTo("Phone_Puzzle");
    SkipInto("C1L6V3");
    ASSERT_TRUE(harness->PickUpItem("Nails"));
    ASSERT_TRUE(InBar("Nails"));
    DropOnItemSpot("Nails");
    ASSERT_TRUE(harness->WaitForLevelShown("C1L6V3b", 200));
    {
        SCOPED_TRACE("nails used");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    DropOnItemSpot("Hammer");
    ASSERT_EQ(Item("Hammer")->GetState(), InventoryItemState::Used);
    ASSERT_TRUE(harness->WaitForLevelShown("C1L6V4", 200));
    SCOPED_TRACE("hammer used");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, DuringTheMailboxMovieAndAfterItsGift)
{
    Open();
    TravelTo("C1L3V1");
    TravelTo("C1L3V2");
    {
        // Left while the movie shows: it shows again, and its gift is still to come.
        SCOPED_TRACE("during the movie");
        ASSERT_NE(Item("AnnaLetter")->GetState(), InventoryItemState::InBar);
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay(Leave::ByClosingTheWindow));
    }
    auto* mailbox = dynamic_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    ASSERT_NE(mailbox, nullptr);
    ASSERT_NE(mailbox->GetMovieLayer(), nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return mailbox->GetMovieLayer() == nullptr; }, 600));
    ASSERT_TRUE(InBar("AnnaLetter"));
    {
        SCOPED_TRACE("at the mailbox");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    TravelTo("C1L4V1");
    SCOPED_TRACE("at the pond");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, InTheCardsCloseUpAtTheValvesAndAfterTheirSolveInTheUpperLodge)
{
    ASSERT_TRUE(SeedAnn("LodgeUpper"));
    Open();
    TravelTo("C4L4V1");
    ASSERT_TRUE(harness->PickUpItem("Card"));
    ASSERT_TRUE(harness->WaitForLevel("C4Card", 400));
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading() && InBar("Card"); }, 400));
    {
        SCOPED_TRACE("in the close-up");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    // Its way back leads to the room it was read in, on to the valves.
    TravelTo("C4L4V1");
    TravelTo("Knobs");
    {
        SCOPED_TRACE("at the valves");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    Skip();
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40); }, 400));
    ASSERT_TRUE(harness->WaitForLevelShown("C4L4V2", 20));
    SCOPED_TRACE("the valves solved");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The teddy puzzle left with two pieces in place starts over; once done it leads on, and the
// resumed chapter stands where it led.
TEST_F(ResumeEqualsPlayTest, InTheLowerLodgesPlaceSceneAndPastIt)
{
    ASSERT_TRUE(SeedAnn("LodgeGround"));
    Open();
    ASSERT_STREQ(chapter->GetCurrentLevel()->name, "LodgeGroundView1");
    TravelTo("Puzzle");
    const auto putBack = [&](int slot) {
        auto* puzzle = dynamic_cast<LevelPlace*>(chapter->GetCurrentLevel());
        ASSERT_NE(puzzle, nullptr);
        ASSERT_NE(puzzle->GetSlot(slot), nullptr);
        const LevelObject* home = puzzle->GetSlot(slot)->home;
        ClickAt(LevelPlace::SlotX(slot) + 37.0f, 47.0f);
        // The picture hangs 128 pixels above and left of the pointer.
        harness->MovePointerToLogical(home->x + 128.0f, home->y + 128.0f);
        harness->StepFrames(10);
        ClickAt(home->x + 128.0f, home->y + 128.0f);
        ASSERT_EQ(puzzle->GetSlot(slot), nullptr);
    };
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_NO_FATAL_FAILURE(putBack(slot));
    }
    {
        SCOPED_TRACE("two pieces in place");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NO_FATAL_FAILURE(putBack(slot));
    }
    ASSERT_TRUE(harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 10));
    ASSERT_TRUE(harness->WaitForLevelShown("TornTeddy", 10));
    SCOPED_TRACE("past the puzzle");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The engine-room door opened with the lighter fetched from the storage area, which it
// shuts off.
TEST_F(ResumeEqualsPlayTest, AfterTheEngineRoomDoorIsOpened)
{
    ASSERT_TRUE(SeedAnn("LodgeGround"));
    Open();
    TravelTo("C4L1V1");
    TravelTo("StorageAreaTwo");
    ASSERT_TRUE(harness->PickUpItem("Lighter"));
    ASSERT_TRUE(InBar("Lighter"));
    {
        SCOPED_TRACE("the lighter taken");
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    TravelTo("C4L1V1");
    TravelTo("FlashingLights");
    for (int32_t button : puzzle_solutions::kLightSequence) {
        ClickAt(static_cast<float>(339 + 135 * (button % 3)),
                static_cast<float>(123 + 110 * (button / 3)));
    }
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40); }, 400));
    ASSERT_TRUE(harness->WaitForLevelShown("C4L1V2", 20));
    SCOPED_TRACE("the door open");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The church's match scene left with two objects in their places starts over.
TEST_F(ResumeEqualsPlayTest, InTheChurchsMatchSceneAfterTwoMatches)
{
    ASSERT_TRUE(SeedAnn("Church"));
    Open();
    auto* scene = dynamic_cast<LevelMatch*>(chapter->GetCurrentLevel());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(harness->ClickButton(scene->GetCanvas(), "Close", 10));
    for (size_t index : {1u, 0u}) {
        const LevelObject& object = scene->GetObjects()[index];
        const LevelObject* place = nullptr;
        for (const LevelObject& target : scene->GetTargets()) {
            if (!place && target.active && std::string(target.displayName) == object.internalName) {
                place = &target;
            }
        }
        ASSERT_NE(place, nullptr) << object.internalName;
        ClickAt(object.x + object.width / 2.0f, object.y + object.height / 2.0f);
        ClickAt(place->x + place->width / 2.0f, place->y + place->height / 2.0f);
    }
    ASSERT_EQ(scene->GetMatchedCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The telescope set, whose done flag opens the captain's safe, and then the safe opened.
TEST_F(ResumeEqualsPlayTest, AfterTheTelescopeIsSetAndAfterTheSafeIsOpened)
{
    ASSERT_TRUE(SeedAnn("LodgeUpper"));
    Open();
    TravelTo("C6L4V1");
    TravelTo("Telescope");
    Skip();
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40); }, 400));
    ASSERT_TRUE(harness->WaitForLevelShown("C6Telescope", 20));
    {
        SCOPED_TRACE("the telescope set");
        ASSERT_TRUE(chapter->FindLevel("Telescope")->completed);
        ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
    }
    TravelTo("C6L4V1");
    TravelTo("LodgeUpperHall");
    TravelTo("C6L6V1");
    TravelTo("CaptainSafe");
    Skip();
    ASSERT_TRUE(harness->StepUntil(
        [&] { return harness->ClickButton(chapter->GetHud()->GetCanvas(), "Close", 40); }, 400));
    ASSERT_TRUE(harness->WaitForLevelShown("C6L6V2", 20));
    SCOPED_TRACE("the safe open");
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The other puzzles' solves, each resumed right after it: the church's cabinet in the Garden,
// Anna's box upstairs in the lodge and the lounge door downstairs.
TEST_F(ResumeEqualsPlayTest, RightAfterTheChurchPuzzleIsSolved)
{
    Open();
    TravelTo("C1L3V1");
    TravelTo("C1L4V1");
    TravelTo("C1L6V2");
    TravelTo("C3L6V3");
    TravelTo("ChurchPuzzle");
    ASSERT_NO_FATAL_FAILURE(SkipInto("ChurchPuzzleCabinet"));
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, RightAfterAnnasBoxIsOpened)
{
    ASSERT_TRUE(SeedAnn("LodgeUpper"));
    Open();
    TravelTo("C2L1V1");
    TravelTo("C2L5V1");
    auto* room = dynamic_cast<LevelAdventure*>(chapter->GetCurrentLevel());
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return room->GetMovieLayer() == nullptr; }, 600));
    TravelTo("AnnaBox");
    ASSERT_NO_FATAL_FAILURE(SkipInto("C2AnnaBoxOpen"));
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

TEST_F(ResumeEqualsPlayTest, RightAfterTheLoungeDoorIsUnlocked)
{
    ASSERT_TRUE(SeedAnn("LodgeGround"));
    Open();
    TravelTo("C2BL1V1");
    TravelTo("LowerLoungeDoor");
    ASSERT_NO_FATAL_FAILURE(SkipInto("DoorLockSolved"));
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

// The cellar's Gold box opened by its name ends the chapter; the next one, resumed by a fresh
// game, finds every lock box closed again.
TEST_F(ResumeEqualsPlayTest, TheChapterAfterALockBoxWasOpened)
{
    ASSERT_TRUE(SeedAnn("Cellar"));
    Open();
    auto* boxes = dynamic_cast<LevelBoxAndKeys*>(chapter->GetCurrentLevel());
    ASSERT_NE(boxes, nullptr);
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Close"));
    // The Gold box lies in the middle of the upper row.
    ClickAt(400, 310);
    ASSERT_TRUE(harness->StepUntil([&] { return boxes->IsBoxOpen(); }, 150));
    const std::string name = "GOLD";
    for (size_t i = 0; i < name.size(); ++i) {
        int slot = 0;
        while (LevelBoxAndKeys::kKeyLetters[static_cast<size_t>(slot)] != name[i]) {
            ++slot;
        }
        const float keyX = 40.0f + 50.0f * static_cast<float>(slot) + 75.0f;
        const LevelBoxAndKeys::Keyhole& hole = LevelBoxAndKeys::kKeyholes[i];
        ClickAt(keyX, 480);
        ASSERT_EQ(boxes->GetHeldSlot(), slot) << name[i];
        for (int step = 1; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8.0f;
            harness->MovePointerToLogical(keyX + (static_cast<float>(hole.dropX) - keyX) * t,
                                          480.0f + (static_cast<float>(hole.dropY) - 480.0f) * t);
            harness->Step();
        }
        ClickAt(static_cast<float>(hole.dropX), static_cast<float>(hole.dropY));
    }
    ASSERT_TRUE(boxes->IsBoxOpened());
    ASSERT_TRUE(harness->StepUntil([&] { return boxes->GetDialog().IsOpen(); }, 400));
    ASSERT_TRUE(harness->ClickButton(boxes->GetCanvas(), "Close", 0));
    ASSERT_TRUE(harness->StepUntil(
        [&] { return chapter->IsActive() && std::string(chapter->GetChapterName()) == "Huts"; },
        600));
    ASSERT_TRUE(harness->WaitForLoadingEnd());
    ASSERT_TRUE(harness->StepUntil([&] { return chapter->GetCurrentLevel() != nullptr; }, 50));
    ASSERT_TRUE(harness->StepUntil([&] { return !chapter->IsFading(); }, 100));
    ASSERT_EQ(game->GetCurrentProfile()->GetLockBoxFlags()[1], 0);
    ASSERT_NO_FATAL_FAILURE(ExpectResumeEqualsPlay());
}

}  // namespace
