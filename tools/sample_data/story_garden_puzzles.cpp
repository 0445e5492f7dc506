#include "tools/sample_data/story_rows.h"
#include "tools/sample_data/view_movies.h"

namespace sample_data {

// Beyond the pond: the table with the locked telephone and, past it, the chapel wall with its
// tile panel. Each puzzle's view has its solved twin that the game turns the links to; the
// opened wall also leads to a side view whose first-entry movie gives a hook.
std::vector<SceneRow> GardenPuzzleScenes()
{
    // Below the telephone, which the game shows ringing at (280, 278)-(408, 406).
    constexpr ScreenRect kPhone{260.0f, 410.0f, 170.0f, 180.0f};
    constexpr ScreenRect kToChapel{760.0f, 300.0f, 160.0f, 160.0f};
    constexpr ScreenRect kPanel{412.0f, 200.0f, 200.0f, 200.0f};
    // The tile panel is the cabinet's lock: the wall's way to it leads to the cabinet once
    // solved, and says so in both states.
    constexpr const char* kCabinet = "the chapel cabinet";
    constexpr const char* kWall = "the chapel wall";

    SceneRow phone = View("C1L6V2", kTelephoneTable, "C1L4V1",
                          {Link("Phone_Puzzle", LinkDirection::CloseUp, kPhone),
                           Link("C3L6V3", LinkDirection::Right, kToChapel),
                           Link("C1L4V1", LinkDirection::TurnBack, kBehind)});
    SceneRow phoneOpen = View("C1L6V3", kTelephoneTable, "C1L4V1",
                              {Info("The telephone's base has sprung open.", kPhone),
                               Link("C3L6V3", LinkDirection::Right, kToChapel),
                               Link("C1L4V1", LinkDirection::TurnBack, kBehind),
                               ItemSpotTo("Loose planks by the table", "Nails", "C1L6V3b",
                                          {470.0f, 270.0f, 240.0f, 180.0f})});
    // The nails' picture lies in the middle of the rectangle, at (480, 470)-(640, 590), below
    // the planks.
    phoneOpen.placements = {{"Nails", {304.0f, 338.0f, 512.0f, 384.0f}}};
    SceneRow wall = View("C3L6V3", kWall, "C1L6V2",
                         {Link("ChurchPuzzle", LinkDirection::CloseUp, kPanel),
                          Link("C1L6V2", LinkDirection::TurnBack, kBehind)});
    SceneRow wallOpen = View("C3L6V4", kWall, "C1L6V2",
                             {Link("ChurchPuzzleCabinet", LinkDirection::CloseUp, kPanel),
                              Link("C1L6V2", LinkDirection::TurnBack, kBehind),
                              Link("C3L9V2", LinkDirection::Right, kToChapel)});
    // Beside the opened wall: its movie shows a hook, which the game then hands over where
    // the movie was drawn, (256, 192)-(768, 576); the way back lies left of it.
    SceneRow hookView = View("C3L9V2", "the side chapel", "C3L6V4",
                             {Link("C3L6V4", LinkDirection::TurnBack, kBehind)});
    hookView.initialMovie = kHookMovie.file;
    SceneRow cabinet =
        View("ChurchPuzzleCabinet", kCabinet, "C3L6V4",
             {Link("C3L6V4", LinkDirection::Plain, kCloseUpWayBack),
              Info("Old candles and a dusty prayer book.", {262.0f, 200.0f, 500.0f, 260.0f})});
    // The letter's picture lies at (688, 470)-(848, 590), right of the way back.
    cabinet.placements = {{"ConfessionLetter", {512.0f, 338.0f, 512.0f, 384.0f}}};
    return {phone, FixedGame("Phone_Puzzle", "the telephone"), phoneOpen, wall,
            FixedGame("ChurchPuzzle", kCabinet),
            wallOpen, cabinet, hookView};
}

}  // namespace sample_data
