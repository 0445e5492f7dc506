/*
 * Tests how inventory items are read, loaded and shown, from the text of an item file to the
 * sprite on the screen. The first tests hand strings straight to the parser and the encoder. The
 * next ones write item files into a temporary data folder and check which of them load, in what
 * order, and what is told on standard error. The later ones start a game, since an item's picture
 * lives in a renderer layer named after its id and its trail lives in the particle system. They
 * drive items through SetState and compare the stored values with the sprite's vertices; going
 * back to Loaded frees the layer and its name.
 */
#include "scenes/inventory/inventory_item.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/emitter.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/platform/headless/headless_folders.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "game/game.h"
#include "scenes/chapter_host.h"
#include "scenes/inventory/item_file.h"
#include "tests/harness/game_harness.h"
#include "tests/scenes/data_folder_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"
#include "tools/sample_data/build_sample_data.h"
#include "tools/sample_data/items.h"

namespace {

// The trail tests give this picture to StartTrail. InventoryItemTest::SetUp writes a file at the
// same place under its data folder, so the emitter finds a texture there.
constexpr const char* kStar = "./data/gfx/Particles/Star_Yellow.png";

using State = InventoryItemState;

// A texture rectangle as fractions of the whole picture, left and top first. ExpectSprite
// multiplies it by the layer's scales before comparing it with the vertices.
struct UV {
    float u0, v0, u1, v1;
};
// An item's picture holds four views, one in each quarter. In a 1024 x 768 picture a quarter is
// 512 x 384, which is why most rectangles below have that size: 237 to 749 across and 775 to 1159
// down, for example.
constexpr UV kSceneView{0.0f, 0.0f, 0.5f, 0.5f};
constexpr UV kBarView{0.5f, 0.0f, 1.0f, 0.5f};
constexpr UV kHeldView{0.0f, 0.5f, 0.5f, 1.0f};
constexpr UV kUsedView{0.5f, 0.5f, 1.0f, 1.0f};

}  // namespace

// ---- The file format -------------------------------------------------------------------

TEST(ItemFile, ReadsTheFourTokens)
{
    const std::string longToken(300, 'x');
    struct Case {
        std::string text;
        const char* name;
        const char* id;
        const char* picture;
        const char* closeUp;
    };
    // Blanks, tabs and line ends separate tokens, and a run of them counts as one separator.
    // Underscores turn into blanks in the name, one for one, so "_Two__Blanks_" keeps its outer
    // and double blanks. Missing tokens leave their fields empty, and whatever follows the fourth
    // is ignored. The NUL case passes its length, 18 + 1 + 6 = 25, because a string made from the
    // bare literal would already stop at the NUL and test nothing.
    const Case cases[] = {
        {"Old_Brass_Key BrassKey ./data/gfx/Inventory/BrassKey.png", "Old Brass Key", "BrassKey",
         "./data/gfx/Inventory/BrassKey.png", ""},
        {"Boiler_Chart BoilerChart ./data/gfx/Inventory/BoilerChart.png C4BoilerChart\n",
         "Boiler Chart", "BoilerChart", "./data/gfx/Inventory/BoilerChart.png", "C4BoilerChart"},
        {"\r\n  Card\tCard\r\n./data/gfx/Inventory/Card.png\r\n\r\nC4Card\r\n", "Card", "Card",
         "./data/gfx/Inventory/Card.png", "C4Card"},
        {"_Two__Blanks_ Id Pic", " Two  Blanks ", "Id", "Pic", ""},
        {"Hammer Hammer", "Hammer", "Hammer", "", ""},
        {"Hammer", "Hammer", "", "", ""},
        {"", "", "", "", ""},
        {"A B C D E F", "A", "B", "C", "D"},
        // A NUL ends the text, as it ends a C string read from the file.
        {std::string("Rope Rope Rope.png\0C1L1V1", 25), "Rope", "Rope", "Rope.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ItemFile item;
        ParseItemFile(c.text, &item);
        EXPECT_STREQ(item.displayName, c.name);
        EXPECT_STREQ(item.itemId, c.id);
        EXPECT_STREQ(item.pictureFile, c.picture);
        EXPECT_STREQ(item.closeUpScene, c.closeUp);
    }
}

// A field holds kTextSize - 1 characters and the closing NUL. What is cut off must be skipped up
// to the next separator; if it were read as a new token, each later field would shift by one.
TEST(ItemFile, LongTokensAreCutToTheirFieldAndTheRestDropped)
{
    const std::string longName(300, 'n');
    const std::string longId(ItemFile::kTextSize - 1, 'i');
    ItemFile item;
    // The id is one character too long, the smallest overflow: the "x" has to vanish, with "Pic"
    // still landing in the picture field.
    ParseItemFile(longName + " " + longId + "x Pic Scene", &item);
    EXPECT_EQ(std::string(item.displayName), longName.substr(0, ItemFile::kTextSize - 1));
    EXPECT_EQ(std::string(item.itemId), longId);
    EXPECT_STREQ(item.pictureFile, "Pic");
    EXPECT_STREQ(item.closeUpScene, "Scene");
    EXPECT_TRUE(item.tokenCut);

    // Tokens that just fit, in every field, are whole.
    const std::string fits(ItemFile::kTextSize - 1, 'f');
    // The same item is parsed into again, so this also shows that tokenCut is cleared on each
    // parse and does not stay set from the long tokens above.
    ParseItemFile(fits + " " + fits + " " + fits + " " + fits, &item);
    EXPECT_FALSE(item.tokenCut);
    // The fourth token alone is one character too long, so the last field sets the flag as well.
    ParseItemFile("Name Id Pic " + fits + "x", &item);
    EXPECT_TRUE(item.tokenCut);
}

TEST(ItemFile, EncodedItemsReadBackTheSame)
{
    // Without a close-up the encoded text has to read back with an empty fourth field, so both
    // forms are tried.
    for (const char* closeUp : {"", "C5Letter"}) {
        ItemFile item;
        CopyString(item.displayName, "Letter from the Doctor");
        CopyString(item.itemId, "DocLetter");
        CopyString(item.pictureFile, "./data/gfx/Inventory/DocLetter.png");
        CopyString(item.closeUpScene, closeUp);
        const std::string text = EncodeItemFile(item);
        // The first blank must come right after the 22 characters of the name. An earlier one
        // would mean that a blank in the name was written as it is, and the parser would then
        // split the name into several tokens.
        EXPECT_EQ(text.find(' '), std::string("Letter_from_the_Doctor").size()) << text;
        ItemFile back;
        ParseItemFile(text, &back);
        EXPECT_STREQ(back.displayName, item.displayName);
        EXPECT_STREQ(back.itemId, item.itemId);
        EXPECT_STREQ(back.pictureFile, item.pictureFile);
        EXPECT_STREQ(back.closeUpScene, closeUp);
    }
}

TEST(ItemFile, TakesOnlyNamesEndingInLowerCaseIvnLongerThanFourCharacters)
{
    struct Case {
        const char* name;
        bool taken;
    };
    // The name must end in "ivn" and have at least five characters, but the dot is not asked for:
    // "a_ivn" has five and is taken, "aivn" has four and is not. A leading dot rules a name out,
    // as ".hidden.ivn" shows, whatever its ending and length.
    const Case cases[] = {
        {"rope.ivn", true},  {"a.ivn", true},      {".ivn", false},      {"Key.IVN", false},
        {"key.Ivn", false},  {"rope.ivn~", false}, {"rope.txt", false},  {".hidden.ivn", false},
        {"ropeivn", true},   {"a_ivn", true},      {"aivn", false},      {"ivn", false},
        {"rope.IVn", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsItemFileName(c.name), c.taken) << c.name;
    }
}

// ---- Loading items and the item folder -----------------------------------------------

class ItemFolderTest : public DataFolderFixture {
protected:
    // The base fixture is set up first, then the platform's folder service is exchanged for this
    // fixture's own. The earlier pointer is kept so that TearDown can put it back.
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        savedFolders = platform::Get().folders;
        platform::Get().folders = &folders;
    }
    void TearDown() override
    {
        // Put back before the fixture goes away: the platform holds a plain pointer, which would
        // otherwise point to a destroyed member when the next test runs.
        platform::Get().folders = savedFolders;
        DataFolderFixture::TearDown();
    }

    // The name may contain a folder. "folder.ivn/inside.ivn" makes a directory whose own name
    // passes for an item file's.
    void WriteItem(const std::string& name, const std::string& text)
    {
        WriteText("data/inventory/" + name, text);
    }

    platform::HeadlessFolders folders;
    platform::Folders* savedFolders = nullptr;
};

TEST_F(ItemFolderTest, LoadFillsAnEmptyItemOnly)
{
    WriteItem("key.ivn", "Old_Brass_Key BrassKey ./data/gfx/Inventory/BrassKey.png\n");
    WriteItem("card.ivn", "Card Card ./data/gfx/Inventory/Card.png C4Card\n");
    // These two files can be read but give no item: one holds no token at all, the other has a
    // name without an id.
    WriteItem("blank.ivn", " \n\t");
    WriteItem("nameonly.ivn", "Just_A_Name");

    InventoryItem key;
    ASSERT_TRUE(key.Load("./data/inventory/key.ivn"));
    EXPECT_EQ(key.GetState(), State::Loaded);
    EXPECT_STREQ(key.GetDisplayName(), "Old Brass Key");
    EXPECT_STREQ(key.GetItemId(), "BrassKey");
    EXPECT_STREQ(key.GetPictureFile(), "./data/gfx/Inventory/BrassKey.png");
    EXPECT_STREQ(key.GetCloseUpScene(), "");
    EXPECT_STREQ(key.GetScene(), "");
    EXPECT_FALSE(key.HasCloseUp());
    // A loaded item is not loaded over.
    EXPECT_FALSE(key.Load("./data/inventory/card.ivn"));
    EXPECT_STREQ(key.GetItemId(), "BrassKey");

    InventoryItem card;
    // Windows separators and another letter case find the same file.
    ASSERT_TRUE(card.Load(".\\Data\\Inventory\\card.ivn"));
    EXPECT_TRUE(card.HasCloseUp());
    EXPECT_STREQ(card.GetCloseUpScene(), "C4Card");

    // A missing file, a blank one, one without an id and a directory fail alike. The item stays
    // Empty with nothing half filled in, so it could still be loaded from another file.
    for (const char* path : {"./data/inventory/missing.ivn", "./data/inventory/blank.ivn",
                             "./data/inventory/nameonly.ivn", "./data/inventory"}) {
        InventoryItem item;
        EXPECT_FALSE(item.Load(path)) << path;
        EXPECT_EQ(item.GetState(), State::Empty) << path;
        EXPECT_STREQ(item.GetItemId(), "") << path;
    }
}

TEST_F(ItemFolderTest, LoadsEveryItemFileInNameOrder)
{
    WriteItem("rope.ivn", "Rope Rope ./data/gfx/Inventory/Rope.png");
    WriteItem("Card.ivn", "Card Card ./data/gfx/Inventory/Card.png C4Card");
    WriteItem("anchor.ivn", "Anchor Anchor ./data/gfx/Inventory/Anchor.png");
    WriteItem("a.ivn", "A A ./data/gfx/Inventory/A.png");
    WriteItem("Key.IVN", "Key Key ./data/gfx/Inventory/Key.png");
    WriteItem(".hidden.ivn", "Hidden Hidden ./data/gfx/Inventory/Hidden.png");
    WriteItem("notes.txt", "Notes Notes ./data/gfx/Inventory/Notes.png");
    WriteItem("damaged.ivn", "");
    WriteItem("folder.ivn/inside.ivn", "Inside Inside ./data/gfx/Inventory/Inside.png");

    // The order is that of the character codes: the capital in "Card" comes before the small
    // letters, and in "a.ivn" the dot comes before the "n" of "anchor". The listing goes by name
    // and kind, not by content, so damaged.ivn is in it while the directory folder.ivn is not.
    const std::vector<std::string> paths = ListItemFiles(kInventoryFolder);
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "./data/inventory/Card.ivn", "./data/inventory/a.ivn",
                         "./data/inventory/anchor.ivn", "./data/inventory/damaged.ivn",
                         "./data/inventory/rope.ivn"}));

    // Loading drops the empty damaged.ivn, so five paths give four items, and the rest keep the
    // order of the listing.
    const auto items = LoadInventoryItems();
    std::vector<std::string> ids;
    for (const auto& item : items) {
        EXPECT_EQ(item->GetState(), State::Loaded);
        ids.emplace_back(item->GetItemId());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Card", "A", "Anchor", "Rope"}));
}

TEST_F(ItemFolderTest, KeepsAtMostNinetyNineItems)
{
    // An unreadable file early in the order does not use up a place.
    WriteItem("000.ivn", "");
    // With 000.ivn there are 101 files, 100 of them good. The three digits make name order equal
    // to number order, so the last item kept is Item99; if the empty file took a place it would be
    // Item98.
    for (int i = 1; i <= 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "%03d.ivn", i);
        WriteItem(name, std::string("Item Item") + std::to_string(i) + " Pic.png");
    }
    const auto items = LoadInventoryItems();
    ASSERT_EQ(items.size(), kMaxInventoryItems);
    EXPECT_STREQ(items.front()->GetItemId(), "Item1");
    EXPECT_STREQ(items.back()->GetItemId(), "Item99");
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(LoadInventoryItems("./data/none").empty());
    // The second argument lowers the limit for one call.
    EXPECT_EQ(LoadInventoryItems(kInventoryFolder, 3).size(), 3u);
}

// A damaged item file would otherwise take its item out of the game without a word: each is
// told on standard error, one line naming the file and what is wrong with it. A missing
// picture is told once the item is placed, where it would show.
TEST_F(ItemFolderTest, DamagedItemFilesAreToldByName)
{
    // Card.png is the one picture that exists here. The missing Hammer.png and Lamp.png must not
    // be mentioned in the text captured below.
    WriteText("data/gfx/Inventory/Card.png", "a picture");
    WriteItem("a_card.ivn", "Card Card ./data/gfx/Inventory/Card.png");
    WriteItem("b_blank.ivn", " \n\t");
    WriteItem("c_empty.ivn", "");
    WriteItem("d_nameonly.ivn", "Just_A_Name");
    WriteItem("e_hammer.ivn", "Heavy_Hammer Hammer ./data/gfx/Inventory/Hammer.png");
    WriteItem("f_nopicture.ivn", "Rope Rope");
    WriteItem("g_folder.ivn/inside.txt", "");
    // A named pipe passes the name test, but opening one for reading normally waits until
    // something opens it for writing. The listing has to leave it out before anything tries to
    // read it, or the load could hang.
    ASSERT_EQ(mkfifo((dir.Path() + "/data/inventory/h_fifo.ivn").c_str(), 0644), 0);
    // This repeats the id of a_card.ivn under another name. The file that comes first in name
    // order keeps the id and the later one is dropped.
    WriteItem("i_card.ivn", "Second_Card Card ./data/gfx/Inventory/Card.png");
    // Being cut does not refuse a file: the 10000 letters are shortened, the id and picture after
    // them are still found, and the item loads.
    WriteItem("j_long.ivn", std::string(10000, 'L') + " Lamp ./data/gfx/Inventory/Lamp.png");

    testing::internal::CaptureStderr();
    const auto items = LoadInventoryItems();
    const std::string told = testing::internal::GetCapturedStderr();
    // The folder's listing is told first, then each file as it is read.
    EXPECT_EQ(told,
              "Velmora: ./data/inventory/g_folder.ivn: is not a file; it is left out\n"
              "Velmora: ./data/inventory/h_fifo.ivn: is not a file; it is left out\n"
              "Velmora: ./data/inventory/b_blank.ivn: empty\n"
              "Velmora: ./data/inventory/c_empty.ivn: empty\n"
              "Velmora: ./data/inventory/d_nameonly.ivn: damaged: it names no item id\n"
              "Velmora: ./data/inventory/f_nopicture.ivn: damaged: it names no picture\n"
              "Velmora: ./data/inventory/i_card.ivn: names the item id Card, as "
              "./data/inventory/a_card.ivn does; it is left out\n"
              "Velmora: ./data/inventory/j_long.ivn: damaged: a word longer than 255 characters "
              "is cut\n");
    // The display names are collected as well as the ids, because the cut happens in the name:
    // Lamp has a whole id but a shortened name.
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const auto& item : items) {
        ids.emplace_back(item->GetItemId());
        names.emplace_back(item->GetDisplayName());
    }
    // Items whose picture is missing still load: the story may need them. A cut word is read as
    // far as its field goes.
    EXPECT_EQ(ids, (std::vector<std::string>{"Card", "Hammer", "Rope", "Lamp"}));
    EXPECT_EQ(names.front(), "Card");
    EXPECT_EQ(names.back(), std::string(ItemFile::kTextSize - 1, 'L'));

    // A file missing altogether cannot come up through the folder's listing, so this message is
    // tested by loading the path directly.
    testing::internal::CaptureStderr();
    InventoryItem missing;
    EXPECT_FALSE(missing.Load("./data/inventory/missing.ivn"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: ./data/inventory/missing.ivn: cannot be read\n");
}

// ---- States, pictures and the trail, in a running game ---------------------------------

namespace {

// Counts what reaching the bar asks of the tutorial tips.
class FakeTips : public NullChapterHost {
public:
    // Tip 2 is the one followed here; any other tip reads as 0, and setting one is ignored.
    int GetTutorialTipState(int tip) override { return tip == 2 ? tipTwoState : 0; }
    void ShowTutorialTip(int tip) override { shown.push_back(tip); }
    void SetTutorialTipState(int tip, int value) override
    {
        if (tip == 2) {
            tipTwoState = value;
        }
    }
    // Starts at 0. The item sets it to 1 when it shows the tip, and the test sets it to 2 to say
    // that the tip is done.
    int tipTwoState = 0;
    // Holds one entry per call, repeats included, so a test can tell a tip shown twice from a tip
    // shown once.
    std::vector<int> shown;
};

}  // namespace

// Runs each test in a started game with its own data and profile folders. Four item files cover
// the cases: two plain items, one whose picture is missing and one that repeats another's id.
class InventoryItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePicture("data/gfx/Inventory/Hammer.png");
        WritePicture("data/gfx/Inventory/Card.png");
        WritePicture("data/gfx/Particles/Star_Yellow.png");
        WriteItem("Hammer.ivn", "Heavy_Hammer Hammer ./data/gfx/Inventory/Hammer.png\n");
        WriteItem("Card.ivn", "Card Card ./data/gfx/Inventory/Card.png C4Card\n");
        // Lost.png is never written, so this item loads but cannot get a picture. Twin.ivn below
        // repeats the id Hammer, so its layer would have the same name as the first one's.
        WriteItem("Lost.ivn", "Lost Lost ./data/gfx/Inventory/Lost.png\n");
        WriteItem("Twin.ivn", "Twin Hammer ./data/gfx/Inventory/Hammer.png\n");
        harness = std::make_unique<GameHarness>(data.Path(), profiles.Path());
        // Full screen on a 1024 x 768 desktop: logical pixels are window pixels.
        harness->window.workArea = {0, 0, 1030, 800};
        harness->window.metrics = {3, 3, 23};
        harness->graphics.desktopWidth = 1024;
        harness->graphics.desktopHeight = 768;
        ASSERT_TRUE(harness->Start());
        renderer = harness->GetRenderer();
        ASSERT_NE(renderer, nullptr);
        // ExpectSprite compares an item's rectangle with the vertices directly, which holds only
        // while one logical pixel is one window pixel.
        ASSERT_EQ(renderer->GetScale(), 1.0f);
        // The tip owner is set for the whole class, not for one item, so every item made in a test
        // reports to this fixture's tips.
        InventoryItem::SetTutorialTips(&tips);
    }

    void TearDown() override
    {
        // The shared pointer is cleared first, since the tips end with the fixture. The items go
        // next, while the renderer and particle system they use still exist, and the game goes
        // last.
        InventoryItem::SetTutorialTips(nullptr);
        items.clear();
        harness.reset();
    }

    // One flat colour and a small size will do, because the tests of this fixture look at
    // rectangles, states and messages, not at texels. A failed ASSERT leaves just this helper; the
    // test goes on with the failure recorded.
    void WritePicture(const std::string& rel)
    {
        const std::vector<uint32_t> pixels(64 * 48, 0xFF80A0C0u);
        ASSERT_TRUE(tools::WriteAsset(data / rel, tools::EncodePng(64, 48, pixels)));
    }

    void WriteItem(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(data / "data/inventory");
        ASSERT_TRUE(tools::WriteAsset(data / ("data/inventory/" + name),
                                      std::vector<uint8_t>(text.begin(), text.end()), false));
    }

    // Each item has its own allocation, so a reference returned earlier stays valid when the
    // vector grows; the twin tests hold two at once. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    InventoryItem& Item(const char* name)
    {
        items.push_back(std::make_unique<InventoryItem>());
        EXPECT_TRUE(items.back()->Load((std::string("./data/inventory/") + name).c_str()));
        return *items.back();
    }

    // Finds the layer by name, so null means that no item with this id has a picture. It cannot
    // tell two items with the same id apart.
    Layer* ItemLayer(const char* id) { return renderer->FindLayer("INVENTORY_ITEM", id); }

    // The sprite's rectangle on the screen (vertices 0 and 4) and its texture rectangle.
    void ExpectSprite(const InventoryItem& item, float x0, float y0, float x1, float y1, UV uv)
    {
        // Looked up anew at each call, because a change of state may have freed the layer or made
        // another.
        Layer* layer = ItemLayer(item.GetItemId());
        ASSERT_NE(layer, nullptr);
        const SpriteVertex* v = layer->GetSpriteVertices(item.GetSprite());
        ASSERT_NE(v, nullptr);
        // Vertices lie half a pixel right of and below the item's rectangle: a left edge at 100 is
        // expected at 100.5.
        EXPECT_FLOAT_EQ(v[0].x, x0 + 0.5f);
        EXPECT_FLOAT_EQ(v[0].y, y0 + 0.5f);
        EXPECT_FLOAT_EQ(v[4].x, x1 + 0.5f);
        EXPECT_FLOAT_EQ(v[4].y, y1 + 0.5f);
        // The texture may be larger than the picture, and the scale is the share that the picture
        // fills. With a scale of 0.5, a fraction of 0.5 is expected at 0.25.
        EXPECT_FLOAT_EQ(v[0].u, uv.u0 * layer->GetUScale());
        EXPECT_FLOAT_EQ(v[0].v, uv.v0 * layer->GetVScale());
        EXPECT_FLOAT_EQ(v[4].u, uv.u1 * layer->GetUScale());
        EXPECT_FLOAT_EQ(v[4].v, uv.v1 * layer->GetVScale());
    }

    // The alpha is the top byte of the vertex colour. Without vertices the result is a value no
    // byte can have, so the comparison in the test fails. The item's layer must exist when this is
    // called.
    uint32_t SpriteAlphaByte(const InventoryItem& item)
    {
        const SpriteVertex* v =
            ItemLayer(item.GetItemId())->GetSpriteVertices(item.GetSprite());
        return v ? v[0].color >> 24 : 0xFFFFFFFFu;
    }

    fixtures::TempDir data;
    fixtures::TempDir profiles;
    std::unique_ptr<GameHarness> harness;
    // Borrowed from the harness: valid from SetUp until the harness is reset.
    Renderer* renderer = nullptr;
    FakeTips tips;
    std::vector<std::unique_ptr<InventoryItem>> items;
};

// Pins each state to its value. A state inserted in the middle would renumber those after it and
// fail here.
TEST(InventoryItemState, StatesKeepTheirNumbers)
{
    const std::pair<State, int32_t> numbers[] = {
        {State::Empty, 0},  {State::Loaded, 1}, {State::InScene, 2}, {State::PickedUp, 3},
        {State::InBar, 4},  {State::Dragged, 5}, {State::Used, 6},    {State::Returning, 7},
    };
    for (const auto& [state, number] : numbers) {
        EXPECT_EQ(static_cast<int32_t>(state), number);
    }
    static_assert(sizeof(State) == 4, "stored as a 32-bit value");
}

TEST_F(InventoryItemTest, ANewItemIsEmptyAndParked)
{
    InventoryItem item;
    EXPECT_EQ(item.GetState(), State::Empty);
    EXPECT_FALSE(item.IsVisible());
    EXPECT_FALSE(item.HasCloseUp());
    EXPECT_EQ(item.GetSprite(), 0);
    EXPECT_EQ(item.GetTrail(), -1);
    EXPECT_EQ(item.GetBarSlot(), -1);
    // The parking place is off the screen, with the second corner ten pixels left of and above the
    // first. A picture that was made but never moved is expected at these same coordinates.
    EXPECT_EQ(item.GetX0(), -1000.0f);
    EXPECT_EQ(item.GetY1(), -1010.0f);
    EXPECT_EQ(item.GetU1(), 1.0f);
    EXPECT_EQ(item.GetAlpha(), 1.0f);
    // An Empty item names no picture file, so there is nothing to load.
    EXPECT_FALSE(item.LoadPicture());
    // An Empty item gets no picture from a state that shows one.
    EXPECT_TRUE(item.SetState(State::InScene));
    EXPECT_FALSE(item.HasPicture());
}

TEST_F(InventoryItemTest, EachStateShowsItsViewAndKeepsOrClearsTheScene)
{
    struct Case {
        State state;
        UV uv;
        bool keepsScene;
    };
    // Dragged and Returning share one view. The scene name survives only in InScene and Used in
    // this table. PickedUp is not listed because it cannot be entered from Loaded, where each case
    // starts.
    const Case cases[] = {
        {State::InScene, kSceneView, true}, {State::InBar, kBarView, false},
        {State::Dragged, kHeldView, false}, {State::Used, kUsedView, true},
        {State::Returning, kHeldView, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        InventoryItem& item = Item("Hammer.ivn");
        // The scene and alpha are set before the change of state, so that the checks below see
        // what the change itself does: it keeps or clears the scene and makes the item opaque
        // again.
        item.SetScene("C1L6V3b");
        item.SetAlpha(0.25f);
        ASSERT_TRUE(item.SetState(c.state));
        EXPECT_EQ(item.GetState(), c.state);
        EXPECT_TRUE(item.HasPicture());
        EXPECT_STREQ(item.GetScene(), c.keepsScene ? "C1L6V3b" : "");
        EXPECT_EQ(item.GetU0(), c.uv.u0);
        EXPECT_EQ(item.GetV0(), c.uv.v0);
        EXPECT_EQ(item.GetU1(), c.uv.u1);
        EXPECT_EQ(item.GetV1(), c.uv.v1);
        EXPECT_EQ(item.GetAlpha(), 1.0f);
        Layer* layer = ItemLayer("Hammer");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDepth(), 2000);
        EXPECT_EQ(SpriteAlphaByte(item), 255u);
        // Back to Loaded, which frees the layer and clears the scene even where the state before
        // had kept it. The next case loads another item with the same id and needs the name free.
        ASSERT_TRUE(item.SetState(State::Loaded));
        EXPECT_EQ(ItemLayer("Hammer"), nullptr);
        EXPECT_EQ(item.GetSprite(), 0);
        EXPECT_STREQ(item.GetScene(), "");
    }
}

TEST_F(InventoryItemTest, UsedItemsGoOffTheScreen)
{
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_TRUE(item.SetState(State::InBar));
    // The angle is not 0, so that the check below proves it is reset along with the rectangle.
    item.SetRect(237, 775, 749, 1159, 0.3f);
    ASSERT_TRUE(item.SetState(State::Used));
    EXPECT_EQ(item.GetX0(), -1000.0f);
    EXPECT_EQ(item.GetY1(), -900.0f);
    EXPECT_EQ(item.GetAngle(), 0.0f);
    // The sprite itself must have moved, not just the stored values, and it already shows the used
    // view without another SetRect.
    ExpectSprite(item, -1000, -1000, -900, -900, kUsedView);
}

TEST_F(InventoryItemTest, PickingUpIsAcceptedOnlyFromAScene)
{
    const State others[] = {State::Loaded,  State::InBar,    State::Dragged,
                            State::Used,    State::Returning, State::PickedUp};
    for (State from : others) {
        SCOPED_TRACE(static_cast<int>(from));
        InventoryItem& item = Item("Hammer.ivn");
        // PickedUp can be reached only through InScene, so this case takes the extra step. It then
        // shows that picking up an item twice is refused as well.
        if (from == State::PickedUp) {
            ASSERT_TRUE(item.SetState(State::InScene));
        }
        ASSERT_TRUE(item.SetState(from));
        // Kept for comparison: a refused change must leave the view alone, not only the state.
        const float u0 = item.GetU0();
        EXPECT_FALSE(item.SetState(State::PickedUp));
        EXPECT_EQ(item.GetState(), from);
        EXPECT_EQ(item.GetU0(), u0);
        item.SetState(State::Loaded);
    }
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_TRUE(item.SetState(State::InScene));
    item.SetScene("C1L6V3b");
    EXPECT_TRUE(item.SetState(State::PickedUp));
    EXPECT_EQ(item.GetState(), State::PickedUp);
    EXPECT_STREQ(item.GetScene(), "C1L6V3b");
}

TEST_F(InventoryItemTest, ValuesOutsideTheStatesAreRefused)
{
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_TRUE(item.SetState(State::InBar));
    // The states run from 0 to 7, so -1 and 8 are the nearest values outside. A refusal keeps the
    // state and does not free the picture.
    for (int32_t value : {-1, 8, 100}) {
        EXPECT_FALSE(item.SetState(static_cast<State>(value))) << value;
        EXPECT_EQ(item.GetState(), State::InBar);
        EXPECT_NE(ItemLayer("Hammer"), nullptr);
    }
}

TEST_F(InventoryItemTest, ThePictureIsMadeOnceAndFreedByLoaded)
{
    InventoryItem& item = Item("Hammer.ivn");
    const int32_t layersBefore = renderer->GetLayerCount();
    ASSERT_TRUE(item.SetState(State::InScene));
    const int32_t sprite = item.GetSprite();
    // Setting the same state again is accepted but must not build a second sprite or layer.
    ASSERT_TRUE(item.SetState(State::InScene));
    EXPECT_EQ(item.GetSprite(), sprite);
    EXPECT_EQ(renderer->GetLayerCount(), layersBefore + 1);
    // Made already: refused, the sprite kept.
    EXPECT_FALSE(item.LoadPicture());
    EXPECT_EQ(item.GetSprite(), sprite);

    // An item still flying at a chapter's end frees its picture, and the next placement makes it
    // again.
    for (State flying : {State::PickedUp, State::Returning}) {
        SCOPED_TRACE(static_cast<int>(flying));
        // Both flights start from a scene, since PickedUp is accepted from nowhere else.
        ASSERT_TRUE(item.SetState(State::InScene));
        ASSERT_TRUE(item.SetState(flying));
        ASSERT_TRUE(item.SetState(State::Loaded));
        EXPECT_EQ(ItemLayer("Hammer"), nullptr);
        EXPECT_EQ(renderer->GetLayerCount(), layersBefore);
        ASSERT_TRUE(item.SetState(State::InScene));
        EXPECT_NE(ItemLayer("Hammer"), nullptr);
        ExpectSprite(item, -1000, -1000, -1010, -1010, kSceneView);
    }

    // Empty goes further than Loaded: it frees the picture and also wipes the name, id and files.
    // After Loaded the item could be placed again without a new Load.
    ASSERT_TRUE(item.SetState(State::Empty));
    EXPECT_EQ(ItemLayer("Hammer"), nullptr);
    EXPECT_STREQ(item.GetItemId(), "");
    EXPECT_STREQ(item.GetDisplayName(), "");
    EXPECT_STREQ(item.GetPictureFile(), "");
    EXPECT_FALSE(item.HasCloseUp());
    // Empty again, it can be filled anew.
    EXPECT_TRUE(item.Load("./data/inventory/Card.ivn"));
    EXPECT_TRUE(item.HasCloseUp());
}

TEST_F(InventoryItemTest, AMissingPictureLeavesTheItemWithoutASpriteButItStillMoves)
{
    InventoryItem& item = Item("Lost.ivn");
    // LoadPicture reports the failure, while SetState below still returns true: the state does not
    // depend on the picture.
    EXPECT_FALSE(item.LoadPicture());
    ASSERT_TRUE(item.SetState(State::InScene));
    EXPECT_FALSE(item.HasPicture());
    EXPECT_EQ(item.GetSprite(), 0);
    // These calls act on an item without a sprite and must simply pass. The story has to go on
    // even when a picture is missing.
    item.Show();
    item.SetRect(10, 20, 522, 404, 0);
    item.SetAlpha(0.5f);
    item.Hide();
    ASSERT_TRUE(item.SetState(State::PickedUp));
    ASSERT_TRUE(item.SetState(State::InBar));
    EXPECT_EQ(ItemLayer("Lost"), nullptr);
    EXPECT_TRUE(item.SetState(State::Loaded));
}

// A picture that is there but does not show is told when the item is first placed, once.
TEST_F(InventoryItemTest, APictureThatCannotBeShownIsToldOnce)
{
    // Two different faults: a file of no bytes, and 400 equal bytes that are no picture. Each has
    // its own message.
    ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Empty.png", {}));
    ASSERT_TRUE(tools::WriteAsset(data / "data/gfx/Inventory/Torn.png",
                                  std::vector<uint8_t>(400, 0x5A)));
    WriteItem("Empty.ivn", "Empty Empty ./data/gfx/Inventory/Empty.png\n");
    WriteItem("Torn.ivn", "Torn Torn ./data/gfx/Inventory/Torn.png\n");
    const struct {
        const char* file;
        const char* told;
    } kCases[] = {
        {"Empty.ivn", "Velmora: ./data/gfx/Inventory/Empty.png: empty\n"},
        {"Torn.ivn", "Velmora: ./data/gfx/Inventory/Torn.png: damaged: cannot be decoded\n"},
        {"Hammer.ivn", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        InventoryItem& item = Item(c.file);
        // The second round frees the picture and tries to load it again. The expected text holds
        // one line, so a repeated message would fail the test. Hammer.ivn shows that a good
        // picture says nothing.
        for (int chapter = 0; chapter < 2; ++chapter) {
            ASSERT_TRUE(item.SetState(State::InScene));
            ASSERT_TRUE(item.SetState(State::Loaded));
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
    }

    // A twin's layer of the same name is no fault of its picture; a missing picture is.
    InventoryItem& first = Item("Hammer.ivn");
    InventoryItem& twin = Item("Twin.ivn");
    testing::internal::CaptureStderr();
    InventoryItem& lost = Item("Lost.ivn");
    ASSERT_TRUE(first.SetState(State::InScene));
    ASSERT_TRUE(twin.SetState(State::InScene));
    ASSERT_TRUE(lost.SetState(State::InScene));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Velmora: ./data/gfx/Inventory/Lost.png: missing or cannot be read\n");
}

TEST_F(InventoryItemTest, ATwinIdLeavesTheFirstItemsPictureAlone)
{
    InventoryItem& first = Item("Hammer.ivn");
    InventoryItem& twin = Item("Twin.ivn");
    ASSERT_TRUE(first.SetState(State::InScene));
    first.SetRect(100, 100, 612, 484, 0);
    first.Show();
    // The state changes, but the layer name is already taken by the first item, so the twin gets
    // no sprite.
    ASSERT_TRUE(twin.SetState(State::InScene));
    EXPECT_FALSE(twin.HasPicture());
    twin.Show();
    twin.SetRect(300, 300, 812, 684, 0);
    // Leaving the scene must not free the layer that carries the twin's id, since it belongs to
    // the first item. The Show and SetRect above must not have moved that item's sprite either.
    ASSERT_TRUE(twin.SetState(State::Loaded));
    ASSERT_NE(ItemLayer("Hammer"), nullptr);
    ExpectSprite(first, 100, 100, 612, 484, kSceneView);
}

TEST_F(InventoryItemTest, HiddenItemsOnlyStoreTheirRectangle)
{
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_TRUE(item.SetState(State::InScene));
    item.Hide();
    // While hidden, the item remembers the rectangle but the sprite stays parked. Show then puts
    // the sprite there without another SetRect.
    item.SetRect(100, 200, 612, 584, 0);
    EXPECT_EQ(item.GetX0(), 100.0f);
    ExpectSprite(item, -1000, -1000, -1010, -1010, kSceneView);

    item.Show();
    EXPECT_TRUE(item.IsVisible());
    ExpectSprite(item, 100, 200, 612, 584, kSceneView);

    // The texture rectangle waits for the next move; the alpha applies at once.
    item.SetUV({0.5f, 0.5f, 1.0f, 1.0f});
    item.SetAlpha(0.5f);
    ExpectSprite(item, 100, 200, 612, 584, kSceneView);
    // 0.5 x 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(SpriteAlphaByte(item), 127u);
    // A move writes the whole sprite anew: place, the waiting texture rectangle and full alpha.
    item.SetRect(110, 210, 622, 594, 0);
    ExpectSprite(item, 110, 210, 622, 594, kUsedView);
    // A move makes the sprite opaque again.
    EXPECT_EQ(SpriteAlphaByte(item), 255u);

    item.Hide();
    EXPECT_FALSE(item.IsVisible());
    // Hiding parks only the sprite. The item keeps its rectangle, so a later Show can bring it
    // back to the same place.
    EXPECT_EQ(item.GetX0(), 110.0f);
    ExpectSprite(item, -1000, -1000, -1010, -1010, kUsedView);
}

TEST_F(InventoryItemTest, AnItemPutStraightIntoTheBarShowsWhereTheBarPlacesIt)
{
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_FALSE(item.IsVisible());
    ASSERT_TRUE(item.SetState(State::InBar));
    // Show was never called. Entering the bar is enough for SetRect to reach the sprite, unlike
    // the hidden item in the test before.
    item.SetRect(237, 775, 749, 1159, 0);
    ExpectSprite(item, 237, 775, 749, 1159, kBarView);
}

TEST_F(InventoryItemTest, ReachingTheBarShowsTheBarTipUntilItIsDone)
{
    InventoryItem& hammer = Item("Hammer.ivn");
    InventoryItem& card = Item("Card.ivn");
    // The tip's state goes from 0 to 1 when it is shown. At 1 it counts as shown but not done, so
    // the next item to arrive shows it again.
    ASSERT_TRUE(hammer.SetState(State::InBar));
    EXPECT_EQ(tips.shown, std::vector<int>{2});
    EXPECT_EQ(tips.tipTwoState, 1);
    // Not done yet: the tip shows again.
    ASSERT_TRUE(card.SetState(State::InBar));
    EXPECT_EQ(tips.shown, (std::vector<int>{2, 2}));

    // Once the tip is done, another arrival in the bar neither shows it nor changes its state.
    tips.tipTwoState = 2;
    ASSERT_TRUE(hammer.SetState(State::Dragged));
    ASSERT_TRUE(hammer.SetState(State::Returning));
    ASSERT_TRUE(hammer.SetState(State::InBar));
    EXPECT_EQ(tips.shown.size(), 2u);
    EXPECT_EQ(tips.tipTwoState, 2);

    // Without a tip owner nothing is shown and the item still arrives.
    InventoryItem::SetTutorialTips(nullptr);
    ASSERT_TRUE(card.SetState(State::Loaded));
    EXPECT_TRUE(card.SetState(State::InBar));
}

TEST_F(InventoryItemTest, TheTrailFollowsFromWhereTheItemStarts)
{
    ParticleSystem* particles = harness->GetGame()->GetParticleSystem();
    ASSERT_NE(particles, nullptr);
    InventoryItem& item = Item("Hammer.ivn");
    ASSERT_TRUE(item.SetState(State::InScene));
    // The middle of this rectangle is 556 across and 392 down. The trail is expected at 556
    // across, but at 450 down, which is 58 below the middle.
    item.SetRect(300, 200, 812, 584, 0);
    item.StartTrail(3, kStar);
    const int32_t trail = item.GetTrail();
    // Emitter numbers start at 0 or above, since -1 stands for no trail.
    ASSERT_GE(trail, 0);
    const Emitter* emitter = particles->FindEmitter(trail);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetType(), 3);
    EXPECT_TRUE(emitter->HasTexture());
    EXPECT_TRUE(emitter->IsVisible());
    EXPECT_EQ(emitter->GetOriginX(), 556.0f);
    EXPECT_EQ(emitter->GetOriginY(), 450.0f);
    EXPECT_EQ(emitter->GetAreaWidth(), 30.0f);
    EXPECT_EQ(emitter->GetAreaHeight(), 30.0f);
    Layer* layer = renderer->FindLayer(emitter->GetGroup(), Emitter::kLayerName);
    ASSERT_NE(layer, nullptr);
    // The trail has a layer of its own at depth 1900, apart from the item's at 2000.
    EXPECT_EQ(layer->GetDepth(), 1900);

    // One trail at a time.
    const int32_t emitters = particles->GetEmitterCount();
    item.StartTrail(3, kStar);
    EXPECT_EQ(item.GetTrail(), trail);
    EXPECT_EQ(particles->GetEmitterCount(), emitters);

    // Stopped, it lingers until its particles are gone.
    item.StopTrail();
    // The item forgets the emitter at once, but the particle system keeps it, stopped, for the
    // particles still alive. The second StopTrail below then has nothing to stop and must do
    // nothing.
    EXPECT_EQ(item.GetTrail(), -1);
    ASSERT_NE(particles->FindEmitter(trail), nullptr);
    EXPECT_TRUE(particles->FindEmitter(trail)->IsStopped());
    item.StopTrail();

    // An unknown emitter type gives no trail.
    item.StartTrail(2, kStar);
    EXPECT_EQ(item.GetTrail(), -1);
}

TEST_F(InventoryItemTest, AChapterResetStopsAFlyingItemsTrail)
{
    ParticleSystem* particles = harness->GetGame()->GetParticleSystem();
    // Both ways of resetting an item are tried, as each has to stop the trail. Otherwise the
    // emitter would go on with no item left that knows its number.
    for (State reset : {State::Loaded, State::Empty}) {
        SCOPED_TRACE(static_cast<int>(reset));
        InventoryItem& item = Item("Card.ivn");
        ASSERT_TRUE(item.SetState(State::InScene));
        ASSERT_TRUE(item.SetState(State::PickedUp));
        item.StartTrail(3, kStar);
        const int32_t trail = item.GetTrail();
        ASSERT_GE(trail, 0);
        ASSERT_TRUE(item.SetState(reset));
        EXPECT_EQ(item.GetTrail(), -1);
        // The emitter must still be found here: a reset lets the trail die out in the same way as
        // StopTrail and does not remove it at once.
        ASSERT_NE(particles->FindEmitter(trail), nullptr);
        EXPECT_TRUE(particles->FindEmitter(trail)->IsStopped());
    }
}

TEST(SampleItems, LoadWithTheirPicturesAndCloseUps)
{
    fixtures::TempDir data;
    fixtures::TempDir profiles;
    // Built as the tree's group, which drops the font caches the labels filled.
    ASSERT_TRUE(BuildSampleGroup("inventory items", data.Path(), nullptr));
    GameHarness harness(data.Path(), profiles.Path());
    ASSERT_TRUE(harness.Start());
    auto items = LoadInventoryItems();
    // Every item of the builder's table, by file name, each document with its close-up.
    std::map<std::string, std::string> closeUps;
    // The map sorts the ids, which gives the order expected from a load by file name.
    for (const sample_data::SampleItemId& sample : sample_data::SampleItemIds()) {
        closeUps[sample.itemId] = sample.closeUpScene;
    }
    std::vector<std::string> expected;
    for (const auto& [id, closeUp] : closeUps) {
        expected.push_back(id);
    }
    std::vector<std::string> ids;
    for (const auto& item : items) {
        SCOPED_TRACE(item->GetItemId());
        ids.emplace_back(item->GetItemId());
        // An id that is not in the table would get an empty entry here. It still cannot slip
        // through, because the expected list was filled beforehand and is compared with all ids
        // after the loop.
        EXPECT_EQ(item->HasCloseUp(), !closeUps[ids.back()].empty());
        EXPECT_EQ(item->GetCloseUpScene(), closeUps[ids.back()]);
        ASSERT_TRUE(item->SetState(InventoryItemState::InScene));
        Layer* layer = harness.FindLayer("INVENTORY_ITEM", item->GetItemId());
        ASSERT_NE(layer, nullptr);
        // The texture's size times the used share gives back the picture's own size, 1024 x 768.
        EXPECT_EQ(layer->GetTextureWidth() * layer->GetUScale(), 1024.0f);
        EXPECT_EQ(layer->GetTextureHeight() * layer->GetVScale(), 768.0f);
        // The scene view holds its icon in the middle of the quadrant, the bar view at its
        // top left, where the bar's slot shows it.
        EXPECT_GT(layer->GetTexelAlpha(256, 192), 0);
        // The corner of the scene view must be clear, so the icon does not simply fill its
        // quarter.
        EXPECT_EQ(layer->GetTexelAlpha(5, 5), 0);
        // The bar view begins at x = 512, half the picture's width, so this texel is 60 across and
        // 50 down inside that quarter.
        EXPECT_GT(layer->GetTexelAlpha(512 + 60, 50), 0);
        item->SetState(InventoryItemState::Loaded);
    }
    EXPECT_EQ(ids, expected);
    EXPECT_STREQ(items[0]->GetDisplayName(), "Letter from Anna");
}
