// The item pictures as the bar shows them: the card stays inside the part of its quadrant that
// shows in the slot, and below the line where the hovered item's name is written.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/decoded_picture.h"
#include "tests/support/sample_tree.h"
#include "tools/sample_data/sample_groups.h"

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
