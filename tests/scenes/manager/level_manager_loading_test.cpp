#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/strings.h"
#include "scenes/scene_file.h"
#include "tests/scenes/level_manager_fixture.h"

namespace level_manager_test {
namespace {

using LevelManagerLoadingTest = LevelManagerFixture;

// Where the first hotspot of a view without objects begins: header, back animation and
// object count, the first-visit movie, the hotspot count.
constexpr size_t kViewHotspotsAt =
    SceneFile::kBackAnimOffset + SceneFile::kBackAnimBytes + SceneFile::kShortText + 4;

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// The lines about level files alone: the small tree's missing movies and sounds are told too,
// once, by whichever case comes first.
std::string LevelFileLines(const std::string& told)
{
    std::string kept;
    size_t start = 0;
    while (start < told.size()) {
        size_t end = told.find('\n', start);
        end = end == std::string::npos ? told.size() : end + 1;
        const std::string line = told.substr(start, end - start);
        if (line.rfind("Velmora: ./data/levels/", 0) == 0) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

SceneFile SceneWithRecords(int32_t type, const char* name)
{
    SceneFile scene;
    scene.type = type;
    CopyString(scene.levelName, name);
    CopyString(scene.rewardItem, "Lantern");
    scene.objects.resize(2);
    if (type == 3) {
        scene.targets.resize(2);
    }
    if (type == 4) {
        scene.objects.clear();
        scene.hotspots.resize(2);
        scene.placements.resize(1);
    }
    return scene;
}

// A scene file that ends before all it announces is told, naming it. Cut away its links, item
// spots, targets, keys, name or reward, it makes no level rather than a half scene where
// nothing answers; a hidden-object or place scene cut among its objects is played with the
// rest. A file that is there but cannot be read is told as such; a puzzle's is never read.
TEST_F(LevelManagerLoadingTest, ASceneFileCutShortIsToldAndMakesNoLevel)
{
    manager->GetSceneFactory().Register("LevelBoxAndKeys", fixtures::StandInView::Make);
    manager->GetSceneFactory().Register("Cryptogram", fixtures::StandInView::Make);
    const std::vector<uint8_t> view = EncodeSceneFile(SceneWithRecords(4, "C4L1V1"));
    const std::vector<uint8_t> match = EncodeSceneFile(SceneWithRecords(3, "C4L1V1"));
    const std::vector<uint8_t> collect = EncodeSceneFile(SceneWithRecords(1, "C4L1V1"));
    const std::vector<uint8_t> place = EncodeSceneFile(SceneWithRecords(2, "C4L1V1"));
    const std::vector<uint8_t> box =
        EncodeSceneFile(SceneWithRecords(0, "Box"), SceneFileLayout::BoxAndKeys);
    const std::string viewPath = "./data/levels/Cellar/C4L1V1.lvl";
    const std::string boxPath = "./data/levels/BoxesAndKeys01.lvl";
    const std::string cut = ": ends before all it announces; it is left out\n";
    const std::string played = ": ends before all it announces; the objects it holds are played\n";
    struct Case {
        const char* what;
        std::string path;
        std::vector<uint8_t> bytes;  // empty: a file too large to be read
        bool built;
        std::string told;
    };
    const Case cases[] = {
        {"a whole view", viewPath, view, true, ""},
        {"a view cut inside its first hotspot", viewPath,
         Cut(view, kViewHotspotsAt + Hotspot::kFileBytes / 2), false,
         "Velmora: " + viewPath + cut},
        {"a view cut inside its picture names", viewPath, Cut(view, 3000), false,
         "Velmora: " + viewPath + cut},
        {"a view cut at 100 bytes", viewPath, Cut(view, 100), false,
         "Velmora: " + viewPath + cut},
        // Its name is read before anything else, and must stop where the file does.
        {"a view cut inside its level name", viewPath, Cut(view, SceneFile::kLevelNameOffset + 3),
         false, "Velmora: " + viewPath + cut},
        {"a view without its last item spot", viewPath, Cut(view, view.size() - 1),
         false, "Velmora: " + viewPath + cut},
        {"a match scene without its last target", viewPath, Cut(match, match.size() - 1),
         false, "Velmora: " + viewPath + cut},
        {"a hidden-object scene cut in its objects", viewPath, Cut(collect, collect.size() - 1),
         true, "Velmora: " + viewPath + played},
        {"a hidden-object scene cut right after its object count", viewPath,
         Cut(collect, SceneFileObjectsOffset(1, SceneFileLayout::ByTypeWord)), true,
         "Velmora: " + viewPath + played},
        {"a hidden-object scene cut in its object count", viewPath,
         Cut(collect, SceneFileObjectsOffset(1, SceneFileLayout::ByTypeWord) - 1), false,
         "Velmora: " + viewPath + cut},
        {"a place scene cut in its objects", viewPath, Cut(place, place.size() - 1), true,
         "Velmora: " + viewPath + played},
        {"a place scene cut before its reward", viewPath, Cut(place, 100), false,
         "Velmora: " + viewPath + cut},
        {"a whole box game", boxPath, box, true, ""},
        {"a box game without its last key", boxPath, Cut(box, box.size() - 1),
         false, "Velmora: " + boxPath + cut},
        {"a file too large to be read", viewPath, {}, false,
         "Velmora: " + viewPath + ": cannot be read\n"},
        {"a whole file of no scene type", viewPath, fixtures::SceneFileOfType(7), false,
         "Velmora: " + viewPath + ": is not a scene file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = data / c.path.substr(2);
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(tools::WriteAsset(file, c.bytes, false));
        if (c.bytes.empty()) {
            std::filesystem::resize_file(file, platform::FileSystem::kMaxFileSize + 1);
        }
        // The puzzle first: the chapter opens whatever becomes of the file under test.
        WriteText("data/Chapters/Cellar.chp",
                  "Cellar DUMMY Cryptogram\n./data/levels/Cryptogram.lvl\n" + c.path + "\n");
        ::testing::internal::CaptureStderr();
        LoadAndRun("./data/Chapters/Cellar.chp");
        EXPECT_EQ(LevelFileLines(::testing::internal::GetCapturedStderr()), c.told);
        ASSERT_NE(Current(), nullptr);
        EXPECT_STREQ(Current()->name, "Cryptogram");
        EXPECT_EQ(manager->GetLevelCount(), c.built ? 2 : 1);
        // The stand-ins are named after their files.
        EXPECT_EQ(manager->FindLevel(file.stem().c_str()) != nullptr, c.built);
        manager->UnloadAllLevels();
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace level_manager_test
