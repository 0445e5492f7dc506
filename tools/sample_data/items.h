// The sample inventory items as the other builders name them.
#pragma once

#include <vector>

namespace sample_data {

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
