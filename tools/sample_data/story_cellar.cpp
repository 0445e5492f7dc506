#include "tools/sample_data/story_rows.h"

namespace sample_data {

namespace {

ObjectRow Box(const char* name, const char* label, float x, float y, uint32_t colour)
{
    ObjectRow box;
    box.internalName = name;
    box.displayName = label;
    box.rect = {x, y, 170.0f, 120.0f};
    box.colour = colour;
    return box;
}

// The letter-lock boxes: the only content of the chapter, shown from the end of loading on.
SceneRow LockBoxes()
{
    // The box game whose water drop and butterfly play, at the first of its fixed paths.
    SceneRow boxes = FixedGame("LevelBoxAndKeys", "the lock boxes", "Level01");
    boxes.pictures.objects = "Boxes.png";
    boxes.objects = {
        Box("Amen", "Amen box", 60.0f, 250.0f, 0xFFC89050u),
        Box("Gold", "Gold box", 315.0f, 250.0f, 0xFFE0C040u),
        Box("King", "King box", 570.0f, 250.0f, 0xFF9070D0u),
        Box("Mage", "Mage box", 60.0f, 410.0f, 0xFF50A0C0u),
        Box("Salt", "Salt box", 315.0f, 410.0f, 0xFFD0D0C8u),
        Box("Seal", "Seal box", 570.0f, 410.0f, 0xFF60B070u),
    };
    boxes.introText = "Six lock boxes stand in the cellar, each locked by its own name. Click a "
                      "box, then click a lettered key to take it and click a keyhole to put it "
                      "in, one letter a keyhole.";
    boxes.outroText = "The lid springs open. The box is empty, but the way on is open.";
    return boxes;
}

}  // namespace

StoryChapter Cellar() { return {"Cellar", "DUMMY", {LockBoxes()}}; }

}  // namespace sample_data
