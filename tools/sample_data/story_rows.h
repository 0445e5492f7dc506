// Shorthands for the rows of the sample story's chapter tables, one file per chapter.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "scenes/scene_factory.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// Where today's views keep their two links.
constexpr ScreenRect kAhead{432.0f, 300.0f, 160.0f, 160.0f};
constexpr ScreenRect kBehind{60.0f, 300.0f, 160.0f, 160.0f};

// A close-up's way back, and where its text may lie above it: the second tip shows below it.
constexpr ScreenRect kCloseUpWayBack{362.0f, 470.0f, 300.0f, 80.0f};
constexpr ScreenRect kCloseUpText{162.0f, 200.0f, 700.0f, 260.0f};

// The Garden's table with the telephone, in each of the four states the story takes it
// through.
constexpr const char* kTelephoneTable = "the telephone table";

inline HotspotRow Link(const char* target, LinkDirection direction, ScreenRect rect)
{
    HotspotRow link;
    link.kind = HotspotKind::Link;
    link.direction = direction;
    link.rect = rect;
    link.first = target;
    return link;
}

inline SceneRow View(const char* name, const char* title, const char* backScene,
                     std::vector<HotspotRow> hotspots)
{
    SceneRow view;
    view.type = LevelType::Adventure;
    view.name = name;
    view.title = title;
    view.backScene = backScene;
    view.hotspots = std::move(hotspots);
    return view;
}

// The last view of a chapter: straight on to its end, and back to the view before.
inline SceneRow LastView(const char* name, const char* title, const char* backScene)
{
    return View(name, title, backScene,
                {Link(kChapterEnd, LinkDirection::Forward, kAhead),
                 Link(backScene, LinkDirection::TurnBack, kBehind)});
}

inline HotspotRow Entrance(const char* target, ScreenRect rect)
{
    HotspotRow entrance;
    entrance.kind = HotspotKind::SceneEntrance;
    entrance.rect = rect;
    entrance.first = target;
    return entrance;
}

inline HotspotRow Info(const char* label, ScreenRect rect)
{
    HotspotRow info;
    info.kind = HotspotKind::InfoSpot;
    info.rect = rect;
    info.first = label;
    return info;
}

inline HotspotRow ItemSpot(const char* label, const char* itemId, ScreenRect rect)
{
    HotspotRow spot;
    spot.kind = HotspotKind::ItemSpot;
    spot.rect = rect;
    spot.first = label;
    spot.second = itemId;
    return spot;
}

// A game listed at its fixed scene-file path; its level name is its class name unless given.
inline SceneRow FixedGame(const char* className, const char* title,
                          const char* levelName = nullptr)
{
    SceneRow game;
    game.type = LevelType::MiniGame;
    game.title = title;
    for (const SceneFactory::FixedPath& fixed : SceneFactory::kFixedPaths) {
        if (std::string_view(fixed.className) == className) {
            game.fixedPath = fixed.path + 2;
            break;
        }
    }
    game.name = levelName ? levelName : className;
    return game;
}

// The chapters, each in its own file, in story order.
StoryChapter Garden();
StoryChapter LodgeUpper();
StoryChapter LodgeGround();
StoryChapter Church();
StoryChapter Cellar();
StoryChapter Huts();
StoryChapter ControlRoom();
StoryChapter AnnaTeddys();

// A chapter with more scenes after its own.
inline StoryChapter Appended(StoryChapter chapter, const std::vector<SceneRow>& more)
{
    chapter.scenes.insert(chapter.scenes.end(), more.begin(), more.end());
    return chapter;
}

// The Garden's telephone and chapel wall, with their solved views.
std::vector<SceneRow> GardenPuzzleScenes();
// The cellar door's button panel, the storage area and the opened door.
std::vector<SceneRow> LodgeGroundLightScenes();

// The lodge's lower lounge door and its lock of sliding plates, in story_lodge_ground_door.cpp.
std::vector<SceneRow> LodgeGroundDoor();
// The upper lodge's landing with the ring lock, and Anna's room with her box.
std::vector<SceneRow> LodgeUpperRooms();

// An item spot that leads on to a level once its item is used there.
inline HotspotRow ItemSpotTo(const char* label, const char* itemId, const char* next,
                             ScreenRect rect)
{
    HotspotRow spot = ItemSpot(label, itemId, rect);
    spot.third = next;
    return spot;
}

// A document's close-up: its first link is the way back, which the game points at the view
// the document was opened in, so it says only "back"; the text fills the middle.
inline SceneRow DocumentCloseUp(const char* name, const char* title, const char* backScene,
                                const char* text)
{
    HotspotRow back = Link(backScene, LinkDirection::Plain, kCloseUpWayBack);
    back.label = "back";
    return View(name, title, backScene, {back, Info(text, kCloseUpText)});
}

// The sample story's side rooms: the Garden's ladder corner and chapel letter, the upper
// lodge's fish bowl and boiler chart, the lower lodge's boiler and workbench.
std::vector<SceneRow> GardenLadderScenes();
std::vector<SceneRow> LodgeUpperSideRooms();
std::vector<SceneRow> LodgeGroundSideRooms();

}  // namespace sample_data
