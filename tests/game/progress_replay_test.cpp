/*
 * Builds small chapters in the test, gives the player a progress log and a saved location, loads
 * the chapter and checks what the replay made of it. Scenes, log and location must all be set
 * before Resume(), which writes the chapter text to disk and updates the manager until loading is
 * over. The results are then read from the live levels: link targets, entrance flags, item states
 * and the current level. Several tests also check the log's length, since a replay that logged its
 * own events again would make it grow.
 */
#include "game/progress_replay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/scenes/adventure_chapter_fixture.h"

using adventure_test::Scene;
using adventure_test::Spot;

namespace {

// The target goes into the hotspot's firstText, the field FirstLink() reads back after the replay
// to see whether the link was pointed elsewhere.
Hotspot LinkTo(const char* target) { return Spot(HotspotKind::Link, 1, target, "", 0, 0, 10, 10); }

}  // namespace

// A chapter resumed with what the player had done in it: the log is replayed while the last
// loading frame runs, before the saved scene is shown.
class ProgressReplayTest : public adventure_test::AdventureChapterFixture {
protected:
    void WriteExtraFiles() override
    {
        AdventureChapterFixture::WriteExtraFiles();
        for (const char* id : {"Hammer", "Lantern"}) {
            const std::string picture = std::string("data/gfx/Inventory/") + id + ".png";
            WritePicture(picture);
            // For the hammer the file holds "Hammer Hammer ./data/gfx/Inventory/Hammer.png": the
            // id twice, then the picture just written, with "./" put before its path.
            WriteText(std::string("data/inventory/") + id + ".ivn",
                      std::string(id) + " " + id + " ./" + picture);
        }
    }

    // Loads the chapter the way "Start Game" resumes it: the player's log and location kept.
    void Resume()
    {
        // The chapter goes to disk only here, so a scene added after Resume() has no effect until
        // the next call.
        WriteText("data/Chapters/Garden.chp", chapterText);
        manager->UnloadAllLevels();
        ASSERT_TRUE(manager->LoadChapter("./data/Chapters/Garden.chp"));
        // The count bounds the wait: a chapter that never finishes loading fails the assert below
        // instead of hanging the test.
        for (int i = 0; i < 400 && (manager->IsLoading() || manager->IsIntroPlaying()); ++i) {
            manager->Update(1.0f);
        }
        ASSERT_FALSE(manager->IsLoading());
    }

    // The first view leads into the shed, where the hammer used on its spot leads on to C1L6V4.
    void AddShedWhereTheHammerLeadsOn()
    {
        // Before the replay the start view links to C1L6V3b. Using the hammer there leads to
        // C1L6V4, so a replayed use should leave the start view's link on C1L6V4. The caller adds
        // C1L6V4 itself, since some tests need it plain and others with a movie.
        SceneFile start = Scene("C1L1V1");
        start.hotspots.push_back(LinkTo("C1L6V3b"));
        Add(start);
        SceneFile shed = Scene("C1L6V3b");
        Hotspot spot =
            Spot(HotspotKind::ItemSpot, 0, "A place for it", "Hammer", 200, 200, 50, 50);
        // An item spot holds its caption in firstText, the item it takes in secondText and the
        // view the use leads to in thirdText, which is filled in separately here.
        CopyString(spot.thirdText, "C1L6V4");
        shed.hotspots.push_back(spot);
        Add(shed);
    }

    InventoryItem* Item(const char* id) { return manager->GetInventory()->FindItem(id); }
    // Reads hotspot 0, so the link under test must be the first hotspot pushed onto its scene.
    const char* FirstLink(const char* view) { return Adventure(view)->GetHotspot(0)->firstText; }
};

TEST_F(ProgressReplayTest, AFoundThenUsedHammerIsUsedAgainSilentlyAndTheLocationStaysAsSaved)
{
    AddShedWhereTheHammerLeadsOn();
    Add(Scene("C1L6V4"));
    SceneFile sitting = Scene("C1L4V1");
    // The last argument starts this entrance inactive; the replayed hammer use has to switch it
    // on, which the check of active below shows.
    sitting.hotspots.push_back(
        Spot(HotspotKind::SceneEntrance, 0, "SittingRoom", "SittingRoom2", 10, 20, 50, 50, false));
    Add(sitting);
    Player()->LogItemFound("Hammer");
    Player()->LogItemUsed("Hammer", "C1L6V3b");
    Player()->SetLocation("C1L6V4", "");

    Resume();
    EXPECT_EQ(Item("Hammer")->GetState(), InventoryItemState::Used);
    EXPECT_STREQ(FirstLink("C1L1V1"), "C1L6V4");
    EXPECT_EQ(Adventure("C1L4V1")->GetHotspot(0)->active, 1);
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C1L6V4");
    // The views the replay switched through were not taken for the player's location.
    EXPECT_STREQ(Player()->GetLocation(), "C1L6V4");
    EXPECT_FALSE(Player()->IsReplaying());
    // Still the found and the used event: replaying them appended nothing.
    EXPECT_EQ(Player()->GetProgressLog().size(), 2u);
}

TEST_F(ProgressReplayTest, ADocumentCloseUpResumedIntoLeadsBackWhereItWasOpened)
{
    SceneFile hall = Scene("C5L1V1");
    hall.hotspots.push_back(LinkTo("C5Letter"));
    Add(hall);
    Add(Scene("C5L2V1"));
    SceneFile letter = Scene("C5Letter");
    letter.hotspots.push_back(Spot(HotspotKind::Link, 0, "C5L1V1", "", 300, 500, 200, 60));
    Add(letter);
    // The second argument is the view the close-up was opened from. The letter's own link names
    // C5L1V1 and the hall there links to the letter, yet the saved C5L2V1 must win.
    Player()->SetLocation("C5Letter", "C5L2V1");

    Resume();
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C5Letter");
    EXPECT_STREQ(FirstLink("C5Letter"), "C5L2V1");
}

// The replay passes through the views the uses lead to without entering them: a view with a
// first-entry movie keeps it for when the player walks in.
TEST_F(ProgressReplayTest, AReplayedUseIntoAMovieViewStartsNoMovieSoundOrBanner)
{
    harness->movies.Add("./data/gfx/Garden/C1L6V4/Story.avi", {64, 48, 3, 40});
    ASSERT_TRUE(fixtures::WriteToneOgg(data / "data/gfx/Garden/C1L6V4/Story.avi.ogg", 4410));
    AddShedWhereTheHammerLeadsOn();
    SceneFile movieView = Scene("C1L6V4");
    CopyString(movieView.initialMovie, "Story.avi");
    CopyString(movieView.introText, "The shed door gives");
    Add(movieView);
    Player()->LogItemFound("Hammer");
    Player()->LogItemUsed("Hammer", "C1L6V3b");
    // The saved place is the start view, so C1L6V4 is touched by the replayed use alone and is not
    // the level shown on resuming.
    Player()->SetLocation("C1L1V1", "");

    Resume();
    ASSERT_STREQ(manager->GetCurrentLevel()->name, "C1L1V1");
    EXPECT_EQ(game->GetRenderer()->FindLayer("C1L6V4", "AdventureInitialMovie"), nullptr);
    EXPECT_EQ(Adventure("C1L6V4")->GetMovieSound(), 0);
    UICanvas* canvas = manager->GetHud()->GetCanvas();
    EXPECT_FALSE(canvas->HasElement(Adventure("C1L6V4")->GetIntroMessage()));
    EXPECT_EQ(Player()->GetProgressLog().size(), 2u);

    // Walking in plays it, with its soundtrack and banner.
    manager->GoToLevel("C1L6V4", "", TransitionMode::Immediate);
    ASSERT_NE(Adventure("C1L6V4")->GetMovieLayer(), nullptr);
    EXPECT_GT(Adventure("C1L6V4")->GetMovieSound(), 0);
    EXPECT_TRUE(canvas->HasElement(Adventure("C1L6V4")->GetIntroMessage()));
}

// Each solved puzzle changes its views again; the hub's one link shows where it now points.
TEST_F(ProgressReplayTest, EachSolvedPuzzleRetargetsItsViewsAgain)
{
    struct Case {
        const char* puzzle;
        const char* from;
        const char* to;
    };
    // Each row gives a puzzle, the view the hub links to at first and the view that link must name
    // once the solve is replayed. For Phone_Puzzle the hub's link goes from C1L6V2 to C1L6V3. In
    // the LowerLoungeDoor and Telescope rows the first view bears the puzzle's own name.
    const std::vector<Case> cases = {
        {"Phone_Puzzle", "C1L6V2", "C1L6V3"},   {"AnnaBox", "C2L5V1", "C2L5V2"},
        {"ChurchPuzzle", "C3L6V3", "C3L6V4"},   {"FlashingLights", "C4L1V1", "C4L1V2"},
        {"Knobs", "C4L4V1", "C4L4V2"},          {"LowerLoungeDoor", "LowerLoungeDoor", "DoorLockSolved"},
        {"Telescope", "Telescope", "C6Telescope"}, {"CaptainSafe", "C6L6V1", "C6L6V2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        // The fixture is shared by all rows, so the scenes of the row before are dropped here and
        // its log below; otherwise the count of one event at the end would not hold.
        chapterText.clear();
        const std::string hubName = std::string("HubOf") + c.puzzle;
        SceneFile hub = Scene(hubName.c_str());
        hub.hotspots.push_back(LinkTo(c.from));
        Add(hub);
        for (const char* view : {c.from, c.to, "C2AnnaBoxOpen", "ChurchPuzzleCabinet"}) {
            Add(Scene(view));
        }
        Player()->ResetProgress();
        Player()->LogPuzzleComplete(c.puzzle);
        Player()->SetLocation(hubName.c_str(), "");
        Resume();
        EXPECT_STREQ(FirstLink(hubName.c_str()), c.to);
        EXPECT_STREQ(manager->GetCurrentLevel()->name, hubName.c_str());
        EXPECT_EQ(Player()->GetProgressLog().size(), 1u);
    }
}

TEST_F(ProgressReplayTest, ASolvedTelescopeStaysCompletedSoTheSafesGateStaysOpen)
{
    SceneFile hub = Scene("Hub");
    hub.hotspots.push_back(LinkTo("Telescope"));
    Add(hub);
    Add(Scene("Telescope"));
    Add(Scene("C6Telescope"));
    Player()->LogPuzzleComplete("Telescope");
    Player()->SetLocation("Hub", "");
    Resume();
    // The flag sits on the freshly loaded level, so only the replayed solve can have set it.
    EXPECT_TRUE(manager->FindLevel("Telescope")->completed);
}

TEST_F(ProgressReplayTest, SeenMoviesStaySuppressedAndFinishedScenesRetireTheirEntrances)
{
    SceneFile lawn = Scene("C1L3V1");
    // The entrance starts with Level05 in firstText and Level05b in secondText. Replaying the
    // finished scene moves it on to Level05b and switches it off, so both fields are checked
    // below.
    lawn.hotspots.push_back(
        Spot(HotspotKind::SceneEntrance, 0, "Level05", "Level05b", 100, 100, 50, 50));
    Add(lawn);
    Add(Scene("C1L3V2"));
    Player()->LogInitialMoviePlayed("C1L3V2");
    // The same movie is logged a second time; the outcome must be the same as for one entry.
    Player()->LogInitialMoviePlayed("C1L3V2");
    Player()->LogSceneCompleted("Level05", "C1L3V1");
    Player()->SetLocation("C1L3V1", "");

    Resume();
    EXPECT_FALSE(Adventure("C1L3V2")->IsMovieAllowed());
    // This view's movie was never logged, so suppressing the other one must not spread to it.
    EXPECT_TRUE(Adventure("C1L3V1")->IsMovieAllowed());
    const Hotspot* entrance = Adventure("C1L3V1")->GetHotspot(0);
    ASSERT_NE(entrance, nullptr);
    EXPECT_STREQ(entrance->firstText, "Level05b");
    EXPECT_EQ(entrance->active, 0);
}

// A log written against other data loses only the events the chapter cannot take.
TEST_F(ProgressReplayTest, EventsNamingWhatTheChapterLacksAreSkipped)
{
    SceneFile start = Scene("C1L1V1");
    start.hotspots.push_back(LinkTo("C1L2V1"));
    Add(start);
    Add(Scene("C1L2V1"));
    // The events that cannot be fully applied come first and the valid hammer find last, so the
    // hammer reaching the bar proves the replay went on past each of them.
    Player()->LogItemFound("NoSuchItem");
    // Here the item exists and the view does not: the lantern still ends up Used. In the next
    // event the view exists and the item does not, and the link to C1L2V1 must stay as it is.
    Player()->LogItemUsed("Lantern", "NoSuchView");
    Player()->LogItemUsed("NoSuchItem", "C1L2V1");
    Player()->LogSceneCompleted("Level05", "NoSuchView");
    Player()->LogInitialMoviePlayed("NoSuchView");
    Player()->LogPuzzleComplete("NoSuchPuzzle");
    // Unlike NoSuchPuzzle this is a puzzle the replay knows, but its views C6L6V1 and C6L6V2 are
    // not in this chapter.
    Player()->LogPuzzleComplete("CaptainSafe");
    Player()->LogItemFound("Hammer");
    Player()->SetLocation("C1L2V1", "");

    Resume();
    EXPECT_EQ(Item("Hammer")->GetState(), InventoryItemState::InBar);
    EXPECT_EQ(Item("Lantern")->GetState(), InventoryItemState::Used);
    EXPECT_STREQ(FirstLink("C1L1V1"), "C1L2V1");
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C1L2V1");
    // The replaying mark must be cleared even when events were skipped.
    EXPECT_FALSE(Player()->IsReplaying());
}

TEST(ProgressReplay, NothingToReplayIntoDoesNothing)
{
    Profile player("Ann");
    player.LogItemFound("Hammer");
    // With null as the second argument the call must return with the log untouched and no
    // replaying mark left on the player; the next call passes null for the player as well.
    ApplySavedProgress(&player, nullptr);
    ApplySavedProgress(nullptr, nullptr);
    EXPECT_FALSE(player.IsReplaying());
    EXPECT_EQ(player.GetProgressLog().size(), 1u);
}
