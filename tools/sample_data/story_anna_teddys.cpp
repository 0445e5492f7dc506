#include "tools/sample_data/story_rows.h"

namespace sample_data {

// One hidden-object scene is the whole chapter: it has no back scene, so its end window's
// Close ends the chapter. It is one of the scenes whose counted clue says how many remain,
// centred above the single clues' row: five marbles and three single objects.
StoryChapter AnnaTeddys()
{
    SceneRow teddies;
    teddies.type = LevelType::Collect;
    teddies.name = "Level05";
    teddies.title = "Anna's teddies";
    teddies.pictures.objects = "Objects.png";
    teddies.pictures.hiding = "Hiding.png";
    teddies.pictures.backAnim = "Clouds.png";
    teddies.pictures.backAnimSpeed = 0.5f;
    // The band's halves end short of the screen's right edge: the hiding picture walls that
    // part off, so every object lies left of it.
    teddies.pictures.backAnimY = 300;
    teddies.introText = "Anna's teddies have lost their marbles. Find all five, and the "
                        "bow, the ribbon and the thimble too.";
    teddies.outroText = "Every teddy is whole again.";
    const auto at = [](float x, float y) { return ScreenRect{x, y, 130.0f, 100.0f}; };
    // The file order puts the three single objects first once the scene has exchanged its
    // records, so their clues take the first row and the marbles' clue stands below them.
    teddies.objects = {
        {"Marble1", "Marble", at(60.0f, 150.0f), 0.0f, 0xFF40B060u},
        {"Ribbon", "Ribbon", at(250.0f, 150.0f), 0.0f, 0xFFE05090u},
        {"Marble2", "Marble", at(440.0f, 150.0f), 0.0f, 0xFF5080E0u},
        {"Marble3", "Marble", at(630.0f, 150.0f), 0.0f, 0xFFD04040u},
        {"Bow", "Teddy Bow", at(820.0f, 150.0f), 0.0f, 0xFFF0A030u},
        {"Thimble", "Thimble", at(150.0f, 400.0f), 0.0f, 0xFFC0C0C0u},
        {"Marble4", "Marble", at(450.0f, 400.0f), 0.0f, 0xFFE0D040u},
        {"Marble5", "Marble", at(640.0f, 400.0f), 0.0f, 0xFF9050C0u},
    };
    return {"AnnaTeddys", "DUMMY", {teddies}};
}

}  // namespace sample_data
