// The hidden-object scene as the chapter builds it: its play order, its layers, its clue list
// and its level code, stored into the profile and applied again when the chapter reloads.
#include "scenes/chapter_layers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/collect/level_collect.h"
#include "engine/ui/ui_canvas.h"
#include "tests/scenes/collect/collect_scene_fixture.h"

namespace {

using collect_test::CollectSceneFixture;

class LevelCollectTest : public CollectSceneFixture {
protected:
    // The chapter again, as a resumed game loads it: the profile's codes are kept.
    void Reload()
    {
        manager->UnloadAllLevels();
        ASSERT_TRUE(manager->LoadChapter("./data/Chapters/Garden.chp"));
        for (int i = 0; i < 400 && (manager->IsLoading() || manager->IsIntroPlaying()); ++i) {
            manager->Update(1.0f);
        }
    }

    std::vector<std::string> DisplayNames(LevelCollect* scene)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < scene->GetObjectCount(); ++i) {
            names.push_back(scene->GetObject(i)->displayName);
        }
        return names;
    }
};

std::vector<std::string> Letters(size_t n)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < n; ++i) {
        names.push_back(std::string(1, static_cast<char>('A' + i)));
    }
    return names;
}

TEST_F(LevelCollectTest, PairsOfRecordsChangePlacesOnlyWhenBothExist)
{
    struct Case {
        size_t count;
        const char* order;
    };
    const Case cases[] = {
        {4, "ABCD"},
        {5, "EBCDA"},
        {6, "EBFDAC"},
        {9, "EBFIACGHD"},
        {10, "EBFIACJHDG"},
        {13, "EBFIACJHDGKLM"},
    };
    AddEntranceView("C1L1V1", {"Shed"});
    Add(CollectScene("Shed", Letters(13)));
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string name = "Shed" + std::to_string(c.count);
        const std::string rel = "data/levels/Garden/" + name + ".lvl";
        SceneFile file = CollectScene(name.c_str(), Letters(c.count));
        ASSERT_TRUE(tools::WriteAsset(data / rel, EncodeSceneFile(file), false));
        LevelCollect scene("Garden", ("./" + rel).c_str());
        std::string order;
        for (const std::string& letter : DisplayNames(&scene)) {
            order += letter;
        }
        EXPECT_EQ(order, c.order);
        // Each object's sprite stands at its own rectangle on the objects layer.
        Layer* objects = game->GetRenderer()->FindLayer(name.c_str(), kObjectLayerName);
        ASSERT_NE(objects, nullptr);
        for (int32_t i = 0; i < scene.GetObjectCount(); ++i) {
            const LevelObject* object = scene.GetObject(i);
            const auto r = SpriteRect(objects, object->spriteId);
            EXPECT_FLOAT_EQ(r.x0, object->x);
            EXPECT_FLOAT_EQ(r.y1, object->y + object->height);
        }
    }
}

TEST_F(LevelCollectTest, LayersLieAtTheirDepthsAndShowOnlyWhileTheSceneIsCurrent)
{
    AddEntranceView("C1L1V1", {"Shed"});
    Add(CollectScene("Shed", Letters(3)));
    Load();
    Renderer* renderer = game->GetRenderer();
    struct Case {
        const char* layer;
        int32_t depth;
    };
    const Case cases[] = {{LevelCollect::kBackgroundLayer, 100}, {kObjectLayerName, 200},
                          {LevelCollect::kHidingLayer, 300},     {kObjectLayerUpperName, 600},
                          {LevelCollect::kClueFontLayer, 1200},  {kHintLayerName, 2200}};
    for (const Case& c : cases) {
        Layer* layer = renderer->FindLayer("Shed", c.layer);
        ASSERT_NE(layer, nullptr) << c.layer;
        EXPECT_EQ(layer->GetDepth(), c.depth) << c.layer;
        EXPECT_FALSE(layer->IsVisible()) << c.layer;
    }
    LevelCollect* scene = Enter("Shed", "C1L1V1");
    for (const Case& c : cases) {
        EXPECT_TRUE(renderer->FindLayer("Shed", c.layer)->IsVisible()) << c.layer;
    }
    const auto back = SpriteRect(renderer->FindLayer("Shed", LevelCollect::kBackgroundLayer),
                                 scene->GetBackgroundSprite());
    EXPECT_FLOAT_EQ(back.x1, 1024.0f);
    EXPECT_FLOAT_EQ(back.y1, 768.0f);
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kHolUiLayer)), 1);
    EXPECT_FALSE(manager->GetInventory()->IsEnabled());
    EXPECT_TRUE(manager->GetHud()->IsHintButtonShown());

    manager->GoToLevel("C1L1V1", "", TransitionMode::Immediate);
    for (const Case& c : cases) {
        EXPECT_FALSE(renderer->FindLayer("Shed", c.layer)->IsVisible()) << c.layer;
    }
    EXPECT_EQ(LiveSprites(ManagerLayer(ChapterLayers::kHolUiLayer)), 0);
    EXPECT_TRUE(manager->GetInventory()->IsEnabled());
    EXPECT_FALSE(manager->GetHud()->IsHintButtonShown());
}

// Single clues fill four columns of rows 18 pixels apart; a clue stands for every active
// object of its name and belongs to the last of them.
TEST_F(LevelCollectTest, CluesTakeTheirSlotsInPlayOrder)
{
    AddEntranceView("C1L1V1", {"Shed"});
    // In play order: Cup, Key, Pen, Map, Hat, Box, Hat, Jar.
    Add(CollectScene("Shed", {"Hat", "Key", "Box", "Map", "Cup", "Pen", "Hat", "Jar"}));
    Load();
    LevelCollect* scene = Collect("Shed");
    ASSERT_NE(scene, nullptr);
    struct Case {
        int32_t object;
        const char* text;
        float x;
        float y;
    };
    const Case cases[] = {{0, "Cup", 200, 680}, {1, "Key", 365, 680}, {2, "Pen", 530, 680},
                          {3, "Map", 695, 680}, {5, "Box", 200, 698}, {6, "Two Hat ", 365, 698},
                          {4, "Two Hat ", 365, 698}, {7, "Jar", 530, 698}};
    for (const Case& c : cases) {
        const FontText* clue = ClueOf(scene, c.object);
        ASSERT_NE(clue, nullptr) << c.object;
        EXPECT_STREQ(clue->text, c.text);
        EXPECT_FLOAT_EQ(clue->x, c.x) << c.text;
        EXPECT_FLOAT_EQ(clue->y, c.y) << c.text;
    }
    EXPECT_EQ(Clues("Shed")->GetTextCount(), 7);
}

// The counted clue of a "remaining" scene stands centred at y 700.
TEST_F(LevelCollectTest, RemainingScenesCentreTheirCountedClues)
{
    for (const char* name : {"Level01", "Level05", "Newspaper", "ForgedPicture", "Symbols02"}) {
        EXPECT_TRUE(LevelCollect::IsRemainingScene(name)) << name;
    }
    for (const char* name : {"Level02", "level05", "Level05 ", "Shed", ""}) {
        EXPECT_FALSE(LevelCollect::IsRemainingScene(name)) << name;
    }
    AddEntranceView("C1L1V1", {"Level05"});
    Add(CollectScene("Level05", {"Key", "Crayon", "Crayon", "Crayon"}));
    Load();
    LevelCollect* scene = Collect("Level05");
    const FontText* clue = ClueOf(scene, 3);
    ASSERT_NE(clue, nullptr);
    EXPECT_STREQ(clue->text, "Three Crayons remaining");
    EXPECT_FLOAT_EQ(clue->y, 700.0f);
    EXPECT_FLOAT_EQ(clue->x,
                    (730.0f - static_cast<float>(Clues("Level05")->GetTextWidth(clue->text))) /
                        2.0f);
    EXPECT_STREQ(ClueOf(scene, 0)->text, "Key");
}

// Five objects A to E play as E, B, C, D, A; finding E and C gives the code with '1' at 0 and
// 2 and in the seven places the scene lacks. It reaches the profile with the chapter's codes,
// and the chapter loaded again leaves those two out and shows no intro.
TEST_F(LevelCollectTest, TheFiveObjectCodeIsStoredAndAppliedOnReload)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", Letters(5));
    CopyString(file.introText, "Tidy the shed.");
    Add(file);
    Load();
    LevelCollect* scene = Collect("Shed");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->GetWindow().window, 0);
    EXPECT_EQ(Code(scene), "000001111111");
    Enter("Shed", "C1L1V1");
    ASSERT_TRUE(Canvas()->HasElement(scene->GetWindow().button));
    scene->CloseIntroWindow();
    Find(scene, 0);
    Find(scene, 2);
    EXPECT_STREQ(scene->GetObject(0)->displayName, "E");
    EXPECT_STREQ(scene->GetObject(2)->displayName, "C");
    EXPECT_EQ(Code(scene), "101001111111");

    manager->StoreLevelCodes();
    char stored[LevelCode::kCodeSize] = {};
    Player()->GetLevelCode("Shed", stored);
    EXPECT_STREQ(stored, "101001111111");

    Reload();
    scene = Collect("Shed");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Code(scene), "101001111111");
    EXPECT_EQ(scene->GetWindow().window, 0);
    EXPECT_FALSE(scene->IsWindowOpen());
    EXPECT_EQ(LiveSprites(game->GetRenderer()->FindLayer("Shed", kObjectLayerName)), 3);
    EXPECT_EQ(scene->GetAnimationCount(), 0);
    EXPECT_EQ(ClueOf(scene, 0), nullptr);
    EXPECT_STREQ(ClueOf(scene, 1)->text, "B");
}

// Only a code of exactly twelve characters changes the scene; one with progress also closes
// the intro, but a code whose every place the scene has is '0' is no progress: a small scene
// nobody touched keeps its intro when the game is resumed.
TEST_F(LevelCollectTest, OnlyTwelveCharacterCodesApplyAndOnlyProgressClosesTheIntro)
{
    struct Case {
        const char* code;
        const char* after;
        bool introStays;
    };
    const Case cases[] = {
        {"00000000000", "000001111111", true},     // eleven characters
        {"0000000000000", "000001111111", true},   // thirteen
        {"000000000000", "000001111111", true},
        {"000001111111", "000001111111", true},    // what an untouched five-object scene stores
        {"000000000001", "000001111111", true},    // progress only where the scene has nothing
        {"010000000000", "010001111111", false},
        {"111111111111", "111111111111", false},
    };
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", Letters(5));
    CopyString(file.introText, "Tidy the shed.");
    Add(file);
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LevelCollect scene("Garden", "./data/levels/Garden/Shed.lvl");
        ASSERT_NE(scene.GetWindow().window, 0);
        scene.ApplyLevelCode(c.code);
        EXPECT_EQ(Code(&scene), c.after);
        EXPECT_EQ(scene.GetWindow().window != 0, c.introStays);
        scene.ApplyLevelCode(nullptr);
        EXPECT_EQ(Code(&scene), c.after);
    }
}

// Fourteen objects: the first twelve take part whatever the file says, the thirteenth keeps
// its stored flag (off), the fourteenth (on) can be found, and the code covers twelve only.
TEST_F(LevelCollectTest, ObjectsAfterTheTwelfthKeepTheirStoredFlag)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", Letters(14));
    for (size_t i = 0; i < 12; ++i) {
        file.objects[i].active = 0;
    }
    file.objects[12].active = 0;
    Add(file);
    Load();
    LevelCollect* scene = Enter("Shed", "C1L1V1");
    ASSERT_EQ(scene->GetObjectCount(), 14);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_NE(scene->GetObject(i)->active, 0) << i;
    }
    EXPECT_EQ(scene->GetObject(12)->active, 0);
    EXPECT_EQ(ClueOf(scene, 12), nullptr);
    Find(scene, 13);
    EXPECT_EQ(scene->GetObject(13)->active, 0);
    EXPECT_EQ(Code(scene), "000000000000");
    for (int32_t i = 0; i < 12; ++i) {
        Find(scene, i);
    }
    EXPECT_EQ(Code(scene), "111111111111");
}

// Damaged files: the scene is built from the records that are whole, or with none; the
// chapter goes on either way.
TEST_F(LevelCollectTest, DamagedSceneFilesGiveWhatTheyHold)
{
    AddEntranceView("C1L1V1", {"Shed"});
    Add(CollectScene("Shed", Letters(3)));
    Load();
    const std::vector<uint8_t> whole = EncodeSceneFile(CollectScene("Cut", Letters(4)));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t objects;
        // Read in another layout the count is garbage: at most what the data could hold.
        bool exact = true;
    };
    std::vector<uint8_t> negative = whole;
    negative[3600] = negative[3601] = negative[3602] = negative[3603] = 0xFF;
    std::vector<uint8_t> beyond = whole;
    beyond[3600] = 40;
    std::vector<uint8_t> place = whole;
    place[4] = static_cast<uint8_t>(LevelType::Place);
    const Case cases[] = {
        {"cut in the third record", std::vector<uint8_t>(whole.begin(), whole.begin() + 3604 + 568 * 2 + 100), 2},
        {"cut in the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 1000), 0},
        {"a negative count", negative, 0},
        {"a count beyond its records", beyond, 4},
        {"another type's layout", place, 4, false},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tools::WriteAsset(data / "data/levels/Garden/Cut.lvl", c.bytes, false));
        LevelCollect scene("Garden", "./data/levels/Garden/Cut.lvl");
        if (c.exact) {
            EXPECT_EQ(scene.GetObjectCount(), c.objects);
        } else {
            EXPECT_LE(scene.GetObjectCount(), c.objects);
        }
        EXPECT_EQ(Code(&scene).size(), 12u);
        scene.Update(1.0f);
    }
}

// A few scenes are built with more by their names: the two rooms of Anna play a music box now
// and then, and one scene's strip scrolls behind its background.
TEST_F(LevelCollectTest, SomeScenesAreBuiltWithMoreByTheirNames)
{
    AddEntranceView("C1L1V1", {"Shed"});
    Add(CollectScene("Shed", Letters(1)));
    Load();
    struct Case {
        const char* name;
        int32_t animations;
        int32_t stripDepth;
    };
    const Case cases[] = {{"AnnaRoom1", 1, 101}, {"AnnaRoom2", 1, 101}, {"Symbols02", 0, 1},
                          {"Shed2", 0, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFile file = CollectScene(c.name, Letters(2));
        CopyString(file.backAnimPicture, "Strip.png");
        file.backAnimSpeed = 1.0f;
        WritePicture(std::string("data/gfx/Garden/") + c.name + "/Strip.png");
        const std::string rel = std::string("data/levels/Garden/") + c.name + ".lvl";
        ASSERT_TRUE(tools::WriteAsset(data / rel, EncodeSceneFile(file), false));
        LevelCollect scene("Garden", ("./" + rel).c_str());
        EXPECT_EQ(scene.GetAnimationCount(), c.animations);
        Layer* strip = game->GetRenderer()->FindLayer(c.name, ScrollingStrip::kLayerName);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetDepth(), c.stripDepth);
        // The music box loops: it stays however long the scene runs.
        for (int i = 0; i < 50; ++i) {
            scene.Update(100.0f);
        }
        EXPECT_EQ(scene.GetAnimationCount(), c.animations);
    }
}

}  // namespace
