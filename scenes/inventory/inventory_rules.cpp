// The inventory's rules of the story: which items lead to their close-up and what certain
// items change in the world when they reach the bar.
#include "scenes/inventory/inventory.h"

#include <cstring>

#include "engine/strings.h"
#include "scenes/level.h"

namespace {

// RouteToCloseUp compares the current level's name with both stayIn entries. An entry of nullptr
// matches no level, so a route with a single view to stay in leaves its second slot null.
struct CloseUpRoute {
    const char* itemId;
    const char* closeUp;
    // The flight does not leave these views: the close-up itself or its twin document.
    const char* stayIn[2];
};

// The first row whose itemId matches decides, and an item without a row causes no flight. For
// example, Card arriving while C4BoilerChart is current stays there, while from another view it
// leads to C4Card.
constexpr CloseUpRoute kCloseUpRoutes[] = {
    {"Card", "C4Card", {"C4Card", "C4BoilerChart"}},
    {"BoilerChart", "C4BoilerChart", {"C4BoilerChart", "C4Card"}},
    {"ConfessionLetter", "C3ConfessionLetter", {"C3ConfessionLetter", nullptr}},
    {"DocLetter", "C5Letter", {"C5Letter", "C5MythBook"}},
    {"MythBook", "C5MythBook", {"C5MythBook", "C5Letter"}},
};

// Twin documents: a click in the bar on one while the other is shown opens nothing.
struct TwinCloseUp {
    const char* current;
    const char* closeUp;
};

// The lookup runs one way, from the current level to the requested close-up, so each pair stands
// here in both directions.
constexpr TwinCloseUp kTwinCloseUps[] = {
    {"C4Card", "C4BoilerChart"},
    {"C4BoilerChart", "C4Card"},
    {"C5MythBook", "C5Letter"},
    {"C5Letter", "C5MythBook"},
};

enum class Effect { None, Activate, HideIndicators };

// The scene is read for Activate alone; a HideIndicators step acts on the view and leaves the
// scene null.
struct ArrivalStep {
    Effect effect;
    const char* view;
    const char* scene;
};

enum class Condition { None, Is, IsNot };

// With Condition::None the fields otherItem and otherState are not read, so the values in such
// rows are mere fillers.
struct ArrivalRule {
    const char* itemId;
    Condition condition;
    const char* otherItem;
    InventoryItemState otherState;
    ArrivalStep steps[2];
};

using S = InventoryItemState;
// Fills the second slot of a rule with one step: OnItemArrived visits both slots, and Effect::None
// matches neither of its branches.
constexpr ArrivalStep kNoStep{Effect::None, nullptr, nullptr};

// One row per item: the search ends at the first match, so a second row for the same id would not
// be reached. Pipe and Screwdriver2 mirror each other so that their order does not matter: if Pipe
// arrives while Screwdriver2 is still InScene, nothing happens; when Screwdriver2 arrives later
// and Pipe has left that state, its own row hides the indicators of both views.
constexpr ArrivalRule kArrivalRules[] = {
    {"OilCan", Condition::Is, "Bulb", S::Used, {{Effect::Activate, "C2L2V2", "Attic"}, kNoStep}},
    {"Ring1", Condition::None, nullptr, S::Empty,
     {{Effect::Activate, "C2L4V1", "ParentRoom2"}, kNoStep}},
    {"Ring2", Condition::None, nullptr, S::Empty,
     {{Effect::HideIndicators, "C2L5V2", nullptr}, kNoStep}},
    {"Pipe", Condition::IsNot, "Screwdriver2", S::InScene,
     {{Effect::HideIndicators, "C4L1V1", nullptr}, {Effect::HideIndicators, "C4L1V2", nullptr}}},
    {"Screwdriver2", Condition::IsNot, "Pipe", S::InScene,
     {{Effect::HideIndicators, "C4L1V1", nullptr}, {Effect::HideIndicators, "C4L1V2", nullptr}}},
    {"Duster", Condition::None, nullptr, S::Empty,
     {{Effect::HideIndicators, "C2BL2V2", nullptr}, kNoStep}},
    {"ConfessionLetter", Condition::None, nullptr, S::Empty,
     {{Effect::Activate, "C3L2V1", "DeckTwo"}, {Effect::HideIndicators, "C3L6V4", nullptr}}},
    {"DocLetter", Condition::Is, "Pliers", S::Used,
     {{Effect::Activate, "C5L4V2", "WashroomOne"}, kNoStep}},
    {"MythBook", Condition::None, nullptr, S::Empty,
     {{Effect::Activate, "C5L7V1", "NativeRoom2"}, {Effect::Activate, "C5L4V2", "WashroomTwo"}}},
    {"Lens2", Condition::None, nullptr, S::Empty,
     {{Effect::Activate, "C6L4V1", "WatchTowerTwo"}, {Effect::Activate, "C6L2V1", "Raft2"}}},
};

// Null equals nothing, not even another null. The tests must come first because strcmp needs two
// real strings.
bool Same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

}  // namespace

void Inventory::OnItemArrived(InventoryItem* item)
{
    if (!item) {
        return;
    }
    for (const ArrivalRule& rule : kArrivalRules) {
        if (!Same(rule.itemId, item->GetItemId())) {
            continue;
        }
        if (rule.condition != Condition::None) {
            // An other item that cannot be found ends the matter for IsNot as well as for Is.
            const InventoryItem* other = FindItem(rule.otherItem);
            // The rule holds when "state matches" and "condition is Is" are both true or both
            // false. With IsNot and InScene, an other item in a different state gives false and
            // false, so the steps run; one still InScene gives true against false and the method
            // returns.
            if (!other || (other->GetState() == rule.otherState) !=
                              (rule.condition == Condition::Is)) {
                return;
            }
        }
        for (const ArrivalStep& step : rule.steps) {
            if (step.effect == Effect::Activate) {
                host->ActivateEntrance(step.view, step.scene);
            } else if (step.effect == Effect::HideIndicators) {
                host->HideIndicators(step.view);
            }
        }
        return;
    }
}

// The item must not be null, as its id is read without a test.
void Inventory::RouteToCloseUp(const InventoryItem* item)
{
    Level* level = host->GetCurrentLevel();
    if (!level) {
        return;
    }
    for (const CloseUpRoute& route : kCloseUpRoutes) {
        if (!Same(route.itemId, item->GetItemId())) {
            continue;
        }
        if (Same(level->name, route.stayIn[0]) || Same(level->name, route.stayIn[1])) {
            return;
        }
        // Copied: the host may change the current level.
        char current[Level::kNameSize];
        CopyString(current, level->name);
        host->SetLevelBackScene(current, route.closeUp);
        host->GoToLevel(route.closeUp, current, TransitionMode::Fade);
        return;
    }
}

// Unlike RouteToCloseUp, this takes the target from the item itself, so an item needs no row in
// the route table to open its close-up. Asking for the view that is already current does nothing.
void Inventory::OpenCloseUp(const InventoryItem* item)
{
    Level* level = host->GetCurrentLevel();
    if (!level) {
        return;
    }
    const char* closeUp = item->GetCloseUpScene();
    for (const TwinCloseUp& twin : kTwinCloseUps) {
        if (Same(level->name, twin.current) && Same(closeUp, twin.closeUp)) {
            return;
        }
    }
    if (Same(level->name, closeUp)) {
        return;
    }
    char current[Level::kNameSize];
    CopyString(current, level->name);
    host->SetLevelBackScene(current, closeUp);
    host->GoToLevel(closeUp, current, TransitionMode::Fade);
}
