/*
 * Keeps a puzzle's open flag and its banner in step with a condition tested on entry. The two
 * static lookups read the chapter's state and answer false when the chapter, the inventory or the
 * name is not found.
 */
#include "puzzles/puzzle_gate.h"

#include "puzzles/puzzle.h"
#include "scenes/chapter_host.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"

void PuzzleGate::Test(bool condition)
{
    // Passing leaves a banner that already stands; RemoveBanner or destruction takes it down.
    if (condition) {
        open = true;
        return;
    }
    if (!latch) {
        open = false;
    }
    banner.Show(text);
}

bool PuzzleGate::LevelCompleted(const char* levelName)
{
    ChapterHost* chapter = Puzzle::Chapter();
    Level* level = chapter ? chapter->FindLevel(levelName) : nullptr;
    return level && level->completed;
}

bool PuzzleGate::ItemTaken(const char* itemId)
{
    Inventory* inventory = Puzzle::ChapterInventory();
    InventoryItem* item = inventory ? inventory->FindItem(itemId) : nullptr;
    if (!item) {
        return false;
    }
    const InventoryItemState state = item->GetState();
    return state == InventoryItemState::PickedUp || state == InventoryItemState::InBar;
}
