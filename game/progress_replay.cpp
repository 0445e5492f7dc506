/*
 * Rebuilds a chapter's state by running the saved event log through the inventory, the level
 * manager and the views. ApplySavedProgress marks the profile as replaying, restores the way back
 * from a document close-up, then hands the events in log order to a Replay object, which turns
 * each kind into calls on the world. The order matters, because a completed scene is judged by
 * item states that earlier events have set. Events naming something absent from the chapter are
 * passed over.
 */
#include "game/progress_replay.h"

#include <array>
#include <cstring>
#include <string_view>

#include "game/profile.h"
#include "game/progress_event.h"
#include "puzzles/puzzle_scene.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"

namespace {

// The close-ups the game can resume in: their way back is the scene they were opened from.
constexpr std::array<std::string_view, 5> kDocumentCloseUps{
    "C4Card", "C4BoilerChart", "C3ConfessionLetter", "C5Letter", "C5MythBook"};

// Borrows both pointers for the length of one replay. The manager must not be null, as the
// constructor already asks it for the inventory; the inventory itself may be.
class Replay {
public:
    explicit Replay(LevelManager* levelManager)
        : manager(levelManager), inventory(levelManager->GetInventory())
    {
    }

    // The meaning of the texts depends on the kind: an item id for ItemFound, view then item for
    // ItemUsed, scene then the scene behind it for SceneCompleted, milestone name then subject for
    // Milestone.
    void Apply(const ProgressEvent& event)
    {
        switch (event.kind) {
        case ProgressEventKind::ItemFound:
            ItemFound(event.textA);
            break;
        case ProgressEventKind::ItemUsed:
            ItemUsed(event.textA, event.textB);
            break;
        case ProgressEventKind::SceneCompleted:
            SceneCompleted(event.textA, event.textB);
            break;
        case ProgressEventKind::Milestone:
            Milestone(event.textA, event.textB);
            break;
        default:
            break;
        }
    }

private:
    InventoryItem* Item(const char* id) { return inventory ? inventory->FindItem(id) : nullptr; }

    // Null both for an unknown name and for a level that is not a LevelAdventure, so callers need
    // one check.
    LevelAdventure* View(const char* name)
    {
        return dynamic_cast<LevelAdventure*>(manager->FindLevel(name));
    }

    // A missing item is in no state at all, so this is false for it whatever state is asked about.
    bool ItemIs(const char* id, InventoryItemState state)
    {
        InventoryItem* item = Item(id);
        return item && item->GetState() == state;
    }

    // Links and the bar's scene names follow a view that changed into another.
    void Move(const char* from, const char* to)
    {
        manager->RetargetLinks(from, to);
        if (inventory) {
            inventory->RenameScene(from, to);
        }
    }

    void Enter(const char* level) { manager->GoToLevel(level, nullptr, TransitionMode::Immediate); }

    // A found item implies an inventory, so inventory is used below without a check. The slots are
    // numbered before the item is put in the bar.
    void ItemFound(const char* id)
    {
        InventoryItem* item = Item(id);
        if (!item) {
            return;
        }
        item->Show();
        item->SetState(InventoryItemState::InScene);
        item->SetState(InventoryItemState::PickedUp);
        inventory->NumberBarSlots();
        inventory->PutItemInBar(item);
    }

    void ItemUsed(const char* viewName, const char* id)
    {
        InventoryItem* item = Item(id);
        if (!item) {
            return;
        }
        item->Show();
        item->SetState(InventoryItemState::Used);
        inventory->NumberBarSlots();
        if (LevelAdventure* view = View(viewName)) {
            view->UseItem(item, 0.0f, 0.0f, true);
            // Set again so that the item ends up Used whatever UseItem did to its state. If the
            // view is absent, the first setting still holds.
            item->SetState(InventoryItemState::Used);
        }
    }

    // Retires the entrance, then swaps a view where an item's state calls for it. For example,
    // SittingRoom1 completed with Hook2 in the bar sends links from C1L6V1 to C1L6V2; with Hook2
    // in another state they stay.
    void SceneCompleted(const char* scene, const char* backScene)
    {
        LevelAdventure* back = View(backScene);
        if (!back) {
            return;
        }
        back->RetireEntrance(scene);
        const std::string_view name = scene;
        if (name == "SittingRoom1" && ItemIs("Hook2", InventoryItemState::InBar)) {
            Move("C1L6V1", "C1L6V2");
        } else if (name == "HouseFrontOne" && (ItemIs("Machete", InventoryItemState::InBar) ||
                                               ItemIs("Machete", InventoryItemState::Used))) {
            Move("C1L6V1", "C1L6V2");
        } else if (name == "DeckOne" && ItemIs("SledgeHammer", InventoryItemState::Used)) {
            Move("C3L4V2", "C3L4V3");
        }
    }

    void Milestone(const char* what, const char* subject)
    {
        const std::string_view milestone = what;
        if (milestone == "InitialMoviePlayed") {
            if (LevelAdventure* view = View(subject)) {
                view->SetInitialMovieAllowed(false);
            }
        } else if (milestone == "PuzzleComplete") {
            PuzzleSolved(subject);
        }
    }

    // The world change each puzzle makes when it is solved, from the table the puzzles use.
    void PuzzleSolved(const char* puzzle)
    {
        const PuzzleScene* scene = FindPuzzleScene(puzzle);
        if (!scene) {
            return;
        }
        ApplyPuzzleWorldChanges(*scene, manager, inventory);
        // The world changes are applied first, so the next level is entered with them in place.
        Enter(scene->nextLevel);
        const std::string_view name = puzzle;
        // The telescope's completed flag is what opens the safe's gate.
        if (name == "Telescope") {
            if (Level* telescope = manager->FindLevel("Telescope")) {
                telescope->SetCompleted();
            }
        }
    }

    LevelManager* manager = nullptr;
    Inventory* inventory = nullptr;
};

}  // namespace

// The null check comes before SetReplaying(true), and no path leaves between the two SetReplaying
// calls, so the flag is not left on by a return.
void ApplySavedProgress(Profile* profile, LevelManager* manager)
{
    if (!profile || !manager) {
        return;
    }
    profile->SetReplaying(true);
    // A close-up gets its saved back scene only if it is the player's saved location; at most one
    // name can match.
    for (std::string_view closeUp : kDocumentCloseUps) {
        if (closeUp == profile->GetLocation()) {
            manager->SetLevelBackScene(profile->GetBackScene(), profile->GetLocation());
            break;
        }
    }
    Replay replay(manager);
    // A copy: nothing the replay calls may log, but the log must not move under the loop.
    const std::vector<ProgressEvent> log = profile->GetProgressLog();
    for (const ProgressEvent& event : log) {
        replay.Apply(event);
    }
    profile->SetReplaying(false);
}
