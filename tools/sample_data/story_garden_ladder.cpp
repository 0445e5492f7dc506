#include "tools/sample_data/story_rows.h"

namespace sample_data {

// Past the opened telephone: the planks the nails fix, the corner the hammer then opens up
// (one of the views the game lays an overlay on), and the confession letter from the chapel
// cabinet. Both views keep the telephone view's ways on, as the game points those ways here.
std::vector<SceneRow> GardenLadderScenes()
{
    constexpr ScreenRect kToChapel{760.0f, 300.0f, 160.0f, 160.0f};
    constexpr ScreenRect kPlanks{470.0f, 270.0f, 240.0f, 180.0f};

    SceneRow nailed =
        View("C1L6V3b", kTelephoneTable, "C1L4V1",
             {ItemSpotTo("Nailed planks: knock them home", "Hammer", "C1L6V4", kPlanks),
              Link("C3L6V3", LinkDirection::Right, kToChapel),
              Link("C1L4V1", LinkDirection::TurnBack, kBehind)});
    SceneRow ladder = View("C1L6V4", kTelephoneTable, "C1L4V1",
                           {Info("The planks hold: a ladder stands against the wall.", kPlanks),
                            Link("C3L6V3", LinkDirection::Right, kToChapel),
                            Link("C1L4V1", LinkDirection::TurnBack, kBehind)});
    ladder.pictures.overlay = true;
    SceneRow letter = DocumentCloseUp(
        "C3ConfessionLetter", "the confession letter", "ChurchPuzzleCabinet",
        "A confession, unsigned: I hid the key where the bell rope ends.");
    return {nailed, ladder, letter};
}

}  // namespace sample_data
