// The item pictures as the bar shows them: the card stays inside the part of its quadrant that
// shows in the slot, and below the line where the hovered item's name is written; and the
// item writer's refusal of a name the fonts cannot show.
#include <filesystem>
#include <string>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "scenes/inventory/item_file.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/items.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/sample_writer.h"

namespace {

constexpr int kQuadrantWidth = 512;
constexpr int kQuadrantHeight = 384;
constexpr int kSlotWidth = 130;
// The bar shows a quadrant from y 675 (655 raised) to the screen's foot at 768; the name's
// line is 30 high from y 655.
constexpr int kShownRows = 768 - 675;
constexpr int kNameLine = 30;

}  // namespace

TEST(SampleItemPictures, BarCardsKeepInsideTheSlotAndBelowTheName)
{
    namespace fs = std::filesystem;
    int items = 0;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fixtures::SampleFile("data/gfx/Inventory"))) {
        const std::string name = e.path().filename().string();
        if (name == "Inventory.png" || e.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(name);
        ++items;
        const platform::Image picture = fixtures::DecodePicture(e.path().string());
        ASSERT_EQ(picture.width, 2 * kQuadrantWidth);
        for (int top : {0, kQuadrantHeight}) {
            int inked = 0;
            int astray = 0;
            int underName = 0;
            for (int y = 0; y < kQuadrantHeight; ++y) {
                for (int x = 0; x < kQuadrantWidth; ++x) {
                    if (fixtures::PixelAt(picture, kQuadrantWidth + x, top + y) >> 24 == 0) {
                        continue;
                    }
                    ++inked;
                    const bool inCard = x >= sample_data::kBarCardX &&
                                        x < sample_data::kBarCardX + sample_data::kBarCardWidth &&
                                        y >= sample_data::kBarCardY &&
                                        y < sample_data::kBarCardY + sample_data::kBarCardHeight;
                    astray += !inCard;
                    underName += y < kNameLine;
                }
            }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(astray, 0) << "quadrant row " << top;
            EXPECT_EQ(underName, 0) << "quadrant row " << top;
        }
    }
    EXPECT_GT(items, 10);
    EXPECT_LE(sample_data::kBarCardX + sample_data::kBarCardWidth, kSlotWidth);
    EXPECT_LE(sample_data::kBarCardY + sample_data::kBarCardHeight, kShownRows);
}

// An item whose name the fonts can draw gets its file and picture; one whose name has a
// character they lack is refused before anything is written, and standard error names the
// item's file, the character and the name.
TEST(SampleItemFiles, AnItemNameTheFontsLackIsRefusedByName)
{
    struct Case {
        const char* what;
        const char* name;
        std::string said;
    };
    const Case cases[] = {
        {"letters, a space and an apostrophe", "Smith's Tongs", ""},
        {"a semicolon", "Tongs; old",
         "velmora_sample_data: data/inventory/Tongs.ivn: the fonts have no ';' for "
         "\"Tongs; old\"\n"},
        {"an accented letter", "Pinz\xC3\xA9",
         "velmora_sample_data: data/inventory/Tongs.ivn: the fonts have no byte 0xC3 for "
         "\"Pinz\xC3\xA9\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempDir out;
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written =
            sample_data::WriteSampleItem(writer, {c.name, "Tongs", "", 0xFF808080u, 2});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(written, c.said.empty());
        EXPECT_EQ(std::filesystem::exists(out / "data/inventory/Tongs.ivn"), c.said.empty());
        EXPECT_EQ(std::filesystem::exists(out / "data/gfx/Inventory/Tongs.png"), c.said.empty());
        ItemFile read;
        if (c.said.empty() && ReadItemFile(out / "data/inventory/Tongs.ivn", &read)) {
            EXPECT_STREQ(read.displayName, "Smith's Tongs");
            EXPECT_STREQ(read.pictureFile, "./data/gfx/Inventory/Tongs.png");
        }
    }
    cairo_debug_reset_static_data();
    FcFini();
}

// An item is whole only with both its file and its picture written, and a document's close-up
// must be a scene of the story: a folder standing at either file's name, or a misspelt close-up,
// fails the item, and so the build, with one line on standard error naming what went wrong.
TEST(SampleItemFiles, AnItemMissingAFileOrItsCloseUpFails)
{
    struct Case {
        const char* what;
        const char* closeUp;
        const char* folderAt;  // below the output folder; null for none
        const char* said;      // after "velmora_sample_data: "
    };
    const Case cases[] = {
        {"both written", "", nullptr, ""},
        {"a document opening its close-up", "C5Letter", nullptr, ""},
        {"a folder at the picture's name", "", "data/gfx/Inventory/Tongs.png",
         "cannot write <out>/data/gfx/Inventory/Tongs.png"},
        {"a folder at the item file's name", "", "data/inventory/Tongs.ivn",
         "cannot write <out>/data/inventory/Tongs.ivn"},
        {"a misspelt close-up", "C5Leter", nullptr,
         "data/inventory/Tongs.ivn: no scene \"C5Leter\" in any chapter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempDir out;
        if (c.folderAt) {
            std::filesystem::create_directories(out / c.folderAt);
        }
        sample_data::SampleWriter writer(out.Path());
        ::testing::internal::CaptureStderr();
        const bool written =
            sample_data::WriteSampleItem(writer, {"Tongs", "Tongs", c.closeUp, 0xFF808080u, 2});
        std::string said = c.said;
        if (const size_t at = said.find("<out>"); at != std::string::npos) {
            said.replace(at, 5, out.Path());
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  said.empty() ? "" : "velmora_sample_data: " + said + "\n");
        EXPECT_EQ(written, said.empty());
    }
    cairo_debug_reset_static_data();
    FcFini();
}
