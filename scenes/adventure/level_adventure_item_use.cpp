// Dropping an inventory item on a view: the spot that takes it, and the item puzzles, one rule
// per item, that change the views of the chapter. The rules are data; the two that can stop or
// jump ahead are written out.
#include <array>
#include <cstring>

#include "engine/engine_services.h"
#include "engine/mouse.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/chapter_host.h"
#include "scenes/game_seam.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"

namespace {

constexpr const char* kGenericDropSound = "./data/sfx/Common/GenericDrop.ogg";
constexpr const char* kPipeHint =
    "I should follow the instruction given on the boiler chart carefully";
constexpr int kPipeHintShift = 100;

enum class Op {
    None,
    Move,          // links to a lead to b, and a's items belong to b
    MoveLinks,     // the links alone
    Activate,      // on view a, the entrance to b lights up
    Deactivate,    // on view a, the entrance to b goes dark
    ByItem,        // on view a, the entrance to b lights up when item c is in the bar, else dark
    Overlay,       // every view's overlay state
    Sound,         // a's sound, when the player made the drop
    LightSpots,    // on view a, the spots for item b light up
    DarkenSpots,   // on view a, the spots for item b go dark
    NeedInBar,     // without item a in the bar the use fails and nothing changes
    MatchBoxLift,  // with the match box in the bar the lift goes straight to the church
};

struct Step {
    Op op = Op::None;
    const char* a = nullptr;
    const char* b = nullptr;
    const char* c = nullptr;
    int state = 0;
};

struct ItemRule {
    // Matched by id; or, with no id, by display name on the view of that name.
    const char* itemId;
    const char* displayName;
    const char* view;
    bool genericDrop;
    std::array<Step, 5> steps;
};

constexpr Step Move(const char* a, const char* b) { return {Op::Move, a, b}; }
constexpr Step Links(const char* a, const char* b) { return {Op::MoveLinks, a, b}; }
constexpr Step On(const char* view, const char* scene) { return {Op::Activate, view, scene}; }
constexpr Step Off(const char* view, const char* scene) { return {Op::Deactivate, view, scene}; }
constexpr Step Overlay(int state) { return {Op::Overlay, nullptr, nullptr, nullptr, state}; }
constexpr Step Sound(const char* path) { return {Op::Sound, path}; }
constexpr Step ByItem(const char* view, const char* scene, const char* item)
{
    return {Op::ByItem, view, scene, item};
}
constexpr Step LightSpots(const char* view, const char* item)
{
    return {Op::LightSpots, view, item};
}
constexpr Step DarkenSpots(const char* view, const char* item)
{
    return {Op::DarkenSpots, view, item};
}
constexpr Step NeedInBar(const char* item) { return {Op::NeedInBar, item}; }
constexpr Step MatchBoxLift() { return {Op::MatchBoxLift}; }

constexpr std::array<ItemRule, 44> kItemRules{{
    {"MailboxKey", nullptr, nullptr, false, {Move("C1L3V1", "C1L3V2")}},
    {"Machete", nullptr, nullptr, false,
     {Move("C1L8V1", "C1L8V2"), Sound("./data/sfx/Garden/Machete.ogg")}},
    {"Nails", nullptr, nullptr, true,
     {Move("C1L6V3", "C1L6V3b"), Move("Ladder", "Ladder2"), Overlay(1)}},
    {"Hammer", nullptr, nullptr, false,
     {Move("C1L6V3b", "C1L6V4"), On("C1L4V1", "SittingRoom2"), On("C1L9V1", "Gazebo2")}},
    {"Crowbar", nullptr, nullptr, false,
     {Links("C1L12V1", "C1L12V2"), Overlay(2), Sound("./data/sfx/Garden/Crowbar.ogg")}},
    {"Hook2", nullptr, nullptr, true, {Links("C1L12V2", "C1L12V3")}},
    {"Rope", nullptr, nullptr, true, {Links("C1L12V3", "C1L12V4"), Overlay(3)}},
    {"Bulb", nullptr, nullptr, true,
     {Move("C2L2V1", "C2L2V2"), On("C2L5V1", "AnnaRoom2"),
      ByItem("C2L2V2", "Attic", "OilCan")}},
    {"AnnaDoorKey", nullptr, nullptr, true, {Move("C2L3V1", "C2L3V2")}},
    {"Magnet", nullptr, nullptr, false, {Move("C2L3V2", "C2L3V3")}},
    {nullptr, "Ring", "C2Lock1", true, {Move("C2Lock1", "C2Lock2")}},
    {nullptr, "Ring", "C2Lock2", true, {Move("C2Lock2", "C2Lock3")}},
    {"OilCan", nullptr, nullptr, true, {Move("C2Lock3", "RingPuzzle")}},
    {nullptr, "Jigsaw Piece", "C2AnnaBoxTwoMissing", true,
     {Move("C2AnnaBoxTwoMissing", "C2AnnaBoxOneMissing")}},
    {nullptr, "Jigsaw Piece", "C2AnnaBoxOneMissing", true,
     {Links("C2AnnaBoxOneMissing", "AnnaBox")}},
    {"Knob", nullptr, nullptr, true, {Move("C2BL2V1", "C2BL2V2")}},
    {"Duster", nullptr, nullptr, true, {Move("DoorLockWeb", "DoorLockClosed")}},
    {"Screwdriver", nullptr, nullptr, true,
     {Move("DoorLockClosed", "LowerLoungeDoor"), On("C2BL4V1", "BenitoRoom2")}},
    {"Emblem", nullptr, nullptr, false, {Move("DoorLockSolved", "DoorLockOpen")}},
    {"SledgeHammer", nullptr, nullptr, false,
     {Move("C3L4V1", "C3L4V2"), MatchBoxLift(), Off("C3L8V1", "Coffin"),
      Sound("./data/sfx/Church/sledgehammer.ogg")}},
    {"ConfessionBoxKey", nullptr, nullptr, true, {Move("C3L6V1", "C3L6V2")}},
    {"Stool", nullptr, nullptr, false,
     {Move("C3L9V1", "C3L9V2"), On("C3L7V1", "PriestRoomTwo"), On("C3L8V1", "Coffin")}},
    {nullptr, "Wooden Block", "C3L6V2", true, {Move("C3L6V2", "C3L6V2b")}},
    {nullptr, "Wooden Block", "C3L6V2b", true, {Move("C3L6V2b", "C3L6V3")}},
    {"Hook", nullptr, nullptr, true, {Move("C3L3V1", "C3L3V2")}},
    {"PulleyHandle", nullptr, nullptr, false, {Move("C3L3V2", "C3L3V3")}},
    {"MatchBox", nullptr, nullptr, false, {Move("C3L3V3", "C3L3V4")}},
    {"Pipe", nullptr, nullptr, true,
     {NeedInBar("BoilerChart"), Move("C4BoilerV1", "C4BoilerV2")}},
    {"Rotor", nullptr, nullptr, true,
     {Move("C4BoilerV2", "C4BoilerV3"), On("C4L1V2", "StorageAreaTwo")}},
    {"Coal", nullptr, nullptr, true, {Move("C4BoilerV3", "C4BoilerV4")}},
    {"Lighter", nullptr, nullptr, false,
     {Move("C4BoilerV4", "C4BoilerV5"), Move("C4L3V1", "C4L3V2"), On("C4L4V1", "LowerDeckTwo"),
      On("C4L3V2", "EngineRoom2")}},
    {"Screwdriver2", nullptr, nullptr, true, {Move("C4ChimneyPopupV1", "C4ChimneyPopupV2")}},
    {"Fuse", nullptr, nullptr, false,
     {Move("C4ChimneyPopupV2", "C4ChimneyPopupV3"), Move("C4L4V2", "C4L4V3")}},
    {"Pliers", nullptr, nullptr, true,
     {Move("C5L5V1", "C5L5V2"), Move("C5L4V1", "C5L4V2"), Off("C5L4V2", "Clinic2"),
      ByItem("C5L4V2", "WashroomOne", "DocLetter"), DarkenSpots("C5L5V2", "Tape")}},
    {"Tape", nullptr, nullptr, true, {Move("C5L5V2", "C5L5V3"), Move("C5L2V2", "C5L2V3")}},
    {"Pin", nullptr, nullptr, true,
     {Move("C5L2V1", "C5L2V2"), On("C5L1V1", "WagonTwo"), LightSpots("C5L5V2", "Tape")}},
    {"LangPaper", nullptr, nullptr, true,
     {Links("C5LanguagePuzzle", "C5LanguagePopup"), On("C5L4V2", "Clinic2")}},
    {"Powder", nullptr, nullptr, true, {Move("C5L8V1", "C5L8V2")}},
    {"Shears", nullptr, nullptr, true, {Move("C6L3V1", "C6L3V2")}},
    {"Shovel", nullptr, nullptr, true, {Move("C6L3V2", "C6L3V3")}},
    {"Blow", nullptr, nullptr, true, {Move("C6L5V1", "C6L5V2")}},
    {nullptr, "Lens", "C6TowerPuzzleV1", true, {Move("C6TowerPuzzleV1", "C6TowerPuzzleV2")}},
    {nullptr, "Lens", "C6TowerPuzzleV2", true, {Move("C6TowerPuzzleV2", "Telescope")}},
    // The view's name is spelt as the chapter data spells it.
    {"Page", nullptr, nullptr, true, {Move("C6ControlRoomPuzzleV1", "C6ControlRoomPuzzleSoved")}},
}};

bool Same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

bool InsideWithEdges(const Hotspot& spot, float px, float py)
{
    return spot.x <= px && px <= spot.x + spot.width && spot.y <= py &&
           py <= spot.y + spot.height;
}

bool IsItemSpot(const Hotspot& spot)
{
    return spot.kind == static_cast<int32_t>(HotspotKind::ItemSpot);
}

bool Matches(const ItemRule& rule, const InventoryItem& item, const char* viewName)
{
    if (rule.itemId) {
        return Same(rule.itemId, item.GetItemId());
    }
    return Same(rule.displayName, item.GetDisplayName()) && Same(rule.view, viewName);
}

// The world an item's rules change: the chapter's views and its items.
class ItemWorld {
public:
    ItemWorld(ChapterHost* manager, Inventory* inventory, bool replaying)
        : manager(manager), inventory(inventory), replaying(replaying)
    {
    }

    bool InBar(const char* itemId) const
    {
        InventoryItem* item = inventory ? inventory->FindItem(itemId) : nullptr;
        return item && item->GetState() == InventoryItemState::InBar;
    }

    void Move(const char* from, const char* to, bool withItems) const
    {
        if (manager) {
            manager->RetargetLinks(from, to);
        }
        if (withItems && inventory) {
            inventory->RenameScene(from, to);
        }
    }

    LevelAdventure* View(const char* name) const
    {
        return manager ? dynamic_cast<LevelAdventure*>(manager->FindLevel(name)) : nullptr;
    }

    ChapterHost* manager;
    Inventory* inventory;
    bool replaying;
};

// False when the rule stops the use. Sounds are the view's to play.
bool RunStep(const Step& step, const ItemWorld& world)
{
    LevelAdventure* view = nullptr;
    switch (step.op) {
    case Op::None:
        break;
    case Op::Move:
        world.Move(step.a, step.b, true);
        break;
    case Op::MoveLinks:
        world.Move(step.a, step.b, false);
        break;
    case Op::Activate:
        if ((view = world.View(step.a))) {
            view->ActivateEntrance(step.b);
        }
        break;
    case Op::Deactivate:
        if ((view = world.View(step.a))) {
            view->DeactivateEntrance(step.b);
        }
        break;
    case Op::ByItem:
        if ((view = world.View(step.a))) {
            if (world.InBar(step.c)) {
                view->ActivateEntrance(step.b);
            } else {
                view->DeactivateEntrance(step.b);
            }
        }
        break;
    case Op::Overlay:
        if (world.manager) {
            world.manager->SetOverlayState(step.state);
        }
        break;
    case Op::Sound:
        break;
    case Op::LightSpots:
        if ((view = world.View(step.a))) {
            view->ActivateItemSpots(step.b);
        }
        break;
    case Op::DarkenSpots:
        if ((view = world.View(step.a))) {
            view->DeactivateItemSpots(step.b);
        }
        break;
    case Op::NeedInBar:
        return world.InBar(step.a);
    case Op::MatchBoxLift:
        if (world.InBar("MatchBox")) {
            world.Move("C3L4V2", "C3L4V3", true);
            if (!world.replaying && world.manager) {
                world.manager->GoToLevel("C3L4V3", "C3L1V1", TransitionMode::Fade);
            }
        }
        break;
    }
    return true;
}

}  // namespace

bool LevelAdventure::UseItem(InventoryItem* item, float x, float y)
{
    return UseItem(item, x, y, false);
}

bool LevelAdventure::UseItem(InventoryItem* item, float x, float y, bool replaying)
{
    if (!item) {
        return false;
    }
    const Hotspot* spot = nullptr;
    for (const auto& hotspot : hotspots) {
        if (IsItemSpot(*hotspot) && Same(hotspot->secondText, item->GetItemId()) &&
            (replaying || InsideWithEdges(*hotspot, x, y))) {
            spot = hotspot.get();
            break;
        }
    }
    if (!spot) {
        ShowDropTooltip();
        return false;
    }
    // The spot's next level is kept before the rules run: a rule's retarget never touches it,
    // but a removed hotspot would take the text with it.
    char nextLevel[Hotspot::kThirdTextSize] = {};
    std::memcpy(nextLevel, spot->thirdText, sizeof(nextLevel) - 1);
    const ItemWorld world(GetGameSeam().GetChapter(), ChapterInventory(), replaying);
    bool genericDrop = false;
    for (const ItemRule& rule : kItemRules) {
        if (!Matches(rule, *item, name)) {
            continue;
        }
        for (const Step& step : rule.steps) {
            if (step.op == Op::Sound && !replaying) {
                PlayItemSound(step.a);
            }
            if (!RunStep(step, world)) {
                return false;
            }
        }
        genericDrop = genericDrop || rule.genericDrop;
    }
    if (genericDrop && !replaying) {
        PlayItemSound(kGenericDropSound);
    }
    if (world.manager) {
        world.manager->GoToLevel(nextLevel, "",
                                 replaying ? TransitionMode::Immediate : TransitionMode::Fade);
    }
    return true;
}

void LevelAdventure::ShowDropTooltip()
{
    UICanvas* canvas = HudCanvas();
    Mouse* mouse = GetEngineServices().mouse;
    if (!canvas || !mouse) {
        return;
    }
    const int mx = mouse->GetX();
    const int my = mouse->GetY();
    for (const auto& hotspot : hotspots) {
        if (!IsItemSpot(*hotspot) || !hotspot->active ||
            !StrictlyInside(*hotspot, static_cast<float>(mx), static_cast<float>(my)) ||
            canvas->HasElement(tooltip)) {
            continue;
        }
        if (Same(hotspot->secondText, "Pipe")) {
            tooltip = canvas->AddMessageAt(kPipeHint, static_cast<float>(mx - kPipeHintShift),
                                           static_cast<float>(my));
        } else {
            tooltip = canvas->AddMessageAt(hotspot->firstText, static_cast<float>(mx),
                                           static_cast<float>(my));
        }
    }
}

void LevelAdventure::PlayItemSound(const char* path)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    if (!sounds) {
        return;
    }
    // One sound of a use at a time: each use would otherwise keep its sound loaded.
    ReleaseSound(sounds, &itemSound);
    itemSound = sounds->LoadSound(path, SoundGroup::Effects);
    if (itemSound > 0) {
        sounds->PlaySound(itemSound);
    } else {
        itemSound = 0;
    }
}
