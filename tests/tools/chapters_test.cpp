#include "tools/sample_data/chapters.h"

#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "scenes/level_type.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_paths.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"
#include "tools/sample_data/scene_art.h"
#include "tools/sample_data/story_rows.h"

namespace {

class SampleChapters : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_data::SampleWriter out(dir.Path());
        const bool built = sample_data::BuildChapters(out);
        // The views' captions fill the font caches; drop them as the whole builder does.
        cairo_debug_reset_static_data();
        FcFini();
        ASSERT_TRUE(built);
        savedBaseDir = platform::Get().files->GetBaseDir();
        platform::Get().files->SetBaseDir(dir.Path());
    }

    void TearDown() override { platform::Get().files->SetBaseDir(savedBaseDir); }

    fixtures::TempDir dir;
    std::string savedBaseDir;
};

// A box game's file holds the six boxes, read in its own layout, and its background lies in
// the box games' picture folder at the size of their scenes.
void ExpectBoxGame(const std::string& path, std::set<std::string>* levels)
{
    SceneFile scene;
    ASSERT_TRUE(ReadSceneFile(path, SceneFileLayout::BoxAndKeys, &scene));
    levels->insert(scene.levelName);
    std::set<std::string> boxes;
    for (const LevelObject& box : scene.objects) {
        boxes.insert(box.internalName);
    }
    EXPECT_EQ(boxes, (std::set<std::string>{"Amen", "Gold", "King", "Mage", "Salt", "Seal"}));
    const std::string picture =
        ScenePicturePath(BoxAndKeysPictureFolder(scene.levelName), scene.backgroundPicture);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadAssetFile(platform::Get().files->Resolve(picture).c_str(), &bytes))
        << picture;
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image));
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
}

}  // namespace

// Each chapter file names itself, and every scene it lists is a scene of that chapter whose
// background exists at its scene type's size, or a fixed game listed at its class's fixed path;
// the views' links and entrances lead to scenes or fixed games of the chapter (a link also to
// its end), and something ends it: a link, a box game, a match scene, a place scene other than
// the teddy puzzle, a letter grid or scepter, or the hidden-object scene that is its first level.
TEST_F(SampleChapters, EveryChapterOfTheStoryReadsAsTheGameReadsIt)
{
    // Only the Garden plays an intro movie on "Start Game", a movie of its own (the movies
    // group writes it), not the game's own intro again; the others name none.
    struct Story {
        const char* name;
        const char* introMovie;
    };
    const Story story[] = {
        {"Garden", "GardenIntro.avi"}, {"LodgeUpper", "DUMMY"}, {"LodgeGround", "DUMMY"},
        {"Church", "DUMMY"},           {"Cellar", "DUMMY"},     {"Huts", "DUMMY"},
        {"ControlRoom", "DUMMY"},      {"AnnaTeddys", "DUMMY"},
    };
    ASSERT_EQ(std::size(story), sample_data::kSampleChapters.size());
    for (const auto& [name, introMovie] : story) {
        SCOPED_TRACE(name);
        ChapterFile chapter;
        ASSERT_TRUE(ReadChapterFile(ChapterFilePath(name), &chapter));
        EXPECT_STREQ(chapter.chapterName, name);
        EXPECT_STREQ(chapter.introMovie, introMovie);
        ASSERT_FALSE(chapter.paths.empty());

        std::set<std::string> views;
        std::vector<std::string> fixedClasses;
        for (const sample_data::StoryChapter& row : sample_data::kSampleChapters) {
            for (const sample_data::SceneRow& scene : row.scenes) {
                if (std::string(row.name) == name && sample_data::RowIsSelfDrawnGame(scene)) {
                    views.insert(scene.name);
                    fixedClasses.push_back(sample_data::RowFixedClass(scene));
                }
            }
        }
        std::vector<SceneFile> scenes;
        std::vector<std::string> listedClasses;
        bool endsChapter = false;
        for (const std::string& path : chapter.paths) {
            SCOPED_TRACE(path);
            const char* fixed = SceneFactory::FixedPathClass(path);
            if (fixed && std::string(fixed) == "LevelBoxAndKeys") {
                // A box game ends its chapter once a box is opened.
                ExpectBoxGame(path, &views);
                endsChapter = true;
                continue;
            }
            if (fixed) {
                listedClasses.push_back(fixed);
                continue;
            }
            const int type = SceneFactory::ReadTypeWord(path);
            EXPECT_NE(SceneFactory::TypeClass(type), nullptr) << type;
            SceneFile scene;
            ASSERT_TRUE(ReadSceneFile(path, SceneFileLayout::ByTypeWord, &scene));
            views.insert(scene.levelName);
            scenes.push_back(scene);
            // A place scene ends its chapter, except the teddy puzzle, which leads on.
            endsChapter = endsChapter || (type == 2 && std::string(scene.levelName) != "Puzzle");
            endsChapter = endsChapter || (scene.levelName == std::string(chapter.firstLevel) &&
                                          type == static_cast<int>(LevelType::Collect));

            const std::string picture = ScenePicturePath(
                ScenePictureFolder(chapter.chapterName, scene.levelName), scene.backgroundPicture);
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(ReadAssetFile(platform::Get().files->Resolve(picture).c_str(), &bytes))
                << picture;
            platform::Image image;
            ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image));
            const sample_data::ArtSize size =
                sample_data::SceneArtSize(static_cast<LevelType>(type));
            EXPECT_EQ(image.width, size.width);
            EXPECT_EQ(image.height, size.height);
        }
        EXPECT_EQ(listedClasses, fixedClasses);
        EXPECT_EQ(views.count(chapter.firstLevel), 1u);
        // The letter grid and the scepter end their chapter themselves once solved or skipped.
        for (const std::string& fixed : fixedClasses) {
            endsChapter = endsChapter || fixed == "Cryptogram" || fixed == "BlockSlider";
        }
        for (const SceneFile& scene : scenes) {
            // A match scene ends its chapter once it is done.
            endsChapter = endsChapter || scene.type == static_cast<int32_t>(LevelType::Match);
            for (const Hotspot& hotspot : scene.hotspots) {
                const std::string target = hotspot.firstText;
                if (hotspot.kind == static_cast<int32_t>(HotspotKind::Link)) {
                    endsChapter = endsChapter || target == "ChapterEnd";
                    EXPECT_TRUE(target == "ChapterEnd" || views.count(target) == 1) << target;
                } else if (hotspot.kind == static_cast<int32_t>(HotspotKind::SceneEntrance)) {
                    EXPECT_EQ(views.count(target), 1u) << target;
                }
            }
        }
        EXPECT_TRUE(endsChapter);
    }
}

// The game reads a chapter file's first hundred paths only: a longer chapter is refused whole,
// and one at the capacity is written.
TEST(SampleChapterFile, AChapterPastItsFilesCapacityIsRefused)
{
    for (const size_t count : {ChapterFile::kMaxPaths, ChapterFile::kMaxPaths + 1}) {
        SCOPED_TRACE(count);
        sample_data::StoryChapter chapter{"Garden", "", {}};
        chapter.scenes.assign(count, sample_data::FixedGame("Phone_Puzzle", "the telephone"));
        fixtures::TempDir dir;
        sample_data::SampleWriter out(dir.Path());
        ::testing::internal::CaptureStderr();
        const bool written = sample_data::WriteChapter(out, chapter);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const bool fits = count <= ChapterFile::kMaxPaths;
        EXPECT_EQ(written, fits);
        EXPECT_EQ(out.Written().empty(), !fits);
        EXPECT_EQ(said, fits ? "" : "velmora_sample_data: Garden: 101 scenes, but a chapter file "
                                    "holds 100\n");
    }
}
