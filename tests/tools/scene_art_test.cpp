#include "tools/sample_data/scene_art.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "scenes/scene_paths.h"
#include "tests/support/sample_tree.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/story_table.h"

namespace {

using sample_data::kObjectSheetHeight;
using sample_data::kObjectSheetWidth;

bool ReadScene(const std::string& path, SceneFile* scene)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return !bytes.empty() &&
           ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, scene);
}

bool LoadPicture(const std::string& path, platform::Image* image)
{
    std::vector<uint8_t> bytes;
    return ReadAssetFile(path.c_str(), &bytes) &&
           platform::DecodeImage(bytes.data(), bytes.size(), image);
}

bool Inside(float x, float y, float w, float h)
{
    return x >= 0.0f && y >= 0.0f && w > 0.0f && h > 0.0f && x + w <= 1024.0f &&
           y + h <= 768.0f;
}

// An object's cell in its sheet as the game finds its texels: the UVs times the fixed sheet
// size, cut toward zero, in single and in double precision alike.
sample_data::PixelRect Cell(const LevelObject& o)
{
    const int x = static_cast<int>(o.u0 * static_cast<float>(kObjectSheetWidth));
    const int y = static_cast<int>(o.v0 * static_cast<float>(kObjectSheetHeight));
    EXPECT_EQ(static_cast<int>(static_cast<double>(o.u0) * kObjectSheetWidth), x);
    EXPECT_EQ(static_cast<int>(static_cast<double>(o.v0) * kObjectSheetHeight), y);
    const int x1 = static_cast<int>(o.u1 * static_cast<float>(kObjectSheetWidth));
    const int y1 = static_cast<int>(o.v1 * static_cast<float>(kObjectSheetHeight));
    return {x, y, x1 - x, y1 - y};
}

bool Overlap(const sample_data::PixelRect& a, const sample_data::PixelRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The scene file of a declared scene, written under root, agrees with its pictures: every
// hotspot and placement lies on the screen, and every object's UV rectangle covers inked
// pixels of its sheet (and of the hint and extra pictures laid out like it), as large as the
// object on the screen and apart from every other object's.
void ExpectRecordsMatchPictures(const std::string& root, const char* chapter,
                                const sample_data::SceneRow& row)
{
    SCOPED_TRACE(std::string(chapter) + "/" + row.name);
    SceneFile scene;
    ASSERT_TRUE(ReadScene(root + "/" + sample_data::SceneFilePath(chapter, row.name), &scene));
    EXPECT_STREQ(scene.levelName, row.name);
    for (const Hotspot& h : scene.hotspots) {
        EXPECT_TRUE(Inside(h.x, h.y, h.width, h.height)) << h.firstText;
    }
    for (const ItemPlacement& p : scene.placements) {
        EXPECT_TRUE(Inside(p.x, p.y, p.width, p.height)) << p.itemId;
    }
    const std::string folder = root + "/" + ScenePictureFolder(chapter, scene.levelName);
    platform::Image background;
    ASSERT_TRUE(LoadPicture(ScenePicturePath(folder, scene.backgroundPicture), &background));
    EXPECT_EQ(background.width, 1024);
    EXPECT_EQ(background.height, 768);
    if (scene.objects.empty()) {
        return;
    }
    std::vector<std::string> sheets{ScenePicturePath(folder, scene.objectsPicture)};
    if (scene.type != static_cast<int32_t>(LevelType::Adventure)) {
        sheets.push_back(ScenePicturePath(folder, "Hint.png"));
    }
    if (scene.extraPicture[0] != '\0') {
        sheets.push_back(ScenePicturePath(folder, scene.extraPicture));
    }
    std::vector<sample_data::PixelRect> cells;
    for (const LevelObject& o : scene.objects) {
        cells.push_back(Cell(o));
        EXPECT_TRUE(Inside(o.x, o.y, o.width, o.height)) << o.internalName;
        EXPECT_EQ(cells.back().w, static_cast<int>(std::ceil(o.width))) << o.internalName;
        EXPECT_EQ(cells.back().h, static_cast<int>(std::ceil(o.height))) << o.internalName;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(Overlap(cells[i], cells[j]))
                << scene.objects[i].internalName << " and " << scene.objects[j].internalName;
        }
    }
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        platform::Image image;
        ASSERT_TRUE(LoadPicture(sheet, &image));
        ASSERT_EQ(image.width, kObjectSheetWidth);
        ASSERT_EQ(image.height, kObjectSheetHeight);
        for (size_t i = 0; i < cells.size(); ++i) {
            const sample_data::PixelRect& c = cells[i];
            int bare = 0;
            for (int y = c.y; y < c.y + c.h && y < image.height; ++y) {
                for (int x = c.x; x < c.x + c.w && x < image.width; ++x) {
                    bare += (image.pixels[static_cast<size_t>(y) * image.width + x] >> 24) == 0;
                }
            }
            EXPECT_EQ(bare, 0) << scene.objects[i].internalName;
        }
    }
}

}  // namespace

TEST(SceneArt, EveryDeclaredSceneOfTheBuiltTreeAgreesWithItsPictures)
{
    for (const sample_data::StoryChapter& chapter : sample_data::kSampleChapters) {
        for (const sample_data::SceneRow& scene : chapter.scenes) {
            ExpectRecordsMatchPictures(fixtures::SampleTree(), chapter.name, scene);
        }
    }
}

// More objects of more sizes than the story holds yet, so that they fill several shelves of
// the sheet and land on rows whose UVs do not come out even.
class SceneArtObjects : public ::testing::Test {
protected:
    sample_data::SceneRow Scene(int count, float size)
    {
        sample_data::SceneRow scene;
        scene.type = LevelType::Collect;
        scene.name = "Shelves";
        scene.pictures.objects = "Objects.png";
        scene.pictures.hiding = "Hiding.png";
        for (int i = 0; i < count; ++i) {
            names.push_back("Object" + std::to_string(i));
            sample_data::ObjectRow object;
            object.internalName = names.back().c_str();
            object.displayName = object.internalName;
            object.rect = {10.0f + 30.0f * i, 40.0f + 20.0f * (i % 10),
                           size + static_cast<float>(i % 5) * 13.5f,
                           size * 0.7f + static_cast<float>(i % 7) * 9.25f};
            scene.objects.push_back(object);
        }
        return scene;
    }

    void TearDown() override
    {
        // The objects' captions fill the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        FcFini();
    }

    // The rows point into the names; a deque never moves them.
    std::deque<std::string> names;
    fixtures::TempDir dir;
};

TEST_F(SceneArtObjects, PackedCellsAreWhereTheRecordsSay)
{
    const sample_data::SceneRow scene = Scene(30, 90.0f);
    sample_data::SampleWriter out(dir.Path());
    ASSERT_TRUE(sample_data::WriteScene(out, "Garden", scene));
    ExpectRecordsMatchPictures(dir.Path(), "Garden", scene);
}

// A scene whose records could not say what its rows declare writes no file at all.
TEST_F(SceneArtObjects, ASceneThatDoesNotFitItsRecordsWritesNothing)
{
    const std::string longName(Hotspot::kTextSize, 'x');
    sample_data::SceneRow tooLargeObjects = Scene(5, 420.0f);
    sample_data::SceneRow tooLongTarget = Scene(2, 90.0f);
    sample_data::HotspotRow link;
    link.rect = {0.0f, 0.0f, 100.0f, 100.0f};
    link.first = longName.c_str();
    tooLongTarget.hotspots.push_back(link);
    sample_data::SceneRow tooLongObjectName = Scene(2, 90.0f);
    tooLongObjectName.objects[1].displayName = longName.c_str();
    for (const sample_data::SceneRow* scene :
         {&tooLargeObjects, &tooLongTarget, &tooLongObjectName}) {
        sample_data::SampleWriter out(dir.Path());
        EXPECT_FALSE(sample_data::WriteScene(out, "Garden", *scene));
        EXPECT_TRUE(out.Written().empty());
    }
}
