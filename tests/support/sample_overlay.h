// A folder that reads as the sample data tree with files of a test's own put over it: every
// folder on the way to a file put is a folder of its own, its other entries links to the
// sample's, so the sample itself is never written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fixtures {

class SampleOverlay {
public:
    SampleOverlay();

    // The folder that holds data/, as the game is started in.
    const std::string& Path() const { return dir.Path(); }
    // The file at rel (e.g. "data/Chapters/Church.chp"), in the place of the sample's if it
    // has one. False when it could not be written.
    bool Put(const std::string& rel, const std::vector<uint8_t>& bytes, bool scrambled);
    bool PutText(const std::string& rel, const std::string& text);

private:
    // The folder rel of the sample made a folder of its own, along with those above it.
    bool Own(const std::string& rel);

    TempDir dir;
};

}  // namespace fixtures
