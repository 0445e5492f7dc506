#include "tests/harness/world_snapshot.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <string_view>
#include <typeinfo>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "game/game.h"
#include "game/profile.h"
#include "puzzles/puzzle.h"
#include "scenes/adventure/level_adventure.h"
#include "scenes/collect/level_collect.h"
#include "scenes/inventory/inventory.h"
#include "scenes/inventory/inventory_item.h"
#include "scenes/level.h"
#include "scenes/manager/level_manager.h"
#include "scenes/match/level_match.h"
#include "scenes/place/level_place.h"
#include "scenes/scene_records.h"

namespace {

// A level code holds one character for each of a hidden-object scene's first objects.
constexpr int32_t kCodedObjects = 12;
constexpr int kLockBoxes = 6;

std::string ClassName(const Level& level)
{
    const char* mangled = typeid(level).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

std::string Number(int64_t value)
{
    return std::to_string(value);
}

// "kind 4 active 1 -> C1L2V1", then the alternate target or accepted item and the level an
// item spot leads to, when they are set.
std::string DescribeHotspot(const Hotspot& hotspot)
{
    std::string text = "kind " + Number(hotspot.kind) + " active " + Flag(hotspot.active != 0) +
                       " -> " + hotspot.firstText;
    if (hotspot.secondText[0] != '\0' || hotspot.thirdText[0] != '\0') {
        text += std::string(" | ") + hotspot.secondText;
    }
    if (hotspot.thirdText[0] != '\0') {
        text += std::string(" | ") + hotspot.thirdText;
    }
    return text;
}

int32_t LiveSprites(const Layer* layer)
{
    return layer ? layer->GetUsedSlots() - layer->GetRemovedSlots() : 0;
}

// The views an item opens from the bar: their first link is the way back to where it was
// opened, set each time.
std::set<std::string> CloseUpViews(Inventory* inventory)
{
    std::set<std::string> views;
    for (int32_t i = 0; inventory && i < inventory->GetItemCount(); ++i) {
        const InventoryItem* item = inventory->GetItem(i);
        if (item && item->HasCloseUp() && item->GetCloseUpScene()[0] != '\0') {
            views.insert(item->GetCloseUpScene());
        }
    }
    return views;
}

void CaptureView(Game* game, const LevelAdventure& view, bool closeUp, bool current,
                 WorldSnapshot* world)
{
    const std::string prefix = std::string("view ") + view.name;
    bool wayBackSeen = false;
    for (int32_t i = 0; i < view.GetHotspotCount(); ++i) {
        const Hotspot* hotspot = view.GetHotspot(i);
        if (!hotspot) {
            continue;
        }
        const bool link = hotspot->kind == static_cast<int32_t>(HotspotKind::Link);
        if (closeUp && link && !wayBackSeen) {
            wayBackSeen = true;
            (*world)[prefix + " way back"] = DescribeHotspot(*hotspot);
            if (current) {
                (*world)["current way back"] = hotspot->firstText;
            }
            continue;
        }
        (*world)[prefix + " hotspot " + Number(i)] = DescribeHotspot(*hotspot);
    }
    (*world)[prefix + " sparkles"] = view.GetEntranceEmitter(0) != -1 ? "on" : "off";
    if (view.GetMovieFile()[0] != '\0') {
        const bool waits = view.IsMovieAllowed() && !view.IsMoviePlayed();
        const char* movie = waits ? "still to show" : "not to show again";
        (*world)[prefix + " movie"] = view.GetMovieLayer() ? "showing" : movie;
        (*world)[prefix + " movie flags"] = "allowed " + Flag(view.IsMovieAllowed()) +
                                            " played " + Flag(view.IsMoviePlayed());
    }
    Renderer* renderer = game->GetRenderer();
    if (const Layer* overlay =
            renderer ? renderer->FindLayer(view.name, LevelAdventure::kOverlayLayer) : nullptr) {
        (*world)[prefix + " overlay"] = Number(LiveSprites(overlay)) + " pieces";
    }
}

void CaptureCollect(const LevelCollect& scene, WorldSnapshot* world)
{
    const std::string prefix = std::string("scene ") + scene.name;
    for (int32_t i = 0; i < scene.GetObjectCount(); ++i) {
        const LevelObject* object = scene.GetObject(i);
        if (!object) {
            continue;
        }
        const std::string key =
            prefix + (i < kCodedObjects ? " object " : " uncoded object ") + Number(i);
        (*world)[key] = std::string(object->internalName) +
                        (object->active ? " still hidden" : " found");
    }
}

void CaptureObjects(const char* kind, const char* levelName,
                    const std::vector<const LevelObject*>& objects, WorldSnapshot* world)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) {
            continue;
        }
        const std::string key =
            std::string(kind) + " " + levelName + " object " + Number(static_cast<int64_t>(i));
        (*world)[key] =
            std::string(objects[i]->internalName) + " active " + Flag(objects[i]->active != 0);
    }
}

void CaptureLevel(Game* game, Level* level, const std::set<std::string>& closeUps,
                  bool current, WorldSnapshot* world)
{
    const std::string name = level->name;
    (*world)["level " + name] =
        ClassName(*level) + " type " + Number(static_cast<int32_t>(level->type));
    (*world)["level " + name + " back"] = level->backScene;
    if (auto* view = dynamic_cast<LevelAdventure*>(level)) {
        (*world)["level " + name + " completed"] = Flag(level->completed);
        CaptureView(game, *view, closeUps.count(name) != 0, current, world);
    } else if (auto* scene = dynamic_cast<LevelCollect*>(level)) {
        (*world)["scene " + name + " completed"] = Flag(level->completed);
        CaptureCollect(*scene, world);
    } else if (dynamic_cast<Puzzle*>(level)) {
        (*world)["puzzle " + name + " completed"] = Flag(level->completed);
    } else if (auto* place = dynamic_cast<LevelPlace*>(level)) {
        (*world)["place " + name + " completed"] = Flag(level->completed);
        std::vector<const LevelObject*> objects;
        for (int32_t i = 0; i < place->GetObjectCount(); ++i) {
            objects.push_back(place->GetObject(i));
        }
        CaptureObjects("place", level->name, objects, world);
        for (int32_t i = 0; i < place->GetSlotCount(); ++i) {
            const ItemSlot* slot = place->GetSlot(i);
            (*world)["place " + name + " slot " + Number(i)] =
                slot && slot->home ? std::string("holds ") + slot->home->internalName : "empty";
        }
    } else if (auto* match = dynamic_cast<LevelMatch*>(level)) {
        (*world)["match " + name + " completed"] = Flag(level->completed);
        std::vector<const LevelObject*> objects;
        for (const LevelObject& object : match->GetObjects()) {
            objects.push_back(&object);
        }
        CaptureObjects("match", level->name, objects, world);
        const std::vector<LevelObject>& targets = match->GetTargets();
        for (size_t i = 0; i < targets.size(); ++i) {
            (*world)["match " + name + " place " + Number(static_cast<int64_t>(i))] =
                std::string(targets[i].displayName) + (targets[i].active ? " free" : " taken");
        }
    } else {
        (*world)["level " + name + " completed"] = Flag(level->completed);
    }
}

void CaptureItems(Inventory* inventory, WorldSnapshot* world)
{
    for (int32_t i = 0; inventory && i < inventory->GetItemCount(); ++i) {
        const InventoryItem* item = inventory->GetItem(i);
        if (!item) {
            continue;
        }
        const std::string prefix = std::string("item ") + item->GetItemId();
        const InventoryItemState state = item->GetState();
        std::string value = "state " + Number(static_cast<int32_t>(state));
        if (state == InventoryItemState::InBar) {
            value += " slot " + Number(item->GetBarSlot());
        }
        (*world)[prefix] = value;
        (*world)[prefix + (state == InventoryItemState::Used ? " used on" : " scene")] =
            item->GetScene();
    }
}

}  // namespace

WorldSnapshot CaptureWorld(Game* game)
{
    WorldSnapshot world;
    LevelManager* chapter = game ? game->GetLevelManager() : nullptr;
    if (!chapter || !chapter->IsActive()) {
        return world;
    }
    world["chapter"] = chapter->GetChapterName();
    Level* current = chapter->GetCurrentLevel();
    world["current"] = current ? current->name : "";
    world["current.back"] = current ? current->backScene : "";
    if (Profile* player = game->GetCurrentProfile()) {
        world["player location"] = std::string(player->GetLocation()) + " back " +
                                   player->GetBackScene();
        const uint8_t* boxes = player->GetLockBoxFlags();
        for (int i = 0; i < kLockBoxes; ++i) {
            world["player lock box " + Number(i)] = boxes[i] ? "closed" : "open";
        }
    }
    Inventory* inventory = chapter->GetInventory();
    const std::set<std::string> closeUps = CloseUpViews(inventory);
    for (int32_t i = 0; i < chapter->GetLevelCount(); ++i) {
        if (Level* level = chapter->GetLevel(i)) {
            CaptureLevel(game, level, closeUps, level == current, &world);
        }
    }
    CaptureItems(inventory, &world);
    return world;
}

// Each row: what the saved progress leaves out, and where that comes from.
const std::vector<ExpectedDifference>& ResumeDifferences()
{
    static const std::vector<ExpectedDifference> rows = {
        // Every level gets its way back when it is entered; the profile keeps only the
        // current level's, and a resumed chapter enters no other level with one.
        {"level * back", "only the current level's way back is saved"},
        // Opening a close-up from the bar points its first link at the view it was opened
        // from; a resume sets it again only for the document close-up it resumes in.
        {"view * way back", "a close-up's way back is set each time it is opened"},
        // The movie milestone is replayed as "do not show again", not as "shown".
        {"view * movie flags", "a seen movie comes back as not allowed, not as played"},
        // Using an item records the view in its scene; the replay only sets it used.
        {"item * used on", "a used item's own scene is not saved"},
        // A level code has twelve characters, one for each of the first twelve objects.
        {"scene * uncoded object *", "a level code holds the first twelve objects only"},
        // A finished hidden-object scene comes back as its retired entrance and its level
        // code; its own done flag is not replayed.
        {"scene * completed", "a finished hidden-object scene is not marked done again"},
        // The solved-puzzle replay redoes each puzzle's world change; only the telescope's
        // done flag is set again, since the keypad safe reads it.
        {"puzzle AnnaBox completed", "a solved puzzle's done flag is not saved"},
        {"puzzle CaptainSafe completed", "a solved puzzle's done flag is not saved"},
        {"puzzle ChurchPuzzle completed", "a solved puzzle's done flag is not saved"},
        {"puzzle FlashingLights completed", "a solved puzzle's done flag is not saved"},
        {"puzzle Knobs completed", "a solved puzzle's done flag is not saved"},
        {"puzzle LowerLoungeDoor completed", "a solved puzzle's done flag is not saved"},
        {"puzzle Phone_Puzzle completed", "a solved puzzle's done flag is not saved"},
        {"puzzle RingPuzzle completed", "a solved puzzle's done flag is not saved"},
        // A place scene logs nothing, and its code goes only to the last level code, which
        // the file does not hold.
        {"place *", "a place scene starts over"},
        // A match scene logs nothing of its pairs nor of its end.
        {"match *", "a match scene starts over"},
        // The lock boxes' flags live only in memory and are closed for every loaded player.
        {"player lock box *", "which lock boxes are open is not saved"},
    };
    return rows;
}

bool MatchesPattern(const char* pattern, const std::string& key)
{
    // Greedy wildcard matching with one point to go back to.
    size_t p = 0;
    size_t k = 0;
    size_t star = std::string::npos;
    size_t resume = 0;
    const std::string_view pat = pattern ? pattern : "";
    while (k < key.size()) {
        if (p < pat.size() && pat[p] == '*') {
            star = p++;
            resume = k;
        } else if (p < pat.size() && pat[p] == key[k]) {
            ++p;
            ++k;
        } else if (star != std::string::npos) {
            p = star + 1;
            k = ++resume;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') {
        ++p;
    }
    return p == pat.size();
}

namespace {

std::string Shown(const WorldSnapshot& world, const std::string& key)
{
    const auto it = world.find(key);
    return it == world.end() ? "missing" : "'" + it->second + "'";
}

bool Expected(const std::vector<ExpectedDifference>& expected, const std::string& key)
{
    for (const ExpectedDifference& row : expected) {
        if (MatchesPattern(row.pattern, key)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string DiffWorlds(const WorldSnapshot& left, const WorldSnapshot& resumed,
                       const std::vector<ExpectedDifference>& expected)
{
    std::set<std::string> keys;
    for (const auto& entry : left) {
        keys.insert(entry.first);
    }
    for (const auto& entry : resumed) {
        keys.insert(entry.first);
    }
    std::string out;
    for (const std::string& key : keys) {
        const auto a = left.find(key);
        const auto b = resumed.find(key);
        const bool same = a != left.end() && b != resumed.end() && a->second == b->second;
        if (same || Expected(expected, key)) {
            continue;
        }
        out += key + ": left " + Shown(left, key) + " resumed " + Shown(resumed, key) + "\n";
    }
    return out;
}
