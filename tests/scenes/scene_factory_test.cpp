/*
 * Checks how SceneFactory turns a path into a level. A fixed path names its class directly, while
 * another path is opened and the type word in its file picks the class. The fixture registers a
 * probe under each class name, so a test can read back which constructor ran, what it was given
 * and which calls the factory made on the result. Levels the factory accepts land in the fixture's
 * list, and TearDown deletes them from there.
 */
#include "scenes/scene_factory.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/strings.h"
#include "scenes/level.h"
#include "scenes/scene_file.h"
#include "tests/scenes/data_folder_fixture.h"

namespace {

// Stands in for any level class: remembers which class it was made as and what it was given.
class ProbeLevel : public Level {
public:
    // A null chapter is stored as a marker text, because building a std::string from a null
    // pointer is undefined. The path gets no such check, so it must not be null.
    ProbeLevel(const char* className, const char* chapter, const char* path)
        : className(className), chapter(chapter ? chapter : "(null)"), path(path)
    {
        SetName(className);
    }
    int Update(float /*dt*/) override { return 0; }
    // The overrides append to one log, so a test can compare the order of calls too:
    // "type5;leave;" means SetType(5), then OnLeave, and no OnEnter.
    void OnLeave() override { calls += "leave;"; }
    void OnEnter() override { calls += "enter;"; }
    void SetType(int levelType) override
    {
        calls += "type" + std::to_string(levelType) + ";";
        Level::SetType(levelType);
    }

    std::string className;
    std::string chapter;
    std::string path;
    std::string calls;
};

// The name is a template argument so that each instance is a plain function with no captured
// state. The argument must be an array with static storage, such as the constants below; a string
// literal is not allowed here.
template <const char* Name>
Level* MakeProbe(const char* chapter, const char* path)
{
    return new ProbeLevel(Name, chapter, path);
}

Level* MakeNothing(const char* /*chapter*/, const char* /*path*/) { return nullptr; }

class SceneFactoryTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        RegisterEveryProbe();
    }

    void TearDown() override
    {
        for (Level* level : levels) {
            delete level;
        }
        DataFolderFixture::TearDown();
    }

    void RegisterEveryProbe();

    void WriteScene(const std::string& path, int32_t type)
    {
        SceneFile scene;
        scene.type = type;
        CopyString(scene.levelName, "FromFile");
        WriteFile(path, EncodeSceneFile(scene));
    }

    ProbeLevel* Create(const char* chapter, const char* path)
    {
        // The cast is unchecked: it holds only while each registered constructor returns a
        // ProbeLevel or null.
        return static_cast<ProbeLevel*>(factory.CreateLevel(chapter, path, levels));
    }

    SceneFactory factory;
    std::vector<Level*> levels;
};

constexpr char kCollect[] = "LevelCollect";
constexpr char kPlace[] = "LevelPlace";
constexpr char kMatch[] = "LevelMatch";
constexpr char kAdventure[] = "LevelAdventure";
constexpr char kBoxAndKeys[] = "LevelBoxAndKeys";
constexpr char kLowerLoungeDoor[] = "LowerLoungeDoor";
constexpr char kCryptogram[] = "Cryptogram";
constexpr char kBlockSlider[] = "BlockSlider";
constexpr char kPhonePuzzle[] = "Phone_Puzzle";
constexpr char kRingPuzzle[] = "RingPuzzle";
constexpr char kAnnaBox[] = "AnnaBox";
constexpr char kKnobs[] = "Knobs";
constexpr char kFlashingLights[] = "FlashingLights";
constexpr char kChurchPuzzle[] = "ChurchPuzzle";
constexpr char kTelescope[] = "Telescope";
constexpr char kCaptainSafe[] = "CaptainSafe";

void SceneFactoryTest::RegisterEveryProbe()
{
    const std::pair<const char*, LevelConstructor> probes[] = {
        {kCollect, MakeProbe<kCollect>},
        {kPlace, MakeProbe<kPlace>},
        {kMatch, MakeProbe<kMatch>},
        {kAdventure, MakeProbe<kAdventure>},
        {kBoxAndKeys, MakeProbe<kBoxAndKeys>},
        {kLowerLoungeDoor, MakeProbe<kLowerLoungeDoor>},
        {kCryptogram, MakeProbe<kCryptogram>},
        {kBlockSlider, MakeProbe<kBlockSlider>},
        {kPhonePuzzle, MakeProbe<kPhonePuzzle>},
        {kRingPuzzle, MakeProbe<kRingPuzzle>},
        {kAnnaBox, MakeProbe<kAnnaBox>},
        {kKnobs, MakeProbe<kKnobs>},
        {kFlashingLights, MakeProbe<kFlashingLights>},
        {kChurchPuzzle, MakeProbe<kChurchPuzzle>},
        {kTelescope, MakeProbe<kTelescope>},
        {kCaptainSafe, MakeProbe<kCaptainSafe>},
    };
    for (const auto& [name, make] : probes) {
        // An ASSERT leaves only this function, but as it runs from SetUp, GoogleTest skips the
        // test body after such a failure.
        ASSERT_TRUE(factory.Register(name, make)) << name;
    }
}

}  // namespace

TEST_F(SceneFactoryTest, FixedPathsMakeTheirClassAsMiniGamesWithoutAFile)
{
    struct Case {
        const char* path;
        const char* className;
    };
    const Case cases[] = {
        {"./data/levels/BoxesAndKeys01.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys02.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys03.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys04.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys05.lvl", "LevelBoxAndKeys"},
        {"./data/levels/BoxesAndKeys06.lvl", "LevelBoxAndKeys"},
        {"./data/levels/LodgeGround/LowerLoungeDoor.lvl", "LowerLoungeDoor"},
        {"./data/levels/Cryptogram.lvl", "Cryptogram"},
        {"./data/levels/Scepter.lvl", "BlockSlider"},
        {"./data/levels/Garden/Phone_Puzzle.lvl", "Phone_Puzzle"},
        {"./data/levels/LodgeUpper/RingPuzzle.lvl", "RingPuzzle"},
        {"./data/levels/LodgeUpper/AnnaBox.lvl", "AnnaBox"},
        {"./data/levels/Cellar/Knobs.lvl", "Knobs"},
        {"./data/levels/Cellar/FlashingLights.lvl", "FlashingLights"},
        {"./data/levels/Church/ChurchPuzzle.lvl", "ChurchPuzzle"},
        {"./data/levels/ControlRoom/Telescope.lvl", "Telescope"},
        {"./data/levels/ControlRoom/CaptainSafe.lvl", "CaptainSafe"},
    };
    // Ties the table to the factory's own: a fixed path added there without a row here fails at
    // once.
    ASSERT_EQ(std::size(cases), SceneFactory::kFixedPaths.size());
    // A fixed path wins even over a scene file stored under it.
    WriteScene("./data/levels/Cryptogram.lvl", 1);
    // Only Cryptogram.lvl has a file here, and its type 1 would give LevelCollect if it were read;
    // the other rows succeed with none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProbeLevel* level = Create("Garden", c.path);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->className, c.className);
        EXPECT_EQ(level->type, LevelType::MiniGame);
        EXPECT_EQ(level->path, c.path);
        EXPECT_EQ(level->chapter, "Garden");
        // The factory sets the type first and then calls OnLeave; the mini-game type is 5. OnEnter
        // is not called at creation.
        EXPECT_EQ(level->calls, "type5;leave;");
        EXPECT_EQ(levels.back(), level);
    }
    EXPECT_EQ(levels.size(), std::size(cases));
}

TEST_F(SceneFactoryTest, OtherPathsAreReadForTheirTypeWord)
{
    struct Case {
        int32_t type;
        const char* className;
    };
    // Types 1 to 4 each have a class. Type 5 is refused from a file although the fixed paths give
    // their levels that type, and 0, 6 and -1 cover values outside the range.
    const Case cases[] = {
        {1, "LevelCollect"},
        {2, "LevelPlace"},
        {3, "LevelMatch"},
        {4, "LevelAdventure"},
        {0, nullptr},
        {5, nullptr},
        {6, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string path = "./data/levels/Garden/T" + std::to_string(c.type) + ".lvl";
        WriteScene(path, c.type);
        const size_t before = levels.size();
        ProbeLevel* level = Create(nullptr, path.c_str());
        if (!c.className) {
            EXPECT_EQ(level, nullptr);
            EXPECT_EQ(levels.size(), before);
            continue;
        }
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->className, c.className);
        EXPECT_EQ(static_cast<int>(level->type), c.type);
        EXPECT_EQ(level->chapter, "(null)");
        EXPECT_EQ(level->calls, "type" + std::to_string(c.type) + ";leave;");
    }
}

TEST_F(SceneFactoryTest, ADifferentlySpelledFixedPathIsReadAsASceneFile)
{
    // The variants differ in one letter's case, in the slashes, in the missing "./" and in a
    // trailing space: fixed paths are compared exactly, with no clean-up.
    const char* variants[] = {"./data/levels/cryptogram.lvl", ".\\data\\levels\\Cryptogram.lvl",
                              "data/levels/Cryptogram.lvl", "./data/levels/Cryptogram.lvl "};
    for (const char* path : variants) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SceneFactory::FixedPathClass(path), nullptr);
        // No file behind it: no level.
        EXPECT_EQ(Create("Garden", path), nullptr);
    }
    // Written only after the loop, since the first variant names this same file and had to find
    // none. Type 4 then decides the class instead of Cryptogram.
    WriteScene("./data/levels/cryptogram.lvl", 4);
    ProbeLevel* level = Create("Garden", "./data/levels/cryptogram.lvl");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->className, "LevelAdventure");
    EXPECT_EQ(level->type, LevelType::Adventure);
}

TEST_F(SceneFactoryTest, TheTypeWordNeedsBothWords)
{
    // The type is the second little-endian word, bytes 4 to 7, so a file needs 8 bytes to have
    // one. Even 7 bytes, with the 1 already in place, read as 0, which makes no level.
    const std::vector<uint8_t> files[] = {
        {},
        {4, 0, 0},
        // The first word alone would say 4.
        {4, 0, 0, 0},
        {4, 0, 0, 0, 1, 0, 0},
    };
    for (const std::vector<uint8_t>& bytes : files) {
        SCOPED_TRACE(bytes.size());
        WriteFile("./data/levels/Short.lvl", bytes);
        EXPECT_EQ(SceneFactory::ReadTypeWord("./data/levels/Short.lvl"), 0);
        EXPECT_EQ(Create(nullptr, "./data/levels/Short.lvl"), nullptr);
    }
    // The first word, filled with nines, has no say; a missing file gives 0 just like a short one.
    WriteFile("./data/levels/Short.lvl", {9, 9, 9, 9, 1, 0, 0, 0});
    EXPECT_EQ(SceneFactory::ReadTypeWord("./data/levels/Short.lvl"), 1);
    EXPECT_EQ(SceneFactory::ReadTypeWord("./data/levels/Missing.lvl"), 0);
}

TEST_F(SceneFactoryTest, UnregisteredClassesMakeNoLevel)
{
    SceneFactory empty;
    WriteScene("./data/levels/Garden/C1L1V1.lvl", 4);
    EXPECT_EQ(empty.CreateLevel("Garden", "./data/levels/Garden/C1L1V1.lvl", levels), nullptr);
    EXPECT_EQ(empty.CreateLevel("Garden", "./data/levels/Scepter.lvl", levels), nullptr);
    EXPECT_TRUE(levels.empty());

    // A constructor that gives up, and names that are no level class.
    EXPECT_TRUE(factory.Register("BlockSlider", MakeNothing));
    // Registering a name again replaces its constructor: SetUp's probe for BlockSlider is gone,
    // and a null result is not put in the list.
    EXPECT_EQ(Create("Garden", "./data/levels/Scepter.lvl"), nullptr);
    EXPECT_TRUE(levels.empty());
    EXPECT_FALSE(factory.Register("Blockslider", MakeProbe<kBlockSlider>));
    EXPECT_FALSE(factory.Register("", MakeProbe<kBlockSlider>));
    EXPECT_EQ(factory.Find("Level"), nullptr);
    // A known name with a null constructor is accepted, and creating that class then gives no
    // level.
    EXPECT_TRUE(factory.Register("BlockSlider", nullptr));
    EXPECT_EQ(Create("Garden", "./data/levels/Scepter.lvl"), nullptr);
    EXPECT_EQ(Create("Garden", nullptr), nullptr);
}

TEST_F(SceneFactoryTest, TheListTakesAHundredLevels)
{
    // The same path may be used repeatedly; each call appends another level. Once kMaxLevels are
    // held, the next call returns null and leaves the list at that size.
    for (size_t i = 0; i < SceneFactory::kMaxLevels; ++i) {
        ASSERT_NE(Create("Garden", "./data/levels/Cryptogram.lvl"), nullptr) << i;
    }
    EXPECT_EQ(Create("Garden", "./data/levels/Cryptogram.lvl"), nullptr);
    EXPECT_EQ(levels.size(), SceneFactory::kMaxLevels);
}
