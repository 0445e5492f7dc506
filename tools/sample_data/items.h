// The sample inventory items as the other builders name them.
#pragma once

namespace sample_data {

// The display name of the sample item with that id, or null for an id the sample has not.
const char* SampleItemName(const char* itemId);

}  // namespace sample_data
