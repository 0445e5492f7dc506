// What a solved puzzle changes in its chapter; apart from the table's lookup so that the sample
// builder reads the table without the levels.
#include "puzzles/puzzle_scene.h"

#include "scenes/adventure/level_adventure.h"
#include "scenes/chapter_host.h"
#include "scenes/inventory/inventory.h"

void ApplyPuzzleWorldChanges(const PuzzleScene& scene, ChapterHost* chapter,
                            Inventory* inventory)
{
    for (const PuzzleNameChange& change : scene.changes) {
        if (!change.oldName || !change.newName) {
            continue;
        }
        if (chapter) {
            chapter->RetargetLinks(change.oldName, change.newName);
        }
        if (inventory && !change.linksOnly) {
            inventory->RenameScene(change.oldName, change.newName);
        }
    }
    const PuzzleEntrance& entrance = scene.closedEntrance;
    if (chapter && entrance.view && entrance.scene) {
        if (auto* view = dynamic_cast<LevelAdventure*>(chapter->FindLevel(entrance.view))) {
            view->DeactivateEntrance(entrance.scene);
        }
    }
}
