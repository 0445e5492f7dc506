/*
 * Exercises dropping an inventory item on an adventure view: whether the drop hits a spot, which
 * links, items, entrances, spots, overlay quads and sounds the item's rule changes, and where the
 * fade then leads. The fixture writes an inventory file and a picture per item and four sounds of
 * distinct length; each test adds its scenes, calls Load and then calls UseItem on a view. The
 * long table test puts the world back to a known state before each use and compares it afterwards,
 * while the shorter ones cover edges, replayed uses, rules that read the bar and the tooltip of a
 * missed drop.
 */
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "tests/scenes/adventure_chapter_fixture.h"

using adventure_test::Scene;
using adventure_test::Spot;

namespace {

// Each sound of a use has its own length, so that its buffer can be told apart.
constexpr uint32_t kDropFrames = 3001;
constexpr uint32_t kSledgeFrames = 3002;
constexpr uint32_t kMacheteFrames = 3003;
constexpr uint32_t kCrowbarFrames = 3004;
// Items that lie in the views a rule moves, to show whether they follow.
constexpr const char* kSpares[] = {"Spare1", "Spare2"};

// Lays the texts out as a use reads them: the second is the item the spot takes, the third the
// view it leads to. The default area runs from 0 to 100 both ways, so the table's drop at 50, 50
// lands in it.
Hotspot ItemSpot(const char* itemId, const char* next, float x = 0, float y = 0, float w = 100,
                 float h = 100, bool active = true)
{
    Hotspot spot = Spot(HotspotKind::ItemSpot, 0, "A place for it", itemId, x, y, w, h, active);
    CopyString(spot.thirdText, next);
    return spot;
}

}  // namespace

class LevelAdventureItemUseTest : public adventure_test::AdventureChapterFixture {
protected:
    // The base's files are still needed, so its version is called as well.
    void WriteExtraFiles() override
    {
        AdventureChapterFixture::WriteExtraFiles();
        // Pairs of display name and id. The id names the files and is what the tests look an item
        // up by; the display name only goes into the file's text and may differ, as with Ring and
        // Ring1.
        const std::vector<std::pair<std::string, std::string>> items = {
            {"Hammer", "Hammer"},           {"Nails", "Nails"},        {"Lantern", "Lantern"},
            {"SledgeHammer", "SledgeHammer"}, {"MatchBox", "MatchBox"}, {"Pipe", "Pipe"},
            {"Boiler_Chart", "BoilerChart"}, {"Ring", "Ring1"},        {"Crowbar", "Crowbar"},
            {"Page", "Page"},               {"Bulb", "Bulb"},          {"Oil_Can", "OilCan"},
            {"Pin", "Pin"},                 {"Pliers", "Pliers"},      {"Tape", "Tape"},
            {"Doctor's_Letter", "DocLetter"}, {"MailboxKey", "MailboxKey"}, {"Machete", "Machete"},
            {"Hook2", "Hook2"},             {"Rope", "Rope"},          {"AnnaDoorKey", "AnnaDoorKey"},
            {"Magnet", "Magnet"},           {"Jigsaw_Piece", "JigsawPiece"}, {"Knob", "Knob"},
            {"Duster", "Duster"},           {"Screwdriver", "Screwdriver"}, {"Emblem", "Emblem"},
            {"ConfessionBoxKey", "ConfessionBoxKey"}, {"Stool", "Stool"},
            {"Wooden_Block", "WoodenBlock"}, {"Hook", "Hook"},        {"PulleyHandle", "PulleyHandle"},
            {"Rotor", "Rotor"},             {"Coal", "Coal"},          {"Lighter", "Lighter"},
            {"Screwdriver2", "Screwdriver2"}, {"Fuse", "Fuse"},       {"LangPaper", "LangPaper"},
            {"Powder", "Powder"},           {"Shears", "Shears"},      {"Shovel", "Shovel"},
            {"Blow", "Blow"},               {"Lens", "Lens"},          {"Spare1", "Spare1"},
            {"Spare2", "Spare2"},
        };
        for (const auto& [display, id] : items) {
            const std::string picture = "data/gfx/Inventory/" + id + ".png";
            WritePicture(picture);
            // The text is three fields parted by spaces: name, id and picture path. No display
            // name in the list holds a space, as it would shift the fields; some have an
            // underscore instead.
            const std::string text = display + " " + id + " ./" + picture;
            WriteText("data/inventory/" + id + ".ivn", text);
        }
        WriteSound("data/sfx/Common/GenericDrop.ogg", kDropFrames);
        WriteSound("data/sfx/Church/sledgehammer.ogg", kSledgeFrames);
        WriteSound("data/sfx/Garden/Machete.ogg", kMacheteFrames);
        WriteSound("data/sfx/Garden/Crowbar.ogg", kCrowbarFrames);
    }

    Inventory* Items() { return manager->GetInventory(); }
    InventoryItem* Item(const char* id) { return Items()->FindItem(id); }

    // A failed ASSERT leaves only this helper and not the test that called it, so the id is
    // printed to tell which item was missing.
    void PutInBar(const char* id)
    {
        InventoryItem* item = Item(id);
        ASSERT_NE(item, nullptr) << id;
        Items()->PutItemInBar(item);
    }

    // Gives up after 300 ticks, so a fade that does not end shows in the caller's next checks
    // instead of hanging the test.
    void FinishFade()
    {
        for (int i = 0; i < 300 && manager->IsFading(); ++i) {
            Tick(1);
        }
    }

    // Buffers made since the start of the test: every sound a use plays is a new one.
    int32_t SoundsMade() const { return harness->sound.CreatedCount(); }
};

// The first spot covers the whole screen but takes the hammer, so a lantern dropped there has to
// be passed on to the next spot. That one spans 100 to 150 both ways with its edges counted: 150
// hits, while 151 and 99.9 miss. It is inactive throughout, and the drop still works.
TEST_F(LevelAdventureItemUseTest, ADropCountsOnTheSpotsEdgesActiveOrNot)
{
    SceneFile scene = Scene("Plain");
    scene.hotspots.push_back(ItemSpot("Hammer", "Next", 0, 0, 1024, 768));  // wrong item
    scene.hotspots.push_back(ItemSpot("Lantern", "Next", 100, 100, 50, 50, false));
    Add(scene);
    Add(Scene("Next"));
    Load();
    LevelAdventure* view = Adventure("Plain");
    ASSERT_NE(view, nullptr);
    struct Case {
        float x, y;
        bool used;
    };
    const Case cases[] = {
        {151, 150, false}, {150, 151, false}, {99.9f, 120, false}, {120, 99.9f, false},
        {150, 150, true},  {100, 100, true},  {150.0f, 100, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->UseItem(Item("Lantern"), c.x, c.y), c.used) << c.x << "," << c.y;
        EXPECT_EQ(manager->IsFading(), c.used) << c.x << "," << c.y;
        if (c.used) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "Next");
            EXPECT_STREQ(manager->GetRequestedBackScene(), "");
            FinishFade();
            EXPECT_STREQ(manager->GetCurrentLevel()->name, "Next");
            // Going back without a fade leaves Plain current and no fade running, which the next
            // row's check of IsFading relies on.
            manager->GoToLevel("Plain", "", TransitionMode::Immediate);
        }
    }
    // The point lies inside the lantern's spot, so it is the null item that is refused and not the
    // place.
    EXPECT_FALSE(view->UseItem(nullptr, 120, 120));
}

// The rule names SittingRoom2 and Gazebo2. The first entrance has that name as its alternate and
// the second as its target, so both ways of finding an entrance are used. Of the two links in
// C1L1V1 one is inactive, and both must follow.
TEST_F(LevelAdventureItemUseTest, TheHammerMovesTheViewItsItemsAndOpensTwoEntrancesSilently)
{
    SceneFile start = Scene("C1L1V1");
    start.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L6V3b", "", 0, 0, 10, 10));
    start.hotspots.push_back(Spot(HotspotKind::Link, 1, "C1L6V3b", "", 0, 0, 10, 10, false));
    Add(start);
    SceneFile shed = Scene("C1L6V3b");
    shed.hotspots.push_back(ItemSpot("Hammer", "C1L6V4", 200, 200, 50, 50));
    Add(shed);
    Add(Scene("C1L6V4"));
    SceneFile sitting = Scene("C1L4V1");
    sitting.hotspots.push_back(
        Spot(HotspotKind::SceneEntrance, 0, "SittingRoom", "SittingRoom2", 10, 20, 50, 50, false));
    Add(sitting);
    SceneFile gazebo = Scene("C1L9V1");
    gazebo.hotspots.push_back(
        Spot(HotspotKind::SceneEntrance, 0, "Gazebo2", "", 300, 40, 50, 50, false));
    Add(gazebo);
    Load();
    // The lantern is laid in the view about to be replaced. If it did not move along, it would
    // stay in a view the links no longer lead to.
    Item("Lantern")->SetScene("C1L6V3b");
    PutInBar("Hammer");
    // Counted after the setup, so that only buffers made by the use itself show in the comparison
    // at the end.
    const int32_t sounds = SoundsMade();

    ASSERT_TRUE(Adventure("C1L6V3b")->UseItem(Item("Hammer"), 225, 225));
    EXPECT_STREQ(Adventure("C1L1V1")->GetHotspot(0)->firstText, "C1L6V4");
    EXPECT_STREQ(Adventure("C1L1V1")->GetHotspot(1)->firstText, "C1L6V4");
    EXPECT_STREQ(Item("Lantern")->GetScene(), "C1L6V4");
    EXPECT_EQ(Adventure("C1L4V1")->GetHotspot(0)->active, 1);
    EXPECT_EQ(Adventure("C1L9V1")->GetHotspot(0)->active, 1);
    // The new sparkles wait, hidden, for the view to be entered.
    const Emitter* sparkle = EntranceEmitter(Adventure("C1L9V1"), 0);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->IsVisible());
    // The sparkle stands 80 below the entrance's top: 40 + 80 = 120.
    EXPECT_FLOAT_EQ(sparkle->GetOriginY(), 120.0f);
    EXPECT_TRUE(manager->IsFading());
    EXPECT_STREQ(manager->GetRequestedLevel(), "C1L6V4");
    EXPECT_EQ(SoundsMade(), sounds);
}

// One row per rule: after the use, where the probe's links lead, where the items lying in the
// views went, which watched entrances and spots are lit or dark, the overlay and the sounds.
// Each row runs twice, once with every watched hotspot dark and once with all of them lit, so
// that a hotspot a rule leaves alone keeps either state.
TEST_F(LevelAdventureItemUseTest, EachRuleOfTheTableChangesTheWorldAsItsRowSays)
{
    // States the outcome and not the steps: the second name is where links to the first one lead
    // once the whole rule has run.
    struct Move {
        const char* from;
        const char* to;
        bool items;  // the items lying in the first view follow it
    };
    // View and name are needed together to tell one from another, as C5L4V2 holds two watched
    // entrances.
    struct Watched {
        const char* view;
        const char* name;  // an entrance's target, or the item a spot takes
        bool spot = false;
    };
    // A watched hotspot in neither the lit nor the dark list is expected to keep the state it
    // started with.
    struct Case {
        const char* item;
        const char* view;  // where it is used
        std::vector<const char*> inBar;
        bool used;
        std::vector<Move> moved;
        std::vector<Watched> lit;
        std::vector<Watched> dark;
        int overlay;  // -1: left as it was
        std::vector<uint32_t> sounds;
        const char* travel;  // the level asked for: nullptr for the spot's own, "" for none
    };
    // This one is a spot, found by the item it takes. It is not added on its own but comes from
    // the row that uses the tape on C5L5V2.
    const Watched tapeSpot{"C5L5V2", "Tape", true};
    // A hotspot named in a row's lit or dark list has to stand here too, since only the entries of
    // this list are checked.
    const std::vector<Watched> watched = {
        {"C1L4V1", "SittingRoom2"}, {"C1L9V1", "Gazebo2"},       {"C2L5V1", "AnnaRoom2"},
        {"C2L2V2", "Attic"},        {"C2BL4V1", "BenitoRoom2"},  {"C3L7V1", "PriestRoomTwo"},
        {"C3L8V1", "Coffin"},       {"C4L1V2", "StorageAreaTwo"}, {"C4L4V1", "LowerDeckTwo"},
        {"C4L3V2", "EngineRoom2"},  {"C5L4V2", "Clinic2"},       {"C5L4V2", "WashroomOne"},
        {"C5L1V1", "WagonTwo"},     tapeSpot};
    // To read a row, take the nails: links to C1L6V3 go to C1L6V3b and links to Ladder to Ladder2,
    // items lying in both views follow, no watched hotspot changes, the overlay goes to state 1,
    // one new sound is made and the travel is the spot's own. Rows with the same item and view but
    // another bar show what the bar decides: with the oil can the bulb lights the attic entrance,
    // without it the bulb darkens it.
    const std::vector<Case> cases = {
        {"MailboxKey", "C1L3V1", {}, true, {{"C1L3V1", "C1L3V2", true}}, {}, {}, -1, {}, nullptr},
        {"Machete", "C1L8V1", {}, true, {{"C1L8V1", "C1L8V2", true}}, {}, {}, -1, {kMacheteFrames},
         nullptr},
        {"Nails", "C1L6V3", {}, true,
         {{"C1L6V3", "C1L6V3b", true}, {"Ladder", "Ladder2", true}}, {}, {}, 1, {kDropFrames},
         nullptr},
        {"Hammer", "C1L6V3b", {}, true, {{"C1L6V3b", "C1L6V4", true}},
         {{"C1L4V1", "SittingRoom2"}, {"C1L9V1", "Gazebo2"}}, {}, -1, {}, nullptr},
        {"Crowbar", "C1L12V1", {}, true, {{"C1L12V1", "C1L12V2", false}}, {}, {}, 2,
         {kCrowbarFrames}, nullptr},
        {"Hook2", "C1L12V2", {}, true, {{"C1L12V2", "C1L12V3", false}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Rope", "C1L12V3", {}, true, {{"C1L12V3", "C1L12V4", false}}, {}, {}, 3, {kDropFrames},
         nullptr},
        {"Bulb", "C2L2V1", {}, true, {{"C2L2V1", "C2L2V2", true}}, {{"C2L5V1", "AnnaRoom2"}},
         {{"C2L2V2", "Attic"}}, -1, {kDropFrames}, nullptr},
        {"Bulb", "C2L2V1", {"OilCan"}, true, {{"C2L2V1", "C2L2V2", true}},
         {{"C2L5V1", "AnnaRoom2"}, {"C2L2V2", "Attic"}}, {}, -1, {kDropFrames}, nullptr},
        {"AnnaDoorKey", "C2L3V1", {}, true, {{"C2L3V1", "C2L3V2", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"Magnet", "C2L3V2", {}, true, {{"C2L3V2", "C2L3V3", true}}, {}, {}, -1, {}, nullptr},
        {"Ring1", "C2Lock1", {}, true, {{"C2Lock1", "C2Lock2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Ring1", "C2Lock2", {}, true, {{"C2Lock2", "C2Lock3", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        // Matched by its name, a ring changes nothing on any other view.
        {"Ring1", "Plain", {}, true, {}, {}, {}, -1, {}, nullptr},
        {"OilCan", "C2Lock3", {}, true, {{"C2Lock3", "RingPuzzle", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"JigsawPiece", "C2AnnaBoxTwoMissing", {}, true,
         {{"C2AnnaBoxTwoMissing", "C2AnnaBoxOneMissing", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"JigsawPiece", "C2AnnaBoxOneMissing", {}, true,
         {{"C2AnnaBoxOneMissing", "AnnaBox", false}}, {}, {}, -1, {kDropFrames}, nullptr},
        {"Knob", "C2BL2V1", {}, true, {{"C2BL2V1", "C2BL2V2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Duster", "DoorLockWeb", {}, true, {{"DoorLockWeb", "DoorLockClosed", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"Screwdriver", "DoorLockClosed", {}, true, {{"DoorLockClosed", "LowerLoungeDoor", true}},
         {{"C2BL4V1", "BenitoRoom2"}}, {}, -1, {kDropFrames}, nullptr},
        {"Emblem", "DoorLockSolved", {}, true, {{"DoorLockSolved", "DoorLockOpen", true}}, {}, {},
         -1, {}, nullptr},
        {"SledgeHammer", "C3L4V1", {}, true, {{"C3L4V1", "C3L4V2", true}}, {},
         {{"C3L8V1", "Coffin"}}, -1, {kSledgeFrames}, nullptr},
        // With the match box the lift goes on at once, and its fade wins over the spot's.
        {"SledgeHammer", "C3L4V1", {"MatchBox"}, true,
         {{"C3L4V1", "C3L4V3", true}, {"C3L4V2", "C3L4V3", true}}, {}, {{"C3L8V1", "Coffin"}},
         -1, {kSledgeFrames}, "C3L4V3"},
        {"ConfessionBoxKey", "C3L6V1", {}, true, {{"C3L6V1", "C3L6V2", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"Stool", "C3L9V1", {}, true, {{"C3L9V1", "C3L9V2", true}},
         {{"C3L7V1", "PriestRoomTwo"}, {"C3L8V1", "Coffin"}}, {}, -1, {}, nullptr},
        {"WoodenBlock", "C3L6V2", {}, true, {{"C3L6V2", "C3L6V2b", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"WoodenBlock", "C3L6V2b", {}, true, {{"C3L6V2b", "C3L6V3", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"Hook", "C3L3V1", {}, true, {{"C3L3V1", "C3L3V2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"PulleyHandle", "C3L3V2", {}, true, {{"C3L3V2", "C3L3V3", true}}, {}, {}, -1, {},
         nullptr},
        {"MatchBox", "C3L3V3", {}, true, {{"C3L3V3", "C3L3V4", true}}, {}, {}, -1, {}, nullptr},
        // Without the chart the pipe goes back and nothing changes.
        {"Pipe", "C4BoilerV1", {}, false, {}, {}, {}, -1, {}, ""},
        {"Pipe", "C4BoilerV1", {"BoilerChart"}, true, {{"C4BoilerV1", "C4BoilerV2", true}}, {},
         {}, -1, {kDropFrames}, nullptr},
        {"Rotor", "C4BoilerV2", {}, true, {{"C4BoilerV2", "C4BoilerV3", true}},
         {{"C4L1V2", "StorageAreaTwo"}}, {}, -1, {kDropFrames}, nullptr},
        {"Coal", "C4BoilerV3", {}, true, {{"C4BoilerV3", "C4BoilerV4", true}}, {}, {}, -1,
         {kDropFrames}, nullptr},
        {"Lighter", "C4BoilerV4", {}, true,
         {{"C4BoilerV4", "C4BoilerV5", true}, {"C4L3V1", "C4L3V2", true}},
         {{"C4L4V1", "LowerDeckTwo"}, {"C4L3V2", "EngineRoom2"}}, {}, -1, {}, nullptr},
        {"Screwdriver2", "C4ChimneyPopupV1", {}, true,
         {{"C4ChimneyPopupV1", "C4ChimneyPopupV2", true}}, {}, {}, -1, {kDropFrames}, nullptr},
        {"Fuse", "C4ChimneyPopupV2", {}, true,
         {{"C4ChimneyPopupV2", "C4ChimneyPopupV3", true}, {"C4L4V2", "C4L4V3", true}}, {}, {},
         -1, {}, nullptr},
        {"Pliers", "C5L5V1", {}, true, {{"C5L5V1", "C5L5V2", true}, {"C5L4V1", "C5L4V2", true}},
         {}, {{"C5L4V2", "Clinic2"}, {"C5L4V2", "WashroomOne"}, tapeSpot}, -1, {kDropFrames},
         nullptr},
        {"Pliers", "C5L5V1", {"DocLetter"}, true,
         {{"C5L5V1", "C5L5V2", true}, {"C5L4V1", "C5L4V2", true}}, {{"C5L4V2", "WashroomOne"}},
         {{"C5L4V2", "Clinic2"}, tapeSpot}, -1, {kDropFrames}, nullptr},
        {"Tape", "C5L5V2", {}, true, {{"C5L5V2", "C5L5V3", true}, {"C5L2V2", "C5L2V3", true}}, {},
         {}, -1, {kDropFrames}, nullptr},
        {"Pin", "C5L2V1", {}, true, {{"C5L2V1", "C5L2V2", true}}, {{"C5L1V1", "WagonTwo"}, tapeSpot},
         {}, -1, {kDropFrames}, nullptr},
        {"LangPaper", "C5LanguagePuzzle", {}, true,
         {{"C5LanguagePuzzle", "C5LanguagePopup", false}}, {{"C5L4V2", "Clinic2"}}, {}, -1,
         {kDropFrames}, nullptr},
        {"Powder", "C5L8V1", {}, true, {{"C5L8V1", "C5L8V2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Shears", "C6L3V1", {}, true, {{"C6L3V1", "C6L3V2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Shovel", "C6L3V2", {}, true, {{"C6L3V2", "C6L3V3", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Blow", "C6L5V1", {}, true, {{"C6L5V1", "C6L5V2", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
        {"Lens", "C6TowerPuzzleV1", {}, true, {{"C6TowerPuzzleV1", "C6TowerPuzzleV2", true}}, {},
         {}, -1, {kDropFrames}, nullptr},
        {"Lens", "C6TowerPuzzleV2", {}, true, {{"C6TowerPuzzleV2", "Telescope", true}}, {}, {},
         -1, {kDropFrames}, nullptr},
        {"Page", "C6ControlRoomPuzzleV1", {}, true,
         {{"C6ControlRoomPuzzleV1", "C6ControlRoomPuzzleSoved", true}}, {}, {}, -1, {kDropFrames},
         nullptr},
    };

    // The probe holds one link to every view a rule moves; the spares lie in the moved views.
    std::vector<std::string> probed;
    // Each name is gathered once, in the order first met. Its index in probed is also the index of
    // its link in the probe view, which the reset and the checks below depend on.
    for (const Case& c : cases) {
        for (const Move& m : c.moved) {
            if (std::find(probed.begin(), probed.end(), m.from) == probed.end()) {
                probed.push_back(m.from);
            }
        }
    }
    SceneFile probe = Scene("Probe");
    for (const std::string& name : probed) {
        probe.hotspots.push_back(Spot(HotspotKind::Link, 0, name.c_str(), "", 0, 0, 1, 1));
    }
    Add(probe);
    std::map<std::string, SceneFile> views;
    // Returns the scene of that name and makes an empty one on first mention. A std::map keeps its
    // elements in place, so a reference stays good while other scenes are added.
    auto view = [&](const char* name) -> SceneFile& {
        return views.try_emplace(name, Scene(name)).first->second;
    };
    // No row uses an item on these two views and no watched hotspot lies in them, so they have to
    // be asked for here, or their overlays would not exist.
    view("C1L3V2");
    view("C1L6V4");
    // The entrances have an empty alternate and are found by their target alone. The watched spot
    // is passed over, as the next loop makes it from its row.
    for (const Watched& w : watched) {
        if (!w.spot) {
            view(w.view).hotspots.push_back(
                Spot(HotspotKind::SceneEntrance, 0, w.name, "", 0, 0, 10, 10, false));
        }
    }
    for (const Case& c : cases) {
        const std::vector<Hotspot>& spots = view(c.view).hotspots;
        // Some rows share both item and view, such as the two for the bulb on C2L2V1, and one spot
        // serves them all.
        if (std::none_of(spots.begin(), spots.end(), [&](const Hotspot& spot) {
                return std::string(spot.secondText) == c.item;
            })) {
            // The spots made here lead to the probe, which is why a row without a travel of its
            // own expects Probe to be asked for.
            view(c.view).hotspots.push_back(ItemSpot(c.item, "Probe"));
        }
    }
    for (const auto& [name, scene] : views) {
        Add(scene);
    }
    Load();
    LevelAdventure* probeView = Adventure("Probe");
    ASSERT_NE(probeView, nullptr);
    std::vector<Hotspot*> watchedSpots;
    // The pointers are taken once and used for all the rows, which holds only as long as no row
    // removes a hotspot from a watched view.
    for (const Watched& w : watched) {
        LevelAdventure* holder = Adventure(w.view);
        ASSERT_NE(holder, nullptr) << w.view;
        Hotspot* found = nullptr;
        for (int32_t i = 0; i < holder->GetHotspotCount() && !found; ++i) {
            Hotspot* spot = holder->GetHotspot(i);
            // An entrance is found by its first text, the target, and a spot by its second, the
            // item. The loop ends at the first hit.
            found = std::string(spot->firstText) == w.name || std::string(spot->secondText) == w.name
                        ? spot
                        : nullptr;
        }
        ASSERT_NE(found, nullptr) << w.view << " " << w.name;
        watchedSpots.push_back(found);
    }
    // The texts are compared as strings, because equal literals need not share an address.
    auto among = [](const std::vector<Watched>& list, const Watched& w) {
        for (const Watched& entry : list) {
            if (std::string(entry.view) == w.view && std::string(entry.name) == w.name) {
                return true;
            }
        }
        return false;
    };
    Layer* mailboxOverlay = Overlay("C1L3V2");
    Layer* shedOverlay = Overlay("C1L6V4");
    ASSERT_NE(mailboxOverlay, nullptr);
    ASSERT_NE(shedOverlay, nullptr);
    // Quarters shown on C1L3V2 and C1L6V4 in each state; state 4 shows none.
    const std::map<int, std::pair<int, int>> quarters = {
        {1, {1, 0}}, {2, {2, 2}}, {3, {1, 2}}, {4, {0, 0}}};

    for (const Case& c : cases) {
        for (const int start : {0, 1}) {
            const std::string what =
                std::string(c.item) + " on " + c.view + (start ? ", all lit" : ", all dark");
            // The scenes are not loaded again between rows, so what a rule may have changed is put
            // back by hand: first the links, then the watched hotspots, the items with the bar,
            // and the overlay.
            for (size_t i = 0; i < probed.size(); ++i) {
                CopyString(probeView->GetHotspot(static_cast<int32_t>(i))->firstText,
                           probed[i].c_str());
            }
            for (Hotspot* spot : watchedSpots) {
                spot->active = start;
            }
            // The reset empties the bar, so it has to come before the row's items are put in.
            Items()->ResetItems();
            for (const char* id : c.inBar) {
                PutInBar(id);
            }
            // Each move gets a spare item, laid in the view it starts from. There are two spares,
            // so a row can hold at most two moves.
            for (size_t i = 0; i < c.moved.size(); ++i) {
                Item(kSpares[i])->SetScene(c.moved[i].from);
            }
            // State 4 shows no quads in either view, so a row that sets a state has to bring up
            // its quads from nothing.
            manager->SetOverlayState(4);
            const int32_t sounds = SoundsMade();

            LevelAdventure* used = Adventure(c.view);
            ASSERT_NE(used, nullptr) << what;
            ASSERT_NE(Item(c.item), nullptr) << what;
            // A spot that starts dark still takes its item, so the tape's row is expected to be
            // used in both passes.
            EXPECT_EQ(used->UseItem(Item(c.item), 50, 50), c.used) << what;

            for (size_t i = 0; i < probed.size(); ++i) {
                std::string expected = probed[i];
                // The link's starting name is compared and not the one reached so far, so the
                // moves of a row do not chain. That is why the sledgehammer with the match box
                // lists C3L4V1 to C3L4V3 directly, beside C3L4V2 to C3L4V3.
                for (const Move& m : c.moved) {
                    expected = probed[i] == m.from ? m.to : expected;
                }
                EXPECT_EQ(probeView->GetHotspot(static_cast<int32_t>(i))->firstText, expected)
                    << what;
            }
            for (size_t i = 0; i < c.moved.size(); ++i) {
                EXPECT_STREQ(Item(kSpares[i])->GetScene(),
                             c.moved[i].items ? c.moved[i].to : c.moved[i].from)
                    << what << ", " << c.moved[i].from;
            }
            for (size_t i = 0; i < watched.size(); ++i) {
                // Lit means 1, dark means 0, and the rest keep the state of this pass. A rule that
                // sets a hotspot its row does not list fails in the pass that started from the
                // other state.
                const int expected = among(c.lit, watched[i])    ? 1
                                     : among(c.dark, watched[i]) ? 0
                                                                 : start;
                EXPECT_EQ(watchedSpots[i]->active, expected)
                    << what << ": " << watched[i].view << " " << watched[i].name;
            }
            // A row with -1 is looked up as state 4, which was set before the use. The rope's
            // state 3, for example, expects one quad on C1L3V2 and two on C1L6V4.
            const auto shown = quarters.at(c.overlay < 0 ? 4 : c.overlay);
            EXPECT_EQ(LiveSprites(mailboxOverlay), shown.first) << what;
            EXPECT_EQ(LiveSprites(shedOverlay), shown.second) << what;

            // Comparing the number of new buffers also catches a sound that the row does not list.
            EXPECT_EQ(SoundsMade() - sounds, static_cast<int32_t>(c.sounds.size())) << what;
            // The drop sound of an earlier row may still be held by its view; the rules' own
            // sounds are one per view, each replacing the last.
            for (const uint32_t frames : c.sounds) {
                if (frames == kDropFrames) {
                    continue;
                }
                const auto* heard = harness->sound.FindByFrames(frames);
                ASSERT_NE(heard, nullptr) << what;
                EXPECT_TRUE(heard->playing) << what;
            }

            // A refused use, such as the pipe without the chart, must not start a fade.
            EXPECT_EQ(manager->IsFading(), c.used) << what;
            if (c.used) {
                // The sledgehammer with the match box is the row with a travel of its own: C3L4V3
                // is asked for, not the spot's Probe.
                EXPECT_STREQ(manager->GetRequestedLevel(), c.travel ? c.travel : "Probe") << what;
            }
            // If the fade were left running, the next use would be checked against an old one and
            // IsFading would prove nothing.
            FinishFade();
        }
    }
}

// The last argument of UseItem marks a replay. The point 0, 0 lies outside the spot at 500, 500
// and the use still counts, so a replay goes by the item and not by the place.
TEST_F(LevelAdventureItemUseTest, AReplayedUseSwitchesAtOnceWithoutSoundsOrTheLiftsFade)
{
    SceneFile start = Scene("C3L1V1");
    start.hotspots.push_back(Spot(HotspotKind::Link, 1, "C3L4V1", "", 0, 0, 10, 10));
    Add(start);
    SceneFile lift = Scene("C3L4V1");
    lift.hotspots.push_back(ItemSpot("SledgeHammer", "C3L4V2", 500, 500, 10, 10));
    Add(lift);
    Add(Scene("C3L4V2"));
    Load();
    // With the match box in the bar the rule carries the links past C3L4V2 to C3L4V3, in a replay
    // too.
    PutInBar("MatchBox");
    const int32_t sounds = SoundsMade();
    ASSERT_TRUE(Adventure("C3L4V1")->UseItem(Item("SledgeHammer"), 0, 0, true));
    EXPECT_STREQ(Adventure("C3L1V1")->GetHotspot(0)->firstText, "C3L4V3");
    EXPECT_FALSE(manager->IsFading());
    // No tick has run, so the switch was made by the call itself. The view entered is the spot's
    // own, C3L4V2, although the link already leads to C3L4V3: the rule's changes are replayed, its
    // extra travel is not.
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C3L4V2");
    EXPECT_EQ(SoundsMade(), sounds);
}

// These rules go by the item and not by the view: the bulb is used on C2L2V2 here and on C2L2V1 in
// the table. Replayed uses start no fade, so the calls can follow one another directly, and each
// spot leads back to the view it lies in.
TEST_F(LevelAdventureItemUseTest, RulesThatLookAtTheBarSwitchEntrancesAndSpotsBothWays)
{
    SceneFile attic = Scene("C2L2V2");
    attic.hotspots.push_back(Spot(HotspotKind::SceneEntrance, 0, "Attic", "", 0, 0, 10, 10, false));
    attic.hotspots.push_back(ItemSpot("Bulb", "C2L2V2"));
    Add(attic);
    SceneFile hut = Scene("C5L5V2");
    hut.hotspots.push_back(ItemSpot("Tape", "C5L5V2", 300, 300, 10, 10, false));
    hut.hotspots.push_back(ItemSpot("Pin", "C5L5V2"));
    hut.hotspots.push_back(ItemSpot("Pliers", "C5L5V2"));
    Add(hut);
    SceneFile clinic = Scene("C5L4V2");
    clinic.hotspots.push_back(
        Spot(HotspotKind::SceneEntrance, 0, "WashroomOne", "", 0, 0, 10, 10, false));
    Add(clinic);
    Load();
    LevelAdventure* bulbView = Adventure("C2L2V2");
    Hotspot* atticDoor = bulbView->GetHotspot(0);
    // With the oil can in the bar the use lights the attic entrance. Once ResetItems has emptied
    // the bar, the same use darkens it again, so the rule sets the state both ways instead of only
    // switching it on.
    PutInBar("OilCan");
    ASSERT_TRUE(bulbView->UseItem(Item("Bulb"), 0, 0, true));
    EXPECT_EQ(atticDoor->active, 1);
    Items()->ResetItems();
    ASSERT_TRUE(bulbView->UseItem(Item("Bulb"), 0, 0, true));
    EXPECT_EQ(atticDoor->active, 0);

    LevelAdventure* hutView = Adventure("C5L5V2");
    // The pin lights the tape's spot, which was loaded dark, so that the pliers below have
    // something to put out. With the letter in the bar the pliers also light the washroom entrance
    // in another view.
    ASSERT_TRUE(hutView->UseItem(Item("Pin"), 0, 0, true));
    EXPECT_EQ(hutView->GetHotspot(0)->active, 1);
    PutInBar("DocLetter");
    ASSERT_TRUE(hutView->UseItem(Item("Pliers"), 0, 0, true));
    EXPECT_EQ(hutView->GetHotspot(0)->active, 0);
    EXPECT_EQ(Adventure("C5L4V2")->GetHotspot(0)->active, 1);
}

// The drop goes by the point passed in and the tooltip by the pointer. No spot takes the lantern,
// so each use fails, and the pointer alone decides whether a tooltip comes and where.
TEST_F(LevelAdventureItemUseTest, AMissedDropNamesTheSpotUnderThePointerOnce)
{
    SceneFile scene = Scene("Plain");
    // This inactive spot comes first under the pointer at 200, 200 and has to be passed over, so
    // that the nails' spot names itself there.
    scene.hotspots.push_back(ItemSpot("Hammer", "Next", 0, 0, 300, 300, false));
    scene.hotspots.push_back(ItemSpot("Nails", "Next", 0, 0, 400, 400));
    scene.hotspots.push_back(ItemSpot("Pipe", "Next", 0, 0, 500, 500));
    scene.hotspots.push_back(ItemSpot("Pipe", "Next", 600, 0, 100, 100));
    Add(scene);
    Load();
    LevelAdventure* view = Adventure("Plain");
    UICanvas* canvas = manager->GetHud()->GetCanvas();
    // At 450, 450 the pointer is past the nails' spot, which ends at 400, and the pipe's spot
    // answers 100 to the left, at 350. At 400, 400 it is on the nails' edge, so the pipe's spot
    // answers again, at 300. At 0, 0 it is on the edge of the three spots that start there, and no
    // tooltip comes.
    struct Case {
        int px, py;
        float x;  // -1: no tooltip
    };
    // The first active spot strictly under the pointer names itself; the pipe's spot asks
    // for the chart, a little to the left. An edge is not inside.
    const Case cases[] = {{200, 200, 200}, {450, 450, 350}, {650, 50, 550}, {400, 400, 300},
                          {0, 0, -1}};
    for (const Case& c : cases) {
        // The tooltip of the row before has to go first, since no new one is made while it shows.
        // The updates of length zero let the canvas take in the removal, and later the new
        // element, without any time passing.
        canvas->RemoveElement(view->GetTooltip());
        canvas->Update(0.0f);
        harness->MovePointer(c.px, c.py);
        // The step lets the game take in the new pointer position before the drop is tried.
        harness->Step();
        EXPECT_FALSE(view->UseItem(Item("Lantern"), 10, 10)) << c.px;
        canvas->Update(0.0f);
        // The cast gives null both for a missing element and for one of another type, so a single
        // check covers the two.
        auto* tip = dynamic_cast<UIMessage*>(canvas->FindElement(view->GetTooltip()));
        if (c.x < 0) {
            EXPECT_EQ(tip, nullptr) << c.px;
            continue;
        }
        ASSERT_NE(tip, nullptr) << c.px;
        EXPECT_FLOAT_EQ(tip->GetX(), c.x) << c.px;
    }
    // While it shows, a second miss adds no other.
    harness->MovePointer(200, 200);
    harness->Step();
    view->UseItem(Item("Lantern"), 10, 10);
    // The last row left no tooltip, so the miss just above made this one. An unchanged id after
    // the next miss shows that it was kept and not replaced.
    const int32_t shown = view->GetTooltip();
    view->UseItem(Item("Lantern"), 10, 10);
    EXPECT_EQ(view->GetTooltip(), shown);
}
