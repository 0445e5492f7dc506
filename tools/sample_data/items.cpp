// Sample inventory items: item files under data/inventory/ (plain text) and their four-view
// pictures under data/gfx/Inventory/ (scrambled).
#include "tools/sample_data/items.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/strings.h"
#include "scenes/inventory/item_file.h"
#include "scenes/inventory/item_quadrants.h"
#include "tools/sample_data/cell_margins.h"
#include "tools/sample_data/font_sheets.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

namespace {

// Ids the scenes and the bar name; the documents open their close-up views.
constexpr std::array kItems{
    SampleItem{"Hammer", "Hammer", "", 0xFF8A8F99u, 1},
    SampleItem{"Letter from Anna", "AnnaLetter", "", 0xFFF2E3C2u, 2},
    SampleItem{"Card", "Card", "C4Card", 0xFFD94B4Bu, 3},
    SampleItem{"Ring", "Ring1", "", 0xFFE8C547u, 4},
    SampleItem{"Oil Can", "OilCan", "", 0xFF4F7A3Au, 5},
    // The reward of the Garden's hidden-object scene.
    SampleItem{"Old Lantern", "Lantern", "", 0xFFC98A2Eu, 6},
    SampleItem{"Lighter", "Lighter", "", 0xFFE07B22u, 2},
    // The nails and the coal the Garden's planks and the boiler take.
    SampleItem{"Nails", "Nails", "", 0xFFB8BCC4u, 3},
    SampleItem{"Coal", "Coal", "", 0xFF3A3A40u, 4},
    SampleItem{"Boiler Chart", "BoilerChart", "C4BoilerChart", 0xFF6FA8DCu, 5},
    SampleItem{"Confession Note", "ConfessionLetter", "C3ConfessionLetter", 0xFFE8D8B0u, 6},
    SampleItem{"Doctor's Letter", "DocLetter", "C5Letter", 0xFFD8E8F0u, 1},
    SampleItem{"Book of Myths", "MythBook", "C5MythBook", 0xFF8A5A3Au, 2},
    // Handed over when the first-entry movies of two side views have faded.
    SampleItem{"Jigsaw Piece", "PuzzlePiece2", "", 0xFF7FB0D8u, 3},
    SampleItem{"Hook", "Hook", "", 0xFF6E6A64u, 4},
};

constexpr int kQuadrantWidth = 512;
constexpr int kQuadrantHeight = 384;

// Where a card lies in its quadrant.
struct Card {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// Lying in a scene, and held by the cursor: centred in the quadrant.
constexpr Card kSceneCard{(kQuadrantWidth - 160.0) / 2, (kQuadrantHeight - 120.0) / 2, 160.0,
                          120.0};

void Icon(CairoPicture& picture, const SampleItem& item, const Card& card, uint32_t rim)
{
    const double x = card.x;
    const double y = card.y;
    const double w = card.w;
    const double h = card.h;
    picture.FillRect(x, y, w, h, rim);
    picture.FillRect(x + 4, y + 4, w - 8, h - 8, item.colour);
    // The name on a light band across the top, and a few dark dots, so the icons differ in
    // shape as well as colour. The dots shrink to keep every count inside the card.
    const double band = h * 0.27;
    picture.FillRect(x + 6, y + 6, w - 12, band, 0xE0FFFFFFu);
    picture.CenteredText(item.displayName, x + w / 2, y + 6 + band / 2, band * 0.6, 0xFF101010u,
                         true, w - 20);
    constexpr double kGap = 4.0;
    const double room = w - 20;
    const double d = std::min(h * 0.16, (room - kGap * (item.marks - 1)) / item.marks);
    for (int i = 0; i < item.marks; ++i) {
        picture.FillRect(x + 10 + i * (d + kGap), y + h - d - 10, d, d, 0xFF202020u);
    }
}

bool ItemPicture(SampleWriter& out, const SampleItem& item, const std::string& rel)
{
    CairoPicture picture(2 * kQuadrantWidth, 2 * kQuadrantHeight);
    const Card lying = kSceneCard;
    Card held = kSceneCard;
    held.y += kQuadrantHeight;
    Icon(picture, item, lying, 0xFF303030u);
    Icon(picture, item, held, 0xFFFFFFFFu);
    // In the bar, and highlighted there: at the top left, with a light rim when highlighted.
    Card bar{kQuadrantWidth + kBarCardX, kBarCardY, kBarCardWidth, kBarCardHeight};
    Icon(picture, item, bar, 0xFF303030u);
    bar.y += kQuadrantHeight;
    Icon(picture, item, bar, 0xFFFFF2A0u);
    std::vector<SheetCell> read;
    for (const auto& [what, quadrant] : {std::pair{"the view in a scene", kItemInScene},
                                         std::pair{"the view in the bar", kItemInBar},
                                         std::pair{"the held view", kItemHeld},
                                         std::pair{"the highlighted view", kItemHighlighted}}) {
        read.push_back({what, quadrant.u0, quadrant.v0, quadrant.u1, quadrant.v1});
    }
    return WriteCellSheet(out, rel, picture, read);
}

}  // namespace

const char* SampleItemName(const char* itemId)
{
    for (const SampleItem& item : kItems) {
        if (std::strcmp(item.itemId, itemId) == 0) {
            return item.displayName;
        }
    }
    return nullptr;
}

bool WriteSampleItem(SampleWriter& out, const SampleItem& sample)
{
    const std::string picture = std::string("data/gfx/Inventory/") + sample.itemId + ".png";
    const std::string file = std::string("data/inventory/") + sample.itemId + ".ivn";
    // The bar's tooltip shows the name in the game's font.
    if (!FontsDraw(file, sample.displayName)) {
        return false;
    }
    // A document opens its close-up from the bar: a misspelt one would open nothing.
    const auto holds = [&sample](const StoryChapter& chapter) {
        return FindScene(chapter, sample.closeUpScene) != nullptr;
    };
    if (sample.closeUpScene[0] != '\0' &&
        std::none_of(kSampleChapters.begin(), kSampleChapters.end(), holds)) {
        std::fprintf(stderr, "velmora_sample_data: %s: no scene \"%s\" in any chapter\n",
                     file.c_str(), sample.closeUpScene);
        return false;
    }
    ItemFile item;
    CopyString(item.displayName, sample.displayName);
    CopyString(item.itemId, sample.itemId);
    CopyString(item.pictureFile, ("./" + picture).c_str());
    CopyString(item.closeUpScene, sample.closeUpScene);
    const std::string text = EncodeItemFile(item);
    bool ok = out.WritePlain(file, std::vector<uint8_t>(text.begin(), text.end()));
    return ItemPicture(out, sample, picture) && ok;
}

bool BuildItems(SampleWriter& out)
{
    bool ok = true;
    for (const SampleItem& sample : kItems) {
        ok = WriteSampleItem(out, sample) && ok;
    }
    return ok;
}

std::vector<SampleItemId> SampleItemIds()
{
    std::vector<SampleItemId> ids;
    for (const SampleItem& item : kItems) {
        ids.push_back({item.itemId, item.closeUpScene});
    }
    return ids;
}

}  // namespace sample_data
