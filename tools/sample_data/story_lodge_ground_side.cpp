#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

constexpr const char* kHall = "LodgeGroundView1";
constexpr const char* kEngineRoomDoor = "C4L1V2";

// The workbench by the hall, where a loose wire sparks: the doctor's letter and the book of
// myths lie on it, each with its close-up, and the two are twin documents.
std::vector<SceneRow> Workbench()
{
    SceneRow bench = View(
        "C5L4V1", "the workbench", kHall,
        {Link(kHall, LinkDirection::TurnBack, kBehind),
         Info("A workbench. A loose wire sparks behind it.", {380.0f, 480.0f, 240.0f, 90.0f})});
    // The pictures lie in the middle of their rectangles, below the view's name and clear of
    // the way back and the sparks: the letter at (260, 300)-(420, 420), the book at
    // (480, 300)-(640, 420).
    bench.placements = {{"DocLetter", {84.0f, 168.0f, 512.0f, 384.0f}},
                        {"MythBook", {304.0f, 168.0f, 512.0f, 384.0f}}};
    SceneRow letter = DocumentCloseUp(
        "C5Letter", "the doctor's letter", "C5L4V1",
        "The doctor writes: the washroom key hangs behind the mirror.");
    SceneRow book = DocumentCloseUp(
        "C5MythBook", "the book of myths", "C5L4V1",
        "The book of myths: the old ones sleep below the water.");
    return {bench, letter, book};
}

// The boiler past the engine-room door, its rotor already turning: coal in the firebox, then
// the lighter, and each time the door's way in leads to the boiler as it now is.
std::vector<SceneRow> Boiler()
{
    constexpr ScreenRect kFirebox{240.0f, 260.0f, 260.0f, 180.0f};
    constexpr const char* kBoiler = "the boiler";
    SceneRow cold = View("C4BoilerV3", kBoiler, kEngineRoomDoor,
                         {ItemSpotTo("The empty firebox", "Coal", "C4BoilerV4", kFirebox),
                          Link(kEngineRoomDoor, LinkDirection::TurnBack, kBehind)});
    // The coal's picture lies in the middle of its rectangle, at (260, 470)-(420, 590), below
    // the firebox and left of the turning rotor.
    cold.placements = {{"Coal", {84.0f, 338.0f, 512.0f, 384.0f}}};
    SceneRow fed =
        View("C4BoilerV4", kBoiler, kEngineRoomDoor,
             {ItemSpotTo("Coal in the firebox, unlit", "Lighter", "C4BoilerV5", kFirebox),
              Link(kEngineRoomDoor, LinkDirection::TurnBack, kBehind)});
    SceneRow lit = View("C4BoilerV5", kBoiler, kEngineRoomDoor,
                        {Info("The boiler roars: steam rises in the pipes.", kFirebox),
                         Link(kEngineRoomDoor, LinkDirection::TurnBack, kBehind)});
    return {cold, fed, lit};
}

}  // namespace

std::vector<SceneRow> LodgeGroundSideRooms()
{
    std::vector<SceneRow> rows = Workbench();
    for (const SceneRow& row : Boiler()) {
        rows.push_back(row);
    }
    return rows;
}

}  // namespace sample_data
