// Turns a declared scene into its scene file and pictures: the object cells are packed into
// the objects sheet and their UVs go into the records, so the two cannot disagree.
#pragma once

#include <string>
#include <vector>

#include "scenes/scene_file.h"
#include "tools/sample_data/sample_pictures.h"
#include "tools/sample_data/sample_writer.h"
#include "tools/sample_data/story_table.h"

namespace sample_data {

// The size the game assumes for every objects sheet.
constexpr int kObjectSheetWidth = 1024;
constexpr int kObjectSheetHeight = 768;

// Each object's cell in the objects sheet, in object order, as large as its rectangle on the
// screen and apart from its neighbours; empty when the cells do not fit the sheet.
std::vector<PixelRect> PackObjectCells(const std::vector<ObjectRow>& objects);

// The scene file's path below the output folder; the chapter file names it with "./" before.
std::string SceneFilePath(const char* chapter, const char* scene);

// The records of the scene as the game reads them; false, and out untouched, when its
// objects do not fit the sheet or a text does not fit its field.
bool MakeSceneFile(const SceneRow& scene, SceneFile* out);

// Writes the scene file and every picture it names into data/gfx/<chapter>/<scene>/. Writes
// nothing and gives false when MakeSceneFile refuses the scene.
bool WriteScene(SampleWriter& out, const char* chapter, const SceneRow& scene);

}  // namespace sample_data
