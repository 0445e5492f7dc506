#include "tools/sample_data/story_rows.h"

namespace sample_data {

// The hall's window with the fish bowl the game animates, and the boiler chart's close-up: the
// chart lies on the valve room's crate beside the card, and the two are twin documents.
std::vector<SceneRow> LodgeUpperSideRooms()
{
    constexpr const char* kHall = "LodgeUpperHall";
    SceneRow bowl = View("FishBowl", "the hall window", kHall,
                         {Link(kHall, LinkDirection::TurnBack, kBehind),
                          Info("A fish bowl on the sill. The fish circles slowly.",
                               {620.0f, 420.0f, 300.0f, 100.0f})});
    SceneRow chart = DocumentCloseUp(
        "C4BoilerChart", "the boiler chart", "C4L4V1",
        "Boiler chart: fit the pipe, then the rotor. Feed it coal, then light it.");
    return {bowl, chart};
}

}  // namespace sample_data
