#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_message.h"
#include "scenes/game_hud.h"
#include "scenes/inventory.h"
#include "scenes/inventory_item.h"
#include "scenes/level_adventure.h"
#include "tests/scenes/adventure_chapter_fixture.h"

using adventure_test::Scene;
using adventure_test::Spot;

namespace {

// Each sound of a use has its own length, so that its buffer can be told apart.
constexpr uint32_t kDropFrames = 3001;
constexpr uint32_t kSledgeFrames = 3002;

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
    void WriteExtraFiles() override
    {
        AdventureChapterFixture::WriteExtraFiles();
        const std::vector<std::pair<std::string, std::string>> items = {
            {"Hammer", "Hammer"},           {"Nails", "Nails"},        {"Lantern", "Lantern"},
            {"SledgeHammer", "SledgeHammer"}, {"MatchBox", "MatchBox"}, {"Pipe", "Pipe"},
            {"Boiler_Chart", "BoilerChart"}, {"Ring", "Ring1"},        {"Crowbar", "Crowbar"},
            {"Page", "Page"},               {"Bulb", "Bulb"},          {"Oil_Can", "OilCan"},
            {"Pin", "Pin"},                 {"Pliers", "Pliers"},      {"Tape", "Tape"},
            {"Doctor's_Letter", "DocLetter"},
        };
        for (const auto& [display, id] : items) {
            const std::string picture = "data/gfx/Inventory/" + id + ".png";
            WritePicture(picture);
            const std::string text = display + " " + id + " ./" + picture;
            WriteText("data/inventory/" + id + ".ivn", text);
        }
        WriteSound("data/sfx/Common/GenericDrop.ogg", kDropFrames);
        WriteSound("data/sfx/Church/sledgehammer.ogg", kSledgeFrames);
    }

    Inventory* Items() { return manager->GetInventory(); }
    InventoryItem* Item(const char* id) { return Items()->FindItem(id); }

    void PutInBar(const char* id)
    {
        InventoryItem* item = Item(id);
        ASSERT_NE(item, nullptr) << id;
        Items()->PutItemInBar(item);
    }

    void FinishFade()
    {
        for (int i = 0; i < 300 && manager->IsFading(); ++i) {
            Tick(1);
        }
    }

    // Buffers made since the start of the test: every sound a use plays is a new one.
    int32_t SoundsMade() const { return harness->sound.CreatedCount(); }
};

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
            manager->GoToLevel("Plain", "", TransitionMode::Immediate);
        }
    }
    EXPECT_FALSE(view->UseItem(nullptr, 120, 120));
}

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
    Item("Lantern")->SetScene("C1L6V3b");
    PutInBar("Hammer");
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
    EXPECT_FLOAT_EQ(sparkle->GetOriginY(), 120.0f);
    EXPECT_TRUE(manager->IsFading());
    EXPECT_STREQ(manager->GetRequestedLevel(), "C1L6V4");
    EXPECT_EQ(SoundsMade(), sounds);
}

// One probe link per view a rule names shows where every rule pointed the links.
TEST_F(LevelAdventureItemUseTest, EachItemsRuleRetargetsItsViewsAndSoundsAsItsEntrySays)
{
    const std::vector<std::string> probed = {
        "C1L6V3", "Ladder", "C1L12V1", "C2Lock1", "C2Lock2", "C4BoilerV1", "C3L4V1", "C3L4V2",
        "C6ControlRoomPuzzleV1"};
    SceneFile probe = Scene("Probe");
    for (const std::string& name : probed) {
        probe.hotspots.push_back(Spot(HotspotKind::Link, 0, name.c_str(), "", 0, 0, 1, 1));
    }
    Add(probe);
    struct Case {
        const char* item;
        const char* view;  // where it is used
        std::vector<const char*> inBar;
        bool used;
        // The probe links that changed, with where they lead now; the others stay.
        std::vector<std::pair<std::string, std::string>> moved;
        bool itemsMove;  // the items lying in the first view moved with its links
        int overlay;     // -1: the overlay left as it was
        int sounds;
    };
    const std::vector<Case> cases = {
        {"Nails", "C1L6V3", {}, true, {{"C1L6V3", "C1L6V3b"}, {"Ladder", "Ladder2"}}, true, 1, 1},
        {"Crowbar", "C1L12V1", {}, true, {{"C1L12V1", "C1L12V2"}}, false, 2, 0},
        {"Ring1", "C2Lock1", {}, true, {{"C2Lock1", "C2Lock2"}}, true, -1, 1},
        {"Ring1", "C2Lock2", {}, true, {{"C2Lock2", "C2Lock3"}}, true, -1, 1},
        {"Ring1", "Plain", {}, true, {}, false, -1, 0},
        {"Pipe", "C4BoilerV1", {}, false, {}, false, -1, 0},
        {"Pipe", "C4BoilerV1", {"BoilerChart"}, true, {{"C4BoilerV1", "C4BoilerV2"}}, true, -1, 1},
        {"SledgeHammer", "C3L4V1", {}, true, {{"C3L4V1", "C3L4V2"}}, true, -1, 1},
        {"SledgeHammer", "C3L4V1", {"MatchBox"}, true,
         {{"C3L4V1", "C3L4V3"}, {"C3L4V2", "C3L4V3"}}, true, -1, 1},
        {"Page", "C6ControlRoomPuzzleV1", {}, true,
         {{"C6ControlRoomPuzzleV1", "C6ControlRoomPuzzleSoved"}}, true, -1, 1},
    };
    std::vector<std::string> views = {"Plain", "C1L6V4"};
    for (const Case& c : cases) {
        views.push_back(c.view);
    }
    for (const std::string& name : views) {
        if (chapterText.find("/" + name + ".lvl") != std::string::npos) {
            continue;
        }
        SceneFile scene = Scene(name.c_str());
        for (const char* item : {"Nails", "Crowbar", "Ring1", "Pipe", "SledgeHammer", "Page"}) {
            scene.hotspots.push_back(ItemSpot(item, "Probe"));
        }
        Add(scene);
    }
    Load();
    LevelAdventure* probeView = Adventure("Probe");
    ASSERT_NE(probeView, nullptr);
    Layer* overlay = Overlay("C1L6V4");
    ASSERT_NE(overlay, nullptr);
    for (const Case& c : cases) {
        const std::string what = std::string(c.item) + " on " + c.view;
        for (size_t i = 0; i < probed.size(); ++i) {
            CopyString(probeView->GetHotspot(static_cast<int32_t>(i))->firstText,
                       probed[i].c_str());
        }
        Items()->ResetItems();
        for (const char* id : c.inBar) {
            PutInBar(id);
        }
        Item("Lantern")->SetScene(c.view);
        manager->SetOverlayState(4);
        const int32_t sounds = SoundsMade();

        LevelAdventure* view = Adventure(c.view);
        ASSERT_NE(view, nullptr) << what;
        EXPECT_EQ(view->UseItem(Item(c.item), 50, 50), c.used) << what;
        for (size_t i = 0; i < probed.size(); ++i) {
            std::string expected = probed[i];
            for (const auto& [from, to] : c.moved) {
                expected = from == probed[i] ? to : expected;
            }
            EXPECT_EQ(probeView->GetHotspot(static_cast<int32_t>(i))->firstText, expected)
                << what;
        }
        const bool moved = !c.moved.empty() && c.itemsMove;
        EXPECT_EQ(Item("Lantern")->GetScene(), moved ? c.moved[0].second : std::string(c.view))
            << what;
        // C1L6V4 shows two quarters in state 2 and none in any state but 2 and 3.
        EXPECT_EQ(LiveSprites(overlay), c.overlay == 2 ? 2 : 0) << what;
        EXPECT_EQ(SoundsMade() - sounds, c.sounds) << what;
        EXPECT_EQ(manager->IsFading(), c.used) << what;
        if (std::string(c.item) == "SledgeHammer" && !c.inBar.empty()) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "C3L4V3");
            EXPECT_STREQ(manager->GetRequestedBackScene(), "C3L1V1");
        } else if (c.used) {
            EXPECT_STREQ(manager->GetRequestedLevel(), "Probe") << what;
        }
        FinishFade();
    }
}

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
    PutInBar("MatchBox");
    const int32_t sounds = SoundsMade();
    ASSERT_TRUE(Adventure("C3L4V1")->UseItem(Item("SledgeHammer"), 0, 0, true));
    EXPECT_STREQ(Adventure("C3L1V1")->GetHotspot(0)->firstText, "C3L4V3");
    EXPECT_FALSE(manager->IsFading());
    EXPECT_STREQ(manager->GetCurrentLevel()->name, "C3L4V2");
    EXPECT_EQ(SoundsMade(), sounds);
}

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
    PutInBar("OilCan");
    ASSERT_TRUE(bulbView->UseItem(Item("Bulb"), 0, 0, true));
    EXPECT_EQ(atticDoor->active, 1);
    Items()->ResetItems();
    ASSERT_TRUE(bulbView->UseItem(Item("Bulb"), 0, 0, true));
    EXPECT_EQ(atticDoor->active, 0);

    LevelAdventure* hutView = Adventure("C5L5V2");
    ASSERT_TRUE(hutView->UseItem(Item("Pin"), 0, 0, true));
    EXPECT_EQ(hutView->GetHotspot(0)->active, 1);
    PutInBar("DocLetter");
    ASSERT_TRUE(hutView->UseItem(Item("Pliers"), 0, 0, true));
    EXPECT_EQ(hutView->GetHotspot(0)->active, 0);
    EXPECT_EQ(Adventure("C5L4V2")->GetHotspot(0)->active, 1);
}

TEST_F(LevelAdventureItemUseTest, AMissedDropNamesTheSpotUnderThePointerOnce)
{
    SceneFile scene = Scene("Plain");
    scene.hotspots.push_back(ItemSpot("Hammer", "Next", 0, 0, 300, 300, false));
    scene.hotspots.push_back(ItemSpot("Nails", "Next", 0, 0, 400, 400));
    scene.hotspots.push_back(ItemSpot("Pipe", "Next", 0, 0, 500, 500));
    scene.hotspots.push_back(ItemSpot("Pipe", "Next", 600, 0, 100, 100));
    Add(scene);
    Load();
    LevelAdventure* view = Adventure("Plain");
    UICanvas* canvas = manager->GetHud()->GetCanvas();
    struct Case {
        int px, py;
        float x;  // -1: no tooltip
    };
    // The first active spot strictly under the pointer names itself; the pipe's spot asks
    // for the chart, a little to the left. An edge is not inside.
    const Case cases[] = {{200, 200, 200}, {450, 450, 350}, {650, 50, 550}, {400, 400, 300},
                          {0, 0, -1}};
    for (const Case& c : cases) {
        canvas->RemoveElement(view->GetTooltip());
        canvas->Update(0.0f);
        harness->MovePointer(c.px, c.py);
        harness->Step();
        EXPECT_FALSE(view->UseItem(Item("Lantern"), 10, 10)) << c.px;
        canvas->Update(0.0f);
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
    const int32_t shown = view->GetTooltip();
    view->UseItem(Item("Lantern"), 10, 10);
    EXPECT_EQ(view->GetTooltip(), shown);
}
