#include "tools/sample_data/story_rows.h"

namespace sample_data {

// Down to the cellar: the engine-room door with its button panel, the storage area where the
// lighter lies, and the door's solved twin, from which the storage area is closed off.
std::vector<SceneRow> LodgeGroundLightScenes()
{
    constexpr ScreenRect kPanel{400.0f, 220.0f, 220.0f, 220.0f};
    constexpr ScreenRect kStorage{760.0f, 260.0f, 200.0f, 200.0f};
    constexpr const char* kDoor = "the engine-room door";

    SceneRow door = View("C4L1V1", kDoor, "LodgeGroundView1",
                         {Link("FlashingLights", LinkDirection::CloseUp, kPanel),
                          Entrance("StorageAreaTwo", kStorage),
                          Link("LodgeGroundView1", LinkDirection::TurnBack, kBehind)});
    SceneRow storage = View("StorageAreaTwo", "the storage area", "C4L1V1",
                            {Link("C4L1V1", LinkDirection::TurnBack, kBehind)});
    // The lighter's picture lies in the middle of its rectangle, clear of the links.
    storage.placements = {{"Lighter", {256.0f, 150.0f, 512.0f, 384.0f}}};
    // The game closes the opened door's entrance to the storage area as the door opens.
    HotspotRow closedOff = Entrance("StorageAreaTwo", kStorage);
    closedOff.label = "the storage area, closed off";
    SceneRow doorOpen =
        View("C4L1V2", kDoor, "LodgeGroundView1",
             {Info("The engine-room door stands open.", kPanel), closedOff,
              Link("LodgeGroundView1", LinkDirection::TurnBack, kBehind),
              Link("C4BoilerV3", LinkDirection::Forward, {440.0f, 450.0f, 150.0f, 130.0f})});
    return {door, FixedGame("FlashingLights", "the button panel"), storage, doorOpen};
}

}  // namespace sample_data
