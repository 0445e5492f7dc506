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
#include "scenes/chapter_file.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_paths.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data/sample_groups.h"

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

}  // namespace

// Each chapter file names itself, and every view it lists is an adventure view of that chapter
// whose background exists and whose links and entrances lead to views or fixed games of the
// chapter (a link also to its end); a fixed game is listed at its class's fixed path.
TEST_F(SampleChapters, EveryChapterOfTheStoryReadsAsTheGameReadsIt)
{
    const char* story[] = {"Garden", "LodgeUpper", "LodgeGround", "Church",
                           "Cellar", "Huts",       "ControlRoom", "AnnaTeddys"};
    ASSERT_EQ(std::size(story), sample_data::kSampleChapters.size());
    for (const char* name : story) {
        SCOPED_TRACE(name);
        ChapterFile chapter;
        ASSERT_TRUE(ReadChapterFile(ChapterFilePath(name), &chapter));
        EXPECT_STREQ(chapter.chapterName, name);
        // The movies group writes the sample intro.
        const std::string movie = chapter.introMovie;
        EXPECT_TRUE(movie == ChapterFile::kNoIntroMovie || movie == "Intro.avi") << movie;
        ASSERT_FALSE(chapter.paths.empty());

        std::set<std::string> views;
        std::vector<std::string> fixedClasses;
        for (const sample_data::StoryChapter& row : sample_data::kSampleChapters) {
            for (const sample_data::SceneRow& scene : row.scenes) {
                if (std::string(row.name) == name && scene.fixedClass[0] != '\0') {
                    views.insert(scene.name);
                    fixedClasses.push_back(scene.fixedClass);
                }
            }
        }
        std::vector<SceneFile> scenes;
        std::vector<std::string> listedClasses;
        for (const std::string& path : chapter.paths) {
            SCOPED_TRACE(path);
            if (const char* fixed = SceneFactory::FixedPathClass(path)) {
                listedClasses.push_back(fixed);
                continue;
            }
            EXPECT_EQ(SceneFactory::ReadTypeWord(path), 4);
            SceneFile scene;
            ASSERT_TRUE(ReadSceneFile(path, SceneFileLayout::ByTypeWord, &scene));
            views.insert(scene.levelName);
            scenes.push_back(scene);

            const std::string picture = ScenePicturePath(
                ScenePictureFolder(chapter.chapterName, scene.levelName), scene.backgroundPicture);
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(ReadAssetFile(platform::Get().files->Resolve(picture).c_str(), &bytes))
                << picture;
            platform::Image image;
            ASSERT_TRUE(platform::DecodeImage(bytes.data(), bytes.size(), &image));
            EXPECT_EQ(image.width, 1024);
            EXPECT_EQ(image.height, 768);
        }
        EXPECT_EQ(listedClasses, fixedClasses);
        EXPECT_EQ(views.count(chapter.firstLevel), 1u);
        bool endsChapter = false;
        for (const SceneFile& scene : scenes) {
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
