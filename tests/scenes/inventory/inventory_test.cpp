/*
 * Drives one Inventory through presses, pointer moves and frames of dt 1, then checks item states,
 * bar geometry and the calls it makes on its chapter. The fixture writes pictures and item files
 * into a temporary folder, starts a game harness on it and points a recording host at a level and
 * a canvas. Tests then call Make, which must come after the item files are written, place items
 * with Lay or InBar, and act through Press, Point and UpdateUntil. What reaches the chapter ends
 * up as text in host.calls, so a test clears that list before the step it wants to measure.
 */
#include "scenes/inventory/inventory.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "scenes/chapter_host.h"
#include "scenes/level.h"
#include "tests/harness/game_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

using State = InventoryItemState;

// The least a level needs here: a name, which items compare against or take as their scene, and a
// type, which decides how presses and drops are treated.
class FakeLevel : public Level {
public:
    FakeLevel(const char* levelName, LevelType levelType)
    {
        SetName(levelName);
        type = levelType;
    }
    int Update(float /*dt*/) override { return 0; }
};

// Writes down what the inventory asks of the chapter, one line per call.
class FakeHost : public NullChapterHost {
public:
    // Tip 2 is the one tip with a remembered state; other tips read as 0, and attempts to set them
    // are dropped.
    int GetTutorialTipState(int tip) override { return tip == 2 ? tipTwo : 0; }
    void ShowTutorialTip(int tip) override { calls.push_back("tip " + std::to_string(tip)); }
    void SetTutorialTipState(int tip, int state) override
    {
        if (tip == 2) {
            tipTwo = state;
        }
    }
    Level* GetCurrentLevel() override { return current.get(); }
    void GoToLevel(const char* levelName, const char* backScene, TransitionMode mode) override
    {
        // The transition mode is folded into the text, so an expected "go ..." also proves that
        // the change of level was a fade.
        calls.push_back(std::string(mode == TransitionMode::Fade ? "go " : "go at once ") +
                        levelName + " " + backScene);
    }
    void SetLevelBackScene(const char* backScene, const char* levelName) override
    {
        calls.push_back(std::string("back ") + backScene + " " + levelName);
    }
    bool UseItemOnCurrentView(InventoryItem* item, float x, float y) override
    {
        // Coordinates are cut to whole numbers to keep the expected text simple: a drop at (400,
        // 300) reads "use Rope 400 300".
        calls.push_back(std::string("use ") + item->GetItemId() + " " +
                        std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
        return viewAccepts;
    }
    void ActivateEntrance(const char* viewName, const char* sceneName) override
    {
        calls.push_back(std::string("activate ") + viewName + " " + sceneName);
    }
    void HideIndicators(const char* viewName) override
    {
        calls.push_back(std::string("hide ") + viewName);
    }
    void CompleteCurrentScene() override { calls.push_back("complete"); }
    void PlayCommonSound(CommonSound sound) override
    {
        // Sounds are recorded by enum value, so renumbering CommonSound changes the expected
        // "sound 10" and "sound 11".
        calls.push_back("sound " + std::to_string(static_cast<int>(sound)));
    }
    UICanvas* GetHudCanvas() override { return canvas; }

    // Replaces and destroys the previous level, so a Level pointer taken earlier from
    // GetCurrentLevel must not be used after this call.
    void SetLevel(const char* levelName, LevelType levelType = LevelType::Adventure)
    {
        current = std::make_unique<FakeLevel>(levelName, levelType);
    }

    std::vector<std::string> calls;
    std::unique_ptr<FakeLevel> current;
    // The answer the view gives to a dropped item; a test sets it before the drop.
    bool viewAccepts = false;
    int tipTwo = 0;
    // Borrowed from the fixture, which owns the canvas and must keep it alive while an inventory
    // is using this host.
    UICanvas* canvas = nullptr;
};

struct Rect {
    float x0, y0, x1, y1;
};

// Every item the bar's rules name, and a plain one; file names are the ids.
const char* const kItemIds[] = {
    "BoilerChart", "Bulb",   "Card", "ConfessionLetter", "DocLetter", "Duster", "Hammer",
    "Lens2",       "MythBook", "OilCan", "Pipe", "Pliers", "Ring1", "Ring2", "Rope",
    "Screwdriver2",
};

// Gives the close-up level written as the last field of an item's file. Items with a close-up act
// as documents: a press in the bar opens that level instead of starting a drag.
const char* CloseUpOf(const std::string& id)
{
    if (id == "Card") return "C4Card";
    if (id == "BoilerChart") return "C4BoilerChart";
    if (id == "ConfessionLetter") return "C3ConfessionLetter";
    if (id == "DocLetter") return "C5Letter";
    if (id == "MythBook") return "C5MythBook";
    return "";
}

}  // namespace

// Owns everything a test touches. Members are destroyed in reverse order of declaration, so the
// temporary folders outlast the harness that reads them, and the host outlasts the inventory that
// holds its address.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bar picture and item pictures: the left half opaque, the right half clear.
        std::vector<uint32_t> pixels(64 * 48, 0xFF80A0C0u);
        for (int y = 0; y < 48; ++y) {
            for (int x = 32; x < 64; ++x) {
                // Clears columns 32 to 63, alpha included, which gives the press tests a part of
                // the picture that must not count as a hit.
                pixels[static_cast<size_t>(y) * 64 + x] = 0;
            }
        }
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Inventory.png",
                                      tools::EncodePng(64, 48, pixels)));
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Item.png",
                                      tools::EncodePng(64, 48, pixels)));
        ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Particles/Star_Yellow.png",
                                      tools::EncodePng(8, 8, std::vector<uint32_t>(64, ~0u))));
        for (const char* id : kItemIds) {
            WriteItem(std::string(id) + ".ivn", std::string(id) + " " + id +
                                                    " ./data/gfx/Inventory/Item.png " +
                                                    CloseUpOf(id));
        }
        // The folder takes names longer than four characters ending in lower-case "ivn".
        WriteItem("xivn", "Short Short ./data/gfx/Inventory/Item.png");
        // Two files that must be skipped and one that must be read: "lampivn" has no dot, yet it
        // is long enough and ends in "ivn". Its fields also tell name from id, since the item is
        // found as "Lamp", the second field, not "Old_Lamp".
        WriteItem("Key.IVN", "Key Key ./data/gfx/Inventory/Item.png");
        WriteItem("lampivn", "Old_Lamp Lamp ./data/gfx/Inventory/Item.png");

        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->graphics.desktopWidth = 1024;
        harness->graphics.desktopHeight = 768;
        ASSERT_TRUE(harness->Start());
        renderer = harness->GetRenderer();
        // The tests use the same numbers for pointer positions and for sprite and item rectangles,
        // which holds only at scale 1. The window and desktop sizes above are chosen to give that
        // scale.
        ASSERT_EQ(renderer->GetScale(), 1.0f);
        canvas = std::make_unique<UICanvas>("GAMEHUD", "GAMEHUD_CANVAS",
                                            "./data/gfx/Common/UI/LevelUI.png",
                                            "./data/gfx/Common/Fonts/ClueFont.png", 2000, 300,
                                            150);
        host.canvas = canvas.get();
        // A level must be current before Lay is used, because Lay reads its name without a null
        // check.
        host.SetLevel("C1L1V1");
    }

    // The inventory goes first because its destructor removes renderer layers and stops particle
    // trails, which live in the harness. The canvas follows, and the harness goes last.
    void TearDown() override
    {
        inventory.reset();
        canvas.reset();
        harness.reset();
    }

    void WriteItem(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(data / "data/inventory");
        // A failed ASSERT leaves just this helper, not the calling test, which carries on with the
        // failure already recorded.
        ASSERT_TRUE(tools::WriteAsset(data / ("data/inventory/" + name),
                                      std::vector<uint8_t>(text.begin(), text.end()), false));
    }

    // Builds an inventory from the item folder as it stands now. On a repeated call the new one is
    // constructed before the old one is destroyed, and references to the old one's items are dead
    // afterwards.
    Inventory& Make()
    {
        inventory = std::make_unique<Inventory>(&host);
        return *inventory;
    }

    InventoryItem& Item(const char* id)
    {
        InventoryItem* item = inventory->FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        // A missing item is recorded as a failure, and the test goes on with this stand-by object
        // rather than a null reference. It is static, so it is shared by all calls and keeps
        // whatever a test sets on it.
        static InventoryItem none;
        return item ? *item : none;
    }

    void Point(int x, int y)
    {
        harness->MovePointer(x, y);
        // The harness has to run a frame before the game's mouse is read at the new position. The
        // inventory's own frames are separate and come from calling its Update.
        harness->Step();
    }

    // Sends a button-down at a point and returns the inventory's answer: 1 if it used the press, 0
    // if the press passes on to the level. No release is sent; a drag starts with one press and
    // ends with the next.
    int Press(int x, int y)
    {
        Point(x, y);
        return inventory->OnLeftButton(harness->GetGame()->GetMouse(), 1);
    }

    // Frames at dt 1 until the test holds, at most limit; the number run.
    template <typename Done>
    int UpdateUntil(Done done, int limit = 2000)
    {
        // The test is made before each frame, so a condition that already holds gives 0 frames.
        // Running into the limit is not reported as a failure, which is why callers check the
        // state again afterwards.
        int frames = 0;
        while (!done() && frames < limit) {
            inventory->Update(1.0f);
            ++frames;
        }
        return frames;
    }

    // An item lying in the current view at (100, 100).
    InventoryItem& Lay(const char* id)
    {
        InventoryItem& item = Item(id);
        item.SetState(State::InScene);
        item.SetScene(host.current->name);
        // The rectangle is 512 by 384, the size the items keep in the scene, in flight and in the
        // bar.
        item.SetRect(100, 100, 612, 484, 0);
        item.Show();
        return item;
    }

    // Straight into the bar, in the next free slot.
    InventoryItem& InBar(const char* id)
    {
        InventoryItem& item = Item(id);
        item.SetState(State::InScene);
        // No flight takes place: PutItemInBar below runs the arrival rules at once, so chapter
        // calls may already be in host.calls when this returns. Slots are numbered first because
        // the item's place in the bar depends on its slot.
        item.SetState(State::PickedUp);
        inventory->NumberBarSlots();
        inventory->PutItemInBar(&item);
        return item;
    }

    void OpenBar()
    {
        // The closed bar shows a strip from y 728 to 768, and this point lies on its button.
        // Opening this way sets the stay-open flag, so the bar does not shut by itself as it does
        // after a flight.
        ASSERT_EQ(Press(500, 740), 1);
        UpdateUntil([&] { return inventory->GetBarState() == BarState::Open; });
        ASSERT_EQ(inventory->GetBarState(), BarState::Open);
    }

    // Looked up by name on each call, so it gives null once the inventory and its layer are gone.
    Layer* BarLayer() { return renderer->FindLayer("INVENTORY", "AdventureUILayer"); }

    Rect SpriteRect(int32_t sprite)
    {
        const SpriteVertex* v = BarLayer()->GetSpriteVertices(sprite);
        if (!v) {
            ADD_FAILURE() << "no sprite " << sprite;
            return {};
        }
        // Vertices 0 and 4 are opposite corners of the sprite. They sit half a pixel to the right
        // and down, so 187.5 in the vertex is 187 on the screen.
        return {v[0].x - 0.5f, v[0].y - 0.5f, v[4].x - 0.5f, v[4].y - 0.5f};
    }

    Rect ItemRect(const InventoryItem& item)
    {
        return {item.GetX0(), item.GetY0(), item.GetX1(), item.GetY1()};
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    // Borrowed from the harness and valid until TearDown releases it.
    Renderer* renderer = nullptr;
    std::unique_ptr<UICanvas> canvas;
    FakeHost host;
    std::unique_ptr<Inventory> inventory;
};

// The argument is stored in rr and so evaluated once, even when it is a call such as SpriteRect.
// Being a macro, it reports a mismatch at the line of the test that used it.
#define EXPECT_RECT(r, ex0, ey0, ex1, ey1)  \
    do {                                    \
        const Rect rr = (r);                \
        EXPECT_FLOAT_EQ(rr.x0, ex0);        \
        EXPECT_FLOAT_EQ(rr.y0, ey0);        \
        EXPECT_FLOAT_EQ(rr.x1, ex1);        \
        EXPECT_FLOAT_EQ(rr.y1, ey1);        \
    } while (0)

// ---- The item folder ------------------------------------------------------------------

TEST_F(InventoryTest, ItemsTakeTheirSlotsInByteOrderOfTheirFileNames)
{
    Make();
    std::vector<std::string> ids;
    for (int32_t i = 0; i < inventory->GetItemCount(); ++i) {
        ids.emplace_back(inventory->GetItem(i)->GetItemId());
    }
    // The id table doubles as the expected order, so a new entry must be put in byte order of its
    // file name: "Pipe.ivn" before "Pliers.ivn", as "i" is less than "l".
    std::vector<std::string> expected(std::begin(kItemIds), std::end(kItemIds));
    // Lower case sorts after upper case; "xivn" is too short and "Key.IVN" upper case.
    expected.emplace_back("Lamp");
    EXPECT_EQ(ids, expected);

    // Slots follow that order, not the order the items reach the bar.
    InBar("Rope");
    // InBar numbers the slots again on each call. Rope, alone at first, has slot 0 and is pushed
    // to slot 1 when Bulb, earlier in the order, comes in.
    InBar("Bulb");
    InBar("Lamp");
    EXPECT_EQ(Item("Bulb").GetBarSlot(), 0);
    EXPECT_EQ(Item("Rope").GetBarSlot(), 1);
    EXPECT_EQ(Item("Lamp").GetBarSlot(), 2);
    EXPECT_EQ(inventory->GetBarSlotCount(), 3);
}

TEST_F(InventoryTest, TheHundredthReadableItemFileIsIgnored)
{
    // 16 table items and Lamp make 17, so the loop adds 83 files, z000 to z082, for 100 readable
    // ones. The two skipped names do not count.
    const int present = static_cast<int>(std::size(kItemIds)) + 1;
    for (int i = 0; i < 100 - present; ++i) {
        char id[16];
        // Three digits keep byte order equal to number order, and "z" sorts after the other files,
        // so the last number written is the hundredth item.
        std::snprintf(id, sizeof(id), "z%03d", i);
        WriteItem(std::string(id) + ".ivn", std::string("Z Z") + std::to_string(i) + " P.png");
    }
    Make();
    EXPECT_EQ(inventory->GetItemCount(), 99);
    // With 17 present, Z81 is the ninety-ninth item and is kept, while Z82 is the hundredth and is
    // not found.
    EXPECT_NE(inventory->FindItem(("Z" + std::to_string(98 - present)).c_str()), nullptr);
    EXPECT_EQ(inventory->FindItem(("Z" + std::to_string(99 - present)).c_str()), nullptr);
}

// ---- The bar ----------------------------------------------------------------------------

TEST_F(InventoryTest, TheBarSlidesOpenAndClosedAtItsSpeeds)
{
    Make();
    Layer* layer = BarLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetDepth(), 1900);
    struct Piece {
        int32_t sprite;
        Rect screen;
        Rect uv;
    };
    // The horizontal fractions are screen positions over 1024, such as 182 / 1024 = 0.177734375.
    // The top is the rounded 0.833, not 640 / 768 = 0.83333, and the comparison is tight enough to
    // tell them apart.
    const Piece pieces[] = {
        {inventory->GetLeftCap(), {0, 640, 182, 768}, {0, 0.833f, 0.177734375f, 1}},
        {inventory->GetRightCap(), {837, 640, 1024, 768}, {0.8173828125f, 0.833f, 1, 1}},
        {inventory->GetBar(), {187, 728, 837, 856}, {0.1826171875f, 0.833f, 0.8173828125f, 1}},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.sprite);
        EXPECT_RECT(SpriteRect(p.sprite), p.screen.x0, p.screen.y0, p.screen.x1, p.screen.y1);
        const SpriteVertex* v = layer->GetSpriteVertices(p.sprite);
        // The table holds fractions of the picture, while the vertices hold fractions of the
        // layer's texture, so the layer's scale has to be applied before comparing.
        EXPECT_FLOAT_EQ(v[0].u, p.uv.x0 * layer->GetUScale());
        EXPECT_FLOAT_EQ(v[0].v, p.uv.y0 * layer->GetVScale());
        EXPECT_FLOAT_EQ(v[4].u, p.uv.x1 * layer->GetUScale());
        EXPECT_FLOAT_EQ(v[4].v, p.uv.y1 * layer->GetVScale());
    }

    // The bar button opens it for good: 40 + 3.5 x 25 is still short of 128.
    ASSERT_EQ(Press(451, 719), 1);
    EXPECT_EQ(inventory->GetBarState(), BarState::Opening);
    EXPECT_TRUE(inventory->IsStayOpen());
    // After 25 frames 127.5 of the 128 pixels show. The 26th step would reach 131 but is held at
    // 128, which puts the bar's top at 768 - 128 = 640.
    EXPECT_EQ(UpdateUntil([&] { return inventory->GetBarState() == BarState::Open; }), 26);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 640, 837, 768);
    inventory->Update(1.0f);
    EXPECT_EQ(inventory->GetBarState(), BarState::Open);

    // A press inside the bar's area keeps it open and is the bar's; outside it closes and
    // passes on.
    EXPECT_EQ(Press(836, 767), 1);
    // The right edge is not part of the area: x 836 belongs to the bar, x 837 does not.
    EXPECT_EQ(inventory->GetBarState(), BarState::Open);
    EXPECT_EQ(Press(837, 700), 0);
    EXPECT_EQ(inventory->GetBarState(), BarState::Closing);
    // Closing covers the 88 pixels from 128 back to 40 in 30 frames, slower than opening, which
    // takes 26.
    EXPECT_EQ(UpdateUntil([&] { return inventory->GetBarState() == BarState::Closed; }), 30);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 728, 837, 856);

    // A closed bar's area passes presses on too.
    EXPECT_EQ(Press(300, 700), 0);

    // Disabling a closed bar drops it by its visible 40 pixels to y 768, just off the screen,
    // without waiting for an Update. Enabling it again lifts it back as directly.
    inventory->SetEnabled(false);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 768, 837, 896);
    EXPECT_EQ(inventory->GetBarState(), BarState::Closing);
    EXPECT_EQ(Press(500, 740), 0);
    EXPECT_NE(inventory->GetBarState(), BarState::Opening);
    inventory->SetEnabled(true);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 728, 837, 856);

    inventory->SetRightCapVisible(false);
    // A hidden cap is not removed but moved 500 to the right, past the 1024 wide screen, so its
    // sprite index stays usable.
    EXPECT_RECT(SpriteRect(inventory->GetRightCap()), 1337, 640, 1524, 768);
    inventory->SetRightCapVisible(true);
    EXPECT_RECT(SpriteRect(inventory->GetRightCap()), 837, 640, 1024, 768);

    // A rebuild must respect the disabled state: the caps return to their places while the bar
    // stays at y 768.
    inventory->SetEnabled(false);
    inventory->RebuildBar();
    EXPECT_RECT(SpriteRect(inventory->GetLeftCap()), 0, 640, 182, 768);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 768, 837, 896);
}

// Over the open bar the pointer is the normal cursor; over a closed or disabled one, and
// outside the bar's area, the cursor is left as the level set it.
TEST_F(InventoryTest, TheOpenBarGivesTheNormalCursorOverItsArea)
{
    Make();
    InBar("Rope");
    Game* game = harness->GetGame();
    struct Case {
        int x, y;
        const char* cursor;
    };
    // The near edges are outside the area: x must be above 187 and y above 670, so (187, 700) and
    // (500, 670) leave the cursor alone.
    const Case open[] = {{188, 671, "NORMAL"}, {836, 767, "NORMAL"}, {187, 700, "HAND"},
                         {500, 670, "HAND"}};
    OpenBar();
    for (const Case& c : open) {
        game->SetCursorState("HAND");
        Point(c.x, c.y);
        inventory->OnMouseMove(game->GetMouse(), 0, 0);
        EXPECT_STREQ(game->GetCursorState(), c.cursor) << c.x << "," << c.y;
    }
    // The bar has had no frame to slide shut yet, so this shows that being disabled is enough to
    // stop it from changing the cursor.
    inventory->SetEnabled(false);
    game->SetCursorState("HAND");
    Point(500, 700);
    inventory->OnMouseMove(game->GetMouse(), 0, 0);
    EXPECT_STREQ(game->GetCursorState(), "HAND");
}

// A bar disabled while open closes at its speed, then goes down out of sight and stays shut.
TEST_F(InventoryTest, ABarDisabledWhileOpenEndsBelowTheScreen)
{
    Make();
    OpenBar();
    inventory->SetEnabled(false);
    // More than one frame means the bar slid shut rather than jumping, unlike a bar that was
    // closed when it was disabled.
    EXPECT_GT(UpdateUntil([&] { return inventory->GetBarState() == BarState::Closed; }), 1);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 768, 837, 896);
    // Further frames, and a press where the button would be, must not bring the strip back to y
    // 728.
    inventory->Update(1.0f);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 768, 837, 896);
    EXPECT_EQ(Press(500, 740), 0);
    EXPECT_NE(inventory->GetBarState(), BarState::Opening);
    inventory->Update(1.0f);
    EXPECT_RECT(SpriteRect(inventory->GetBar()), 187, 768, 837, 896);
}

// Follows one pick-up from the press to rest: the item flies to the top middle, then to its slot,
// while the bar opens for it and closes after it. Positions are sampled before each Update, so the
// last sample is the one that made the inventory end that leg.
TEST_F(InventoryTest, APickedUpItemFliesViaTheCentreIntoItsSlot)
{
    Make();
    InBar("Bulb");
    host.calls.clear();
    InventoryItem& hammer = Lay("Hammer");
    // Strictly inside, and only where the picture is not clear.
    for (const auto& miss : {std::pair{100, 110}, {140, 110}, {300, 300}}) {
        // The first point is on the left edge itself. The second is 40 pixels in, in the clear
        // half, and the third is beyond the 64 by 48 picture, though both are inside the 512 by
        // 384 rectangle. The hit at (110, 110) falls on pixel (10, 10), which is opaque.
        EXPECT_EQ(Press(miss.first, miss.second), 0) << miss.first << "," << miss.second;
    }
    EXPECT_EQ(hammer.GetState(), State::InScene);
    EXPECT_TRUE(host.calls.empty());

    ASSERT_EQ(Press(110, 110), 1);
    EXPECT_EQ(hammer.GetState(), State::PickedUp);
    EXPECT_TRUE(hammer.IsViaCentre());
    EXPECT_NE(hammer.GetTrail(), -1);
    // The slot is reserved at the press, before the flight: Bulb holds 0, so Hammer gets 1.
    EXPECT_EQ(hammer.GetBarSlot(), 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"sound 10"});

    inventory->Update(1.0f);
    EXPECT_TRUE(inventory->IsItemFlying());
    EXPECT_EQ(inventory->GetBarState(), BarState::Opening);
    EXPECT_FALSE(inventory->IsStayOpen());

    // The top middle first, within 20 of (256, 19.2).
    float x0 = hammer.GetX0();
    float y0 = hammer.GetY0();
    UpdateUntil([&] {
        if (!hammer.IsViaCentre()) {
            return true;
        }
        x0 = hammer.GetX0();
        y0 = hammer.GetY0();
        return false;
    });
    // Distance is the sum of the two offsets, not the straight line. An x of 256 centres a 512
    // wide item on the 1024 wide screen.
    EXPECT_LT(std::fabs(x0 - 256) + std::fabs(y0 - 19.2f), 20.0f);

    // Then down to slot 1: the corner heads for (367 - 256, 583), fading as it comes, and
    // arrives once within 40 of it.
    int frames = 0;
    while (hammer.GetState() == State::PickedUp && frames++ < 2000) {
        x0 = hammer.GetX0();
        y0 = hammer.GetY0();
        inventory->Update(1.0f);
        if (hammer.GetState() == State::PickedUp) {
            // A frame that leaves the item flying must have started at 40 or more, and the last
            // one must have started closer. Together they pin the arrival distance from both
            // sides.
            EXPECT_GE(std::fabs(x0 - 111) + std::fabs(y0 - 583), 40.0f);
        }
    }
    ASSERT_EQ(hammer.GetState(), State::InBar);
    EXPECT_LT(std::fabs(x0 - 111) + std::fabs(y0 - 583), 40.0f);
    // On arrival the item is set down at y 775, below the 768 high screen. It takes its place in
    // the row, x 317 for slot 1, when the bar is next opened.
    EXPECT_RECT(ItemRect(hammer), 367, 775, 879, 1159);
    EXPECT_EQ(hammer.GetAngle(), 0.0f);
    EXPECT_EQ(hammer.GetTrail(), -1);
    EXPECT_FALSE(inventory->IsItemFlying());

    // Opened for the flight only, the bar closes by itself.
    inventory->Update(1.0f);
    EXPECT_EQ(inventory->GetBarState(), BarState::Closing);
    UpdateUntil([&] { return inventory->GetBarState() == BarState::Closed; });
    EXPECT_EQ(inventory->GetBarState(), BarState::Closed);

    // In the open bar the items stand 130 apart at y 675.
    OpenBar();
    EXPECT_RECT(ItemRect(Item("Bulb")), 187, 675, 699, 1059);
    EXPECT_RECT(ItemRect(hammer), 317, 675, 829, 1059);
}

TEST_F(InventoryTest, TheHoveredItemRisesShowsItsNameAndTheBarTipOnce)
{
    Make();
    InventoryItem& bulb = InBar("Bulb");
    InventoryItem& rope = InBar("Rope");
    host.calls.clear();
    OpenBar();
    // In state 1 the bar tip is shown each time the pointer comes to another item.
    host.tipTwo = 1;
    host.calls.clear();

    Point(200, 675);
    // The condition never holds, so exactly 12 frames run. That is enough for the item to rise the
    // full 20 pixels, from y 675 to 655, and stop there.
    UpdateUntil([] { return false; }, 12);
    EXPECT_EQ(inventory->GetHoveredItem(), &bulb);
    EXPECT_RECT(ItemRect(bulb), 187, 655, 699, 1039);
    // The hovered item also switches to another part of its picture, starting at (0.5, 0.5), while
    // a resting item keeps V at 0.
    EXPECT_FLOAT_EQ(bulb.GetU0(), 0.5f);
    EXPECT_FLOAT_EQ(bulb.GetV0(), 0.5f);
    EXPECT_RECT(ItemRect(rope), 317, 675, 829, 1059);
    EXPECT_FLOAT_EQ(rope.GetV0(), 0.0f);
    // Shown as the pointer came, then left to fade in.
    EXPECT_EQ(host.calls, std::vector<std::string>{"tip 2"});
    const int32_t firstName = inventory->GetTooltip();
    ASSERT_NE(firstName, -1);
    EXPECT_TRUE(canvas->HasElement(firstName));

    // Slot 1 covers x 317 up to 447, so 446 is its last whole pixel.
    Point(446, 700);
    inventory->Update(1.0f);
    EXPECT_EQ(inventory->GetHoveredItem(), &rope);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tip 2", "tip 2"}));
    EXPECT_NE(inventory->GetTooltip(), firstName);
    // The canvas is driven by the test, so it needs a frame of its own before the old name is
    // checked to be gone.
    canvas->Update(1.0f);
    EXPECT_FALSE(canvas->HasElement(firstName));

    // Slots start at x 187 and y 675.
    Point(186, 700);
    inventory->Update(1.0f);
    EXPECT_EQ(inventory->GetHoveredItem(), nullptr);
    EXPECT_EQ(inventory->GetTooltip(), -1);
}

TEST_F(InventoryTest, ABarClosingUnderTheNameTakesTheNameAway)
{
    Make();
    for (const char* id : {"Bulb", "Card", "Duster", "Hammer", "Lens2", "MythBook"}) {
        InBar(id);
    }
    // Slot 5 begins at 187 + 5 x 130 = 837, exactly where the bar's area ends, so a press there
    // counts as outside the bar.
    ASSERT_EQ(Item("MythBook").GetBarSlot(), 5);
    OpenBar();
    // Slot 5 lies under the right cap, outside the bar's area: the document opens and the
    // bar closes under its name.
    Point(900, 700);
    inventory->Update(1.0f);
    ASSERT_NE(inventory->GetTooltip(), -1);
    ASSERT_EQ(Press(900, 700), 0);
    EXPECT_EQ(inventory->GetBarState(), BarState::Closing);
    inventory->Update(1.0f);
    EXPECT_EQ(inventory->GetTooltip(), -1);
}

// ---- The left press ---------------------------------------------------------------------

// The points the bar gives for its button and slots are where the press lands: tests and
// tools that click the bar take them from here.
TEST_F(InventoryTest, TheBarsButtonAndSlotPointsOpenItAndTakeUpEachSlotsItem)
{
    // Must stay in byte order of the file names, since each entry's index is taken as its slot.
    // None has a close-up, because a press on a document does not start a drag.
    const char* const kFive[] = {"Bulb", "Duster", "Hammer", "OilCan", "Pipe"};
    for (int32_t slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // A new inventory for each slot, so the item taken up in one round is not still being
        // dragged in the next.
        Make();
        for (const char* id : kFive) {
            InBar(id);
        }
        const BarPoint button = Inventory::ButtonPoint();
        ASSERT_EQ(Press(static_cast<int>(button.x), static_cast<int>(button.y)), 1);
        UpdateUntil([&] { return inventory->GetBarState() == BarState::Open; });
        ASSERT_EQ(inventory->GetBarState(), BarState::Open);
        const BarPoint at = Inventory::SlotPoint(slot);
        EXPECT_EQ(Press(static_cast<int>(at.x), static_cast<int>(at.y)), 1);
        ASSERT_NE(inventory->GetDraggedItem(), nullptr);
        EXPECT_STREQ(inventory->GetDraggedItem()->GetItemId(), kFive[slot]);
        EXPECT_EQ(inventory->GetBarState(), BarState::Open);
    }
}

// The press that ends a drag is used by the inventory whatever comes of it. The view is asked only
// in an adventure level; in the other types the item goes back with sound 11 even though the view
// would accept it.
TEST_F(InventoryTest, ADropIsUsedOnlyByAnAdventureViewThatTakesIt)
{
    struct Case {
        LevelType type;
        bool accepts;
        State after;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {LevelType::Adventure, true, State::Used, {"use Rope 400 300"}},
        {LevelType::Adventure, false, State::Returning, {"use Rope 400 300", "sound 11"}},
        {LevelType::Match, true, State::Returning, {"sound 11"}},
        {LevelType::Collect, true, State::Returning, {"sound 11"}},
    };
    Make();
    InventoryItem& rope = InBar("Rope");
    OpenBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.accepts);
        host.SetLevel("C1L2V1", c.type);
        host.viewAccepts = c.accepts;
        // Brings the rope back from Used or Returning for the next case without running the
        // arrival rules.
        rope.SetState(State::InBar);
        host.calls.clear();
        ASSERT_EQ(Press(200, 700), 1);
        ASSERT_TRUE(inventory->IsDragging());
        EXPECT_EQ(rope.GetState(), State::Dragged);
        inventory->OnMouseMove(harness->GetGame()->GetMouse(), 0, 0);
        EXPECT_STREQ(harness->GetGame()->GetCursorState(), "HIDDEN");
        Point(400, 300);
        inventory->Update(1.0f);
        // A dragged item is centred on the pointer: 400 - 512 / 2 = 144 and 300 - 384 / 2 = 108.
        EXPECT_RECT(ItemRect(rope), 144, 108, 656, 492);

        EXPECT_EQ(inventory->OnLeftButton(harness->GetGame()->GetMouse(), 1), 1);
        EXPECT_EQ(rope.GetState(), c.after);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_FALSE(inventory->IsDragging());
        EXPECT_EQ(inventory->GetDraggedItem(), nullptr);
        EXPECT_STREQ(harness->GetGame()->GetCursorState(), "NORMAL");
        EXPECT_FLOAT_EQ(rope.GetHighlight(), 1.0f);
        // A used item takes the name of the level it was used in; a refused one is left without a
        // scene.
        EXPECT_STREQ(rope.GetScene(), c.after == State::Used ? "C1L2V1" : "");
        // The way back is direct, without the leg through the top middle that a pick-up makes.
        EXPECT_FALSE(rope.IsViaCentre());
    }
}

TEST_F(InventoryTest, ADocumentInTheBarOpensItsCloseUpAndThePressGoesOn)
{
    Make();
    InBar("BoilerChart");
    InBar("Bulb");
    InventoryItem& card = InBar("Card");
    // Slot 2 covers x 447 to 577, which holds both press points below, 500 and 510.
    ASSERT_EQ(card.GetBarSlot(), 2);
    OpenBar();
    host.tipTwo = 1;
    host.calls.clear();

    // Slot 2 lies under the bar button: the close-up opens, then the button ends the bar tip.
    EXPECT_EQ(Press(500, 730), 1);
    // The close-up is told where to return to before the level changes. The "tip 0" that follows
    // comes from the button, which also moves tip 2 on to state 2.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"back C1L1V1 C4Card", "go C4Card C1L1V1",
                                                    "tip 0"}));
    EXPECT_EQ(host.tipTwo, 2);
    EXPECT_EQ(card.GetState(), State::InBar);
    EXPECT_FALSE(inventory->IsDragging());

    struct Case {
        const char* current;
        bool opens;
    };
    // The card does not open over its own close-up or over the boiler chart's. C5Letter is a
    // close-up as well, but not one the card is tied to, so there it opens.
    const Case cases[] = {{"C4Card", false}, {"C4BoilerChart", false}, {"C5Letter", true}};
    for (const Case& c : cases) {
        host.SetLevel(c.current);
        host.calls.clear();
        Press(510, 700);
        EXPECT_EQ(!host.calls.empty(), c.opens) << c.current;
    }
}

TEST_F(InventoryTest, ALyingItemInAHiddenObjectSceneEndsTheScene)
{
    Make();
    // The level is set before Lay, which gives the item the current level's name as its scene. In
    // the other order the hammer would belong to C1L1V1.
    host.SetLevel("SittingRoom1", LevelType::Collect);
    InventoryItem& hammer = Lay("Hammer");
    EXPECT_EQ(Press(110, 110), 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(hammer.GetState(), State::InScene);
}

TEST_F(InventoryTest, TheRightButtonNeverReachesTheBar)
{
    Make();
    InventoryItem& rope = InBar("Rope");
    InventoryItem& hammer = Lay("Hammer");
    OpenBar();
    host.calls.clear();
    Mouse* mouse = harness->GetGame()->GetMouse();
    // In turn a lying item, an item in the bar, the bar button and a point outside the bar, where
    // a left press would close it.
    for (const auto& at : {std::pair{110, 110}, {200, 700}, {500, 740}, {900, 300}}) {
        Point(at.first, at.second);
        EXPECT_EQ(inventory->OnRightButton(mouse, 1), 0);
        EXPECT_EQ(inventory->OnRightButton(mouse, 0), 0);
    }
    EXPECT_EQ(hammer.GetState(), State::InScene);
    EXPECT_EQ(rope.GetState(), State::InBar);
    EXPECT_EQ(inventory->GetBarState(), BarState::Open);
    EXPECT_TRUE(host.calls.empty());
}

// ---- Flights that lead to close-ups, and arrivals that change the world ----------------

TEST_F(InventoryTest, FlyingDocumentsLeadToTheirCloseUps)
{
    struct Case {
        const char* item;
        const char* current;
        std::vector<std::string> calls;
    };
    // Card and BoilerChart hold back over each other's close-up, and so do DocLetter and MythBook.
    // ConfessionLetter has no such partner and opens even over C4Card.
    const Case cases[] = {
        {"Card", "C1L1V1", {"back C1L1V1 C4Card", "go C4Card C1L1V1"}},
        {"Card", "C4Card", {}},
        {"Card", "C4BoilerChart", {}},
        {"BoilerChart", "C4Card", {}},
        {"BoilerChart", "C2L1V1", {"back C2L1V1 C4BoilerChart", "go C4BoilerChart C2L1V1"}},
        {"ConfessionLetter", "C3ConfessionLetter", {}},
        {"ConfessionLetter", "C4Card", {"back C4Card C3ConfessionLetter",
                                        "go C3ConfessionLetter C4Card"}},
        {"DocLetter", "C5MythBook", {}},
        {"MythBook", "C5Letter", {}},
        {"MythBook", "C5L1V1", {"back C5L1V1 C5MythBook", "go C5MythBook C5L1V1"}},
        {"Hammer", "C1L1V1", {}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " in " + c.current);
        host.SetLevel(c.current);
        InventoryItem& item = Lay(c.item);
        // The state is set directly instead of by a press, so no pick-up sound gets into the
        // calls. One Update is then enough for the flight to open the close-up.
        ASSERT_TRUE(item.SetState(State::PickedUp));
        host.calls.clear();
        inventory->Update(1.0f);
        EXPECT_EQ(host.calls, c.calls);
        // Takes the flying item out of play; otherwise it would still be in flight when the next
        // case runs.
        inventory->ResetItems();
    }
}

TEST_F(InventoryTest, ArrivingItemsChangeTheWorld)
{
    struct Case {
        const char* item;
        const char* other;  // the item the rule looks at, or null
        State otherState;
        std::vector<std::string> calls;
    };
    // OilCan needs Bulb to be Used, and DocLetter needs Pliers to be Used; having them in the bar
    // is not enough. Pipe and Screwdriver2 look at each other: the views are hidden unless the
    // other one still lies in a scene.
    const Case cases[] = {
        {"OilCan", "Bulb", State::Used, {"activate C2L2V2 Attic"}},
        {"OilCan", "Bulb", State::InBar, {}},
        {"Ring1", nullptr, State::Loaded, {"activate C2L4V1 ParentRoom2"}},
        {"Ring2", nullptr, State::Loaded, {"hide C2L5V2"}},
        {"Pipe", "Screwdriver2", State::InBar, {"hide C4L1V1", "hide C4L1V2"}},
        {"Pipe", "Screwdriver2", State::InScene, {}},
        {"Screwdriver2", "Pipe", State::Loaded, {"hide C4L1V1", "hide C4L1V2"}},
        {"Screwdriver2", "Pipe", State::InScene, {}},
        {"Duster", nullptr, State::Loaded, {"hide C2BL2V2"}},
        {"ConfessionLetter", nullptr, State::Loaded, {"activate C3L2V1 DeckTwo", "hide C3L6V4"}},
        {"DocLetter", "Pliers", State::Used, {"activate C5L4V2 WashroomOne"}},
        {"DocLetter", "Pliers", State::InBar, {}},
        {"MythBook", nullptr, State::Loaded,
         {"activate C5L7V1 NativeRoom2", "activate C5L4V2 WashroomTwo"}},
        {"Lens2", nullptr, State::Loaded,
         {"activate C6L4V1 WatchTowerTwo", "activate C6L2V1 Raft2"}},
        {"Rope", nullptr, State::Loaded, {}},
    };
    Make();
    host.SetLevel("C6L1V1");
    // With tip 2 in state 2, arrivals add no tip calls, so the lists hold nothing but what the
    // rules do.
    host.tipTwo = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.other ? std::string(" with ") + c.other : ""));
        if (c.other) {
            // Set before the item arrives, because the rule reads the other item's state at that
            // moment. Setting the state alone does not run the other item's own arrival rule.
            Item(c.other).SetState(c.otherState);
        }
        host.calls.clear();
        InBar(c.item);
        EXPECT_EQ(host.calls, c.calls);
        // Returns all items to Loaded, so the state given to one case's other item cannot decide a
        // later case.
        inventory->ResetItems();
    }
}

TEST_F(InventoryTest, AFlightThatArrivesRunsTheArrivalRulesButAReturnDoesNot)
{
    Make();
    host.tipTwo = 2;
    InventoryItem& ring = Lay("Ring1");
    ASSERT_EQ(Press(110, 110), 1);
    UpdateUntil([&] { return ring.GetState() == State::InBar; });
    // The sound belongs to the press and the activation to the arrival, so the order also shows
    // that the rule waits for the end of the flight.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sound 10", "activate C2L4V1 ParentRoom2"}));

    ring.SetState(State::Returning);
    host.calls.clear();
    UpdateUntil([&] { return ring.GetState() == State::InBar; });
    // Needed because the loop above also ends at its frame limit; without it an item that never
    // arrived would pass with an empty call list.
    EXPECT_EQ(ring.GetState(), State::InBar);
    EXPECT_TRUE(host.calls.empty());
}

// ---- Chapters and the end of the run ----------------------------------------------------

TEST_F(InventoryTest, ItemsShowInTheirSceneAndFollowARenamedScene)
{
    Make();
    InventoryItem& hammer = Lay("Hammer");
    // Lay has shown the item and tied it to the current level, so the scene is replaced here and
    // visibility is left for ShowItemsForScene to decide.
    hammer.SetScene("C1L2V1");
    InventoryItem& rope = Lay("Rope");
    rope.SetScene("C1L3V1");
    inventory->ShowItemsForScene("C1L3V1");
    EXPECT_FALSE(hammer.IsVisible());
    EXPECT_TRUE(rope.IsVisible());
    // Renaming also makes the new name the scene on show: the hammer appears and the rope hides,
    // though C1L3V1 was shown before.
    inventory->RenameScene("C1L2V1", "C1L2V1b");
    EXPECT_STREQ(hammer.GetScene(), "C1L2V1b");
    EXPECT_TRUE(hammer.IsVisible());
    EXPECT_FALSE(rope.IsVisible());
}

TEST_F(InventoryTest, ResettingEndsADragAndTheRunTakesEverythingAway)
{
    Make();
    InventoryItem& rope = InBar("Rope");
    OpenBar();
    ASSERT_EQ(Press(200, 700), 1);
    ASSERT_TRUE(inventory->IsDragging());
    inventory->ResetItems();
    EXPECT_FALSE(inventory->IsDragging());
    EXPECT_EQ(rope.GetState(), State::Loaded);
    // With the drag ended by the reset, this press is not taken as a drop, and the rope stays
    // Loaded.
    EXPECT_EQ(Press(400, 300), 0);
    EXPECT_EQ(rope.GetState(), State::Loaded);

    Lay("Hammer");
    ASSERT_EQ(Press(110, 110), 1);
    ASSERT_NE(renderer->FindLayer("INVENTORY_ITEM", "Hammer"), nullptr);
    ParticleSystem* particles = harness->GetGame()->GetParticleSystem();
    // The pointer is read again after the inventory is destroyed. That works because the emitter
    // belongs to the game's particle system, where the inventory stops it rather than deleting it.
    const Emitter* trail = particles->FindEmitter(Item("Hammer").GetTrail());
    ASSERT_NE(trail, nullptr);
    // Destroyed early, while the harness is alive, so its effect on layers and trail can be seen.
    // The reset in TearDown then finds nothing to do.
    inventory.reset();
    EXPECT_EQ(BarLayer(), nullptr);
    EXPECT_EQ(renderer->FindLayer("INVENTORY_ITEM", "Hammer"), nullptr);
    EXPECT_TRUE(trail->IsStopped());
}
