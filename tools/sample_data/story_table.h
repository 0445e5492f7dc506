// The sample story as data: one table per chapter listing its scenes, their pictures,
// hotspots, item placements and objects. scene_art.cpp turns each row into its scene file and
// pictures, so that the records and the art come from the same row.
#pragma once

#include <array>
#include <vector>

#include "scenes/level_type.h"
#include "scenes/scene_records.h"

namespace sample_data {

// A rectangle on the 1024 x 768 screen.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

struct HotspotRow {
    HotspotKind kind = HotspotKind::Link;
    // Links only: the arrow, or 10 for a close-up.
    LinkDirection direction = LinkDirection::Plain;
    ScreenRect rect{};
    // The level an entrance or link leads to ("ChapterEnd" ends the chapter), or the tooltip
    // of an info or item spot.
    const char* first = "";
    // An entrance's alternate scene, or the item id an item spot accepts.
    const char* second = "";
    // An item spot: the level to go to once its item is used.
    const char* third = "";
    // What the picture says over the hotspot instead of where it leads: a way back that the
    // game points at whichever view the player came from, or an entrance it closes.
    const char* label = nullptr;
};

// An inventory item lying in a view; its picture is the item's own.
struct PlacementRow {
    const char* itemId = "";
    ScreenRect rect{};
};

// An object of a scene. Its cell in the objects sheet is as large as its rectangle on the
// screen; the art generator chooses where the cell lies and writes the UVs.
struct ObjectRow {
    const char* internalName = "";
    const char* displayName = "";
    ScreenRect rect{};
    float rotation = 0.0f;
    uint32_t colour = 0xFFC08040u;
};

// File names in the scene's picture folder; "" for none. Every scene type but the views also
// gets "Hint.png", laid out like the objects sheet.
struct ScenePictures {
    const char* background = "Background.jpg";
    const char* objects = "";
    const char* hiding = "";
    // A place scene's slot icons (laid out like the objects) or a match scene's placed objects
    // (at its targets' cells).
    const char* extra = "";
    // A band 300 pixels high that scrolls behind the scene at its speed (pixels per tick, the
    // sign its direction) with its top edge at y; the picture holds its two tiles one above
    // the other.
    const char* backAnim = "";
    float backAnimSpeed = 0.0f;
    int32_t backAnimY = 0;
    // The few views the game gives an overlay load "Overlay.png" from their folder by that
    // name: four 512 x 384 quarters that world changes show.
    bool overlay = false;
};

struct SceneRow {
    LevelType type = LevelType::Adventure;
    // The level name; the scene file is data/levels/<chapter>/<name>.lvl.
    const char* name = "";
    // What a person calls the place ("the pond"); the pictures name it so, and every arrow and
    // spot that leads there. The states one place goes through share their title, so that a
    // link the game retargets still says where it leads.
    const char* title = "";
    // Where the scene's way back leads when it is reached the usual way ("" for none). The
    // level manager hands it over at run time; the picture names it.
    const char* backScene = "";
    ScenePictures pictures{};
    // In file order: the first that holds the pointer wins.
    std::vector<HotspotRow> hotspots;
    std::vector<PlacementRow> placements;
    std::vector<ObjectRow> objects;
    // A match scene's targets, their cells in the extra picture; a target's display name is
    // the internal name of the object that fits it.
    std::vector<ObjectRow> targets;
    // An adventure view's first-entry movie, a file in its picture folder.
    const char* initialMovie = "";
    // What a hidden-object scene gives when it is finished.
    const char* rewardItem = "";
    // A view shows its intro text as a banner on every entry; the other scenes show both in
    // their windows.
    const char* introText = "";
    const char* outroText = "";
    // A game the factory makes from a fixed scene-file path: that path (below the output
    // folder, without "./"). A box game's scene file is written there, its pictures in
    // data/gfx/<name>/; the other games read no file and draw their own pictures.
    const char* fixedPath = "";
};

struct StoryChapter {
    // Also the chapter file's base name and the first folder of its pictures.
    const char* name = "";
    // A movie under data/gfx/Videos/, or "DUMMY".
    const char* introMovie = "";
    // The first is the chapter's first level.
    std::vector<SceneRow> scenes;
};

// The eight chapters in story order.
extern const std::array<StoryChapter, 8> kSampleChapters;

// The chapter's scene of that name, or null.
const SceneRow* FindScene(const StoryChapter& chapter, const char* name);

// The level name that ends the chapter when a link leads to it.
constexpr const char* kChapterEnd = "ChapterEnd";

}  // namespace sample_data
