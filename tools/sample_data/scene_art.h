// Turns a declared scene into its scene file and pictures: the object cells are packed into
// the objects sheet (a match scene's targets into its placed-objects picture) and their UVs go
// into the records, so the two cannot disagree.
#pragma once

#include <string>
#include <vector>

#include "scenes/scene_file.h"
#include "tools/sample_data/sample_pictures.h"
#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

struct ArtSize {
    int width = 1024;
    int height = 768;
};

// The size of a scene's background and of its sheets, which the game assumes when it finds an
// object's texels: the match scenes and the box games are drawn at 800 x 600, every other
// scene at 1024 x 768.
ArtSize SceneArtSize(LevelType type);

// The back-animation strip: two tiles 300 pixels high, one above the other, each as wide as a
// place scene (1024) or as every other scene shows them (800).
ArtSize BackAnimSize(LevelType type);

// Each object's cell in a sheet of that size, in object order, as large as its rectangle on
// the screen and apart from its neighbours; empty when the cells do not fit the sheet.
std::vector<PixelRect> PackObjectCells(const std::vector<ObjectRow>& objects, ArtSize sheet);

// Where a match scene's object or target is drawn inside its cell: a square in the middle,
// the rest of the cell transparent, so that a click beside the picture misses.
PixelRect MatchTile(const PixelRect& cell);

// The scene file's path below the output folder; the chapter file names it with "./" before.
std::string SceneFilePath(const char* chapter, const char* scene);

// Where the row's scene file lies below the output folder: its fixed path when it has one,
// else SceneFilePath of its chapter.
std::string RowFilePath(const char* chapter, const SceneRow& scene);
// The folder the game reads the row's pictures from ("./data/gfx/..." with its slash).
std::string RowPictureFolder(const char* chapter, const SceneRow& scene);
// The layout the game reads the row's scene file with.
SceneFileLayout RowFileLayout(const SceneRow& scene);
// The class the factory makes a fixed-path row's game from, or null for a scene of its own.
const char* RowFixedClass(const SceneRow& scene);
// A fixed-path game that reads no scene file and draws its own pictures (every one but the
// box game).
bool RowIsSelfDrawnGame(const SceneRow& scene);

// The records of the scene as the game reads them; false, and out untouched, when its
// objects do not fit the sheet or a text does not fit its field.
bool MakeSceneFile(const SceneRow& scene, SceneFile* out);

// What the picture says over a hotspot of the chapter: where a link or entrance leads, by the
// title of the scene there ("to the pond", "the telephone"), an item spot's text with the name
// of the item it takes, an info spot's text. "" when the scene it leads to has no title or the
// item is not a sample item: no label falls back on a code or an id.
std::string HotspotLabel(const StoryChapter& chapter, const HotspotRow& row);

// Writes the scene file and every picture it names into data/gfx/<chapter>/<scene>/. Writes
// nothing and gives false when MakeSceneFile refuses the scene, when a text the game draws
// holds a character the fonts lack, or when a hidden-object scene has more objects than its
// level code keeps (each named on standard error). Gives false, the background unwritten, when
// a label would name a code or anything it draws lies over anything else: its title, its
// labelled boxes, the tips shown over it and the display's panels.
bool WriteScene(SampleWriter& out, const StoryChapter& chapter, const SceneRow& scene);

}  // namespace sample_data
