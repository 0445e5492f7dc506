// The sample chapters under data/Chapters/, their adventure views under data/levels/ and the
// views' pictures, and what the tests may rely on in them.
#pragma once

#include <array>

namespace sample_data {

struct SampleChapter {
    // Also the chapter file's base name.
    const char* name = "";
    // A movie under data/gfx/Videos/, or "DUMMY".
    const char* introMovie = "";
    // The first is the chapter's first level; the last links to "ChapterEnd". An empty name
    // ends the list.
    std::array<const char*, 2> views{};
};

// The eight chapters in story order.
constexpr std::array<SampleChapter, 8> kSampleChapters{{
    {"Garden", "Intro.avi", {"GardenView1", "GardenView2"}},
    {"LodgeUpper", "DUMMY", {"LodgeUpperView1", ""}},
    {"LodgeGround", "DUMMY", {"LodgeGroundView1", ""}},
    {"Church", "DUMMY", {"ChurchView1", ""}},
    {"Cellar", "DUMMY", {"CellarView1", ""}},
    {"Huts", "DUMMY", {"HutsView1", ""}},
    {"ControlRoom", "DUMMY", {"ControlRoomView1", ""}},
    {"AnnaTeddys", "DUMMY", {"AnnaTeddysView1", "AnnaTeddysView2"}},
}};

// Every view's background, in its picture folder data/gfx/<chapter>/<view>/.
constexpr const char* kViewBackground = "Background.jpg";

}  // namespace sample_data
