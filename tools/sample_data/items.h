// The sample inventory items as the other builders name them.
#pragma once

#include <cstdint>
#include <vector>

namespace sample_data {

class SampleWriter;

// One row of the item table: the name the bar's tooltip shows, the id the scenes name, the
// close-up a document opens ("" for the others), and the colour and dots of its card.
struct SampleItem {
    const char* displayName;
    const char* itemId;
    const char* closeUpScene;
    uint32_t colour;
    int marks;
};

// Writes the item's file and its four-quarter picture. Nothing is written, and one line on
// standard error names the file, when its name has a character the game's fonts lack.
bool WriteSampleItem(SampleWriter& out, const SampleItem& item);

// The display name of the sample item with that id, or null for an id the sample has not.
const char* SampleItemName(const char* itemId);

// The sample items in the order of their table: each id, and the close-up view a document
// opens ("" for the others).
struct SampleItemId {
    const char* itemId;
    const char* closeUpScene;
};
std::vector<SampleItemId> SampleItemIds();

}  // namespace sample_data
