#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

constexpr const char* kHall = "LodgeGroundView1";
// The door's way to its lock leads to the uncovered lock once solved: both are the lock.
constexpr const char* kLock = "the lounge door's lock";

// The lower lounge's door: its lock of sliding plates, and the lock once it is uncovered,
// which the door's way to the lock then leads to. The door itself stays the same view once the
// lock is solved, so its note says only what is true before and after.
SceneRow LoungeDoor()
{
    return View(
        "C2BL1V1", "the lounge door", kHall,
        {Link("LowerLoungeDoor", LinkDirection::CloseUp, {412.0f, 280.0f, 200.0f, 200.0f}),
         Link(kHall, LinkDirection::TurnBack, kBehind),
         Info("Sliding steel plates frame the door's lock.", {720.0f, 300.0f, 240.0f, 120.0f})});
}

SceneRow UncoveredLock()
{
    return View("DoorLockSolved", kLock, "C2BL1V1",
                {Link("C2BL1V1", LinkDirection::TurnBack, kBehind),
                 Info("The keyhole lies bare now.", {620.0f, 300.0f, 300.0f, 120.0f})});
}

}  // namespace

std::vector<SceneRow> LodgeGroundDoor()
{
    return {LoungeDoor(), FixedGame("LowerLoungeDoor", kLock), UncoveredLock()};
}

}  // namespace sample_data
