// The sample data tree the build wrote (target sample_data), read by the tests that look at
// the sample art; only the builder's own tests write a tree of their own.
#pragma once

#include <string>

namespace fixtures {

// The folder that holds data/, as the game is started in.
inline std::string SampleTree() { return VELMORA_SAMPLE_TREE; }

// A file of that tree by its path below the folder, e.g. "data/gfx/Common/Dark.jpg".
inline std::string SampleFile(const std::string& rel) { return SampleTree() + "/" + rel; }

}  // namespace fixtures
