/*
 * Builds match scenes from small in-memory scene files and checks what comes of them: layers and
 * depths, canvas and buttons, sounds, the scrolling strip, the clue texts and the stored flags. A
 * test usually fills a SceneFile, passes it to the fixture's Load and then reads the loaded level
 * through the fixture's scene pointer, so Load has to succeed first. Pictures are judged by the
 * sprites live on a named layer or by the order in which the renderer draws them. Two tests go
 * round Load, to build a level directly or to feed it shortened bytes.
 */
#include "scenes/match/level_match.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sound_manager.h"
#include "engine/ui/ui_window.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/scenes/match/level_match_fixture.h"

namespace {

using match_test::MatchScene;
using match_test::Object;
using match_test::Target;

class LevelMatchTest : public match_test::LevelMatchFixture {};

class LevelMatchSoftwareTest : public match_test::LevelMatchFixture {
protected:
    // GoogleTest runs the constructor before SetUp, so the flag already stands when the fixture is
    // set up.
    LevelMatchSoftwareTest() { software = true; }
};

TEST_F(LevelMatchTest, ConstructionMakesTheLayersAtTheirDepthsAndTheCanvasWithItsButtons)
{
    SceneFile file = MatchScene("Chapel", "Put things back.");
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = 1.0f;
    file.backAnimY = 40;
    file.objects = {Object("bell", "Bell", 100, 300)};
    file.targets = {Target("bell", 100, 20)};
    ASSERT_NE(Load(file), nullptr);

    const struct {
        const char* layer;
        int32_t depth;
    } layers[] = {
        {"LevelBackgroundLayer", 100}, {"LevelBackAnimLayer1", 101},
        {"LevelObjectRawLayer", 200},  {"LevelHidingLayer", 300},
        {"LevelObjectPlacedLayer", 600}, {"ObjectMatchAnimationLayer", 1000},
        {"LevelObjectPickedLayer", 1200}, {"ClueFontLayer", 1200},
        {"WrongClickAnimationLayer", 1300}, {"HintLayer", 2050},
        {"WelldoneAnimationLayer1", 2500}, {"WelldoneAnimationLayer2", 2500},
    };
    // The depths are also the drawing order: a higher one is drawn later and so lies in front. A
    // placed object (600) thus covers those still lying about (200), and a picked one (1200)
    // covers both.
    for (const auto& expected : layers) {
        SCOPED_TRACE(expected.layer);
        Layer* layer = SceneLayer(expected.layer);
        // The layer is dereferenced next, so a missing one has to stop the test here instead of
        // crashing it.
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDepth(), expected.depth);
    }
    // Only the maid's room has a curtain, a help page and a cat.
    for (const char* absent : {"MinhaRoomCurtainLayer", "FirstTimeHelpLayer", "LevelAnimation1",
                               "LevelAnimation2", "LevelAnimation3"}) {
        EXPECT_EQ(SceneLayer(absent), nullptr) << absent;
    }
    // The whole pictures are 800 x 600.
    for (const char* full : {"LevelBackgroundLayer", "LevelHidingLayer"}) {
        Layer* layer = SceneLayer(full);
        // The count is asserted first because the rectangle is read through slot 0, which needs a
        // sprite in it.
        ASSERT_EQ(LiveSprites(layer), 1) << full;
        const level_manager_test::Rect r = SpriteRect(layer, layer->GetSlot(0)->id);
        EXPECT_EQ(r.x1, 800.0f) << full;
        EXPECT_EQ(r.y1, 600.0f) << full;
    }
    // Objects lie on the raw layer from the start; targets show nothing until matched.
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectRawLayer")), 1);
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectPlacedLayer")), 0);

    // The canvas at 2000 lies over the play layers, which end at 1300, and under the hint's
    // picture at 2050 and the praise at 2500. The hint's picture can therefore show on top of the
    // window it belongs to.
    UICanvas* canvas = scene->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_STREQ(canvas->GetGroup(), "Chapel");
    ASSERT_NE(game->GetRenderer()->FindLayer("Chapel", "CanvasLayer_LevelPlaceCanvas"), nullptr);
    EXPECT_EQ(game->GetRenderer()->FindLayer("Chapel", "CanvasLayer_LevelPlaceCanvas")->GetDepth(),
              2000);
    const std::vector<std::string> buttons = ButtonLabels();
    // The two labels are read by index, so the length is checked first. The intro's Close button
    // was added after them, which is why it is looked for at the back of the list further down.
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], "MENU");
    EXPECT_EQ(buttons[1], "HINT");
    auto* menu = dynamic_cast<UIButton*>(canvas->FindElement(scene->GetMenuButton()));
    auto* hint = dynamic_cast<UIButton*>(canvas->FindElement(scene->GetHintButton()));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(hint, nullptr);
    const level_manager_test::Rect m = SpriteRect(canvas->GetSpriteLayer(), menu->GetSpriteId());
    const level_manager_test::Rect h = SpriteRect(canvas->GetSpriteLayer(), hint->GetSpriteId());
    EXPECT_EQ(m.x0, 10.0f);
    EXPECT_EQ(m.y0, 10.0f);
    EXPECT_EQ(h.x0, 718.0f);
    EXPECT_EQ(h.y0, 515.0f);
    EXPECT_EQ(h.x1 - h.x0, 75.0f);

    // The intro opened at construction: window, Close and the text.
    EXPECT_TRUE(scene->IsDialogOpen());
    EXPECT_NE(scene->GetDialog().window, 0);
    EXPECT_EQ(buttons.back(), "Close");
    EXPECT_NE(scene->GetDialog().text, 0);

    // Sounds: three wrong-click copies, three successes and the pick; no music here.
    EXPECT_GT(scene->GetPickSound(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(scene->GetSuccessSounds().GetSoundId(i), 0);
        EXPECT_GT(scene->GetWrongSounds().GetSoundId(i), 0);
    }
    // Different ids show that the copies are separate sounds and not one id given out three times.
    EXPECT_NE(scene->GetWrongSounds().GetSoundId(0), scene->GetWrongSounds().GetSoundId(1));
    EXPECT_EQ(scene->GetMusicSound(), -1);
    EXPECT_TRUE(scene->GetStrip().IsOn());
}

// The cabin's strip is seen through its background; every other strip is drawn over it.
TEST_F(LevelMatchTest, TheCabinsStripIsDrawnBehindItsBackgroundAndOtherStripsInFront)
{
    struct Case {
        const char* scene;
        int32_t depth;
        bool behind;
    };
    // The background lies at depth 100. The strip at 101 comes just in front of it, and at 1 it
    // comes behind.
    for (const Case& c : {Case{"Chapel", 101, false}, Case{"Level12", 1, true}}) {
        SCOPED_TRACE(c.scene);
        SceneFile file = MatchScene(c.scene);
        CopyString(file.backAnimPicture, "Strip.png");
        file.backAnimSpeed = 1.0f;
        file.backAnimY = 40;
        file.objects = {Object("music", "Record", 300, 300)};
        file.targets = {Target("music", 150, 150)};
        ASSERT_NE(Load(file), nullptr);
        scene->Update(1.0f);
        // A layer's key is the scene's name, an underscore and the layer's name, so the two scenes
        // of this loop have different keys.
        const std::string strip = std::string(c.scene) + "_LevelBackAnimLayer1";
        const std::string background = std::string(c.scene) + "_LevelBackgroundLayer";
        const std::vector<DrawnSprite> drawn = DrawnSprites(game->GetRenderer());
        int stripCount = 0;
        // Both positions start at the list's size, meaning not found. The ASSERT_LT checks after
        // the loop then catch a strip or a background that was not drawn at all, before the two
        // are compared.
        size_t firstStrip = drawn.size();
        size_t backgroundAt = drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].layer == strip) {
                EXPECT_EQ(drawn[i].depth, c.depth);
                EXPECT_FLOAT_EQ(drawn[i].y0, 40.0f);
                EXPECT_FLOAT_EQ(drawn[i].Height(), 300.0f);
                // The strip is drawn as two sprites, and the earlier one decides whether it comes
                // before the background.
                firstStrip = std::min(firstStrip, i);
                ++stripCount;
            } else if (drawn[i].layer == background) {
                backgroundAt = i;
            }
        }
        EXPECT_EQ(stripCount, 2) << "two halves of 800 x 300";
        ASSERT_LT(backgroundAt, drawn.size());
        ASSERT_LT(firstStrip, drawn.size());
        // The list is in drawing order, so a lower index means drawn earlier, which is behind.
        EXPECT_EQ(firstStrip < backgroundAt, c.behind);
    }
}

TEST_F(LevelMatchSoftwareTest, TheStripScrollsAlsoWithTheSoftwareRenderer)
{
    // Without this check the test could pass on the hardware renderer and say nothing about the
    // software one.
    ASSERT_FALSE(game->GetRenderer()->IsHardware());
    SceneFile file = MatchScene("Chapel");
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = 2.0f;
    file.objects = {Object("bell", "Bell", 100, 300)};
    ASSERT_NE(Load(file), nullptr);
    // Loading may already have moved the strip, so the step is measured from the present offset:
    // speed 2 times a factor of 1 gives 2.
    const float before = scene->GetStrip().GetOffset();
    scene->Update(1.0f);
    EXPECT_FLOAT_EQ(scene->GetStrip().GetOffset(), before + 2.0f);
}

TEST_F(LevelMatchTest, TheCluesNameEachDisplayNameOnceAtItsLastObjectWithItsCount)
{
    SceneFile file = MatchScene("Chapel");
    // The last objects of each display name stand at index 1 (Bell), 5 (Marble), 6 (Coin) and 7
    // (Cup), and that order gives slots 0 to 3. Slot 3 wraps to the first column of the second
    // row, at 70,525. The grouping goes by display name, since m1, m2 and m3 are different object
    // names.
    file.objects = {Object("m1", "Marble", 0, 0),   Object("bell", "Bell", 0, 0),
                    Object("m2", "Marble", 0, 0),   Object("c1", "Coin", 0, 0),
                    Object("c2", "Coin", 0, 0),     Object("m3", "Marble", 0, 0),
                    Object("c3", "Coin", 0, 0),     Object("cup", "Cup", 0, 0)};
    ASSERT_NE(Load(file), nullptr);
    // Three columns 205 apart from x 70, rows 15 apart from y 510; a name the word table
    // lacks keeps its singular.
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"70,510 Bell", "275,510 Three Marbles ",
                                                     "480,510 Three Coin ", "70,525 Cup"}));
    const std::vector<LevelObject>& objects = scene->GetObjects();
    // The first and the last marble share one text, so whichever of them is matched first leads to
    // the same clue.
    EXPECT_EQ(objects[0].clueTextId, objects[5].clueTextId);
    EXPECT_EQ(objects[0].clueSlot, 1);
    EXPECT_EQ(objects[6].clueSlot, 2);
}

TEST_F(LevelMatchTest, AMatchedGroupCountsDownInItsSlotAndASingleClueGoes)
{
    SceneFile file = MatchScene("Chapel");
    file.objects = {Object("bell", "Bell", 0, 0), Object("m", "Marble", 0, 0),
                    Object("m", "Marble", 0, 0), Object("m", "Marble", 0, 0)};
    ASSERT_NE(Load(file), nullptr);
    // Marble keeps its slot at x 275 through the whole countdown. A name that began as a group
    // still carries its count word at one, while Bell, single from the start, stands bare.
    const std::vector<std::vector<std::string>> steps = {
        {"70,510 Bell", "275,510 Two Marbles "},
        {"70,510 Bell", "275,510 One Marble "},
        {"70,510 Bell"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // The clue is rewritten while the object is still active, and its flag is cleared
        // afterwards. With i = 0, object 1 goes and two marbles are left.
        scene->UpdateClue(1 + i);
        // The scene clears the flag right after the clue is rewritten.
        const_cast<LevelObject&>(scene->GetObjects()[1 + i]).active = 0;
        EXPECT_EQ(ClueTexts(), steps[i]);
    }
    // Bell's flag is still set here, so it is the call itself that takes the single clue away.
    scene->UpdateClue(0);
    EXPECT_TRUE(ClueTexts().empty());
}

TEST_F(LevelMatchTest, ObjectsAfterTheTwelfthKeepTheirStoredFlag)
{
    SceneFile file = MatchScene("Chapel");
    for (int i = 0; i < 14; ++i) {
        file.objects.push_back(Object("o", ("Thing" + std::to_string(i)).c_str(), 0, 0));
        file.targets.push_back(Target("o", 0, 0));
    }
    // Indices 12 and 13 are the thirteenth and fourteenth records. Objects and targets get their
    // flag at different ones, so a mix-up of the two lists would show in the strings below.
    file.objects[12].active = 1;
    file.targets[13].active = 1;
    ASSERT_NE(Load(file), nullptr);
    std::string objects;
    std::string targets;
    for (size_t i = 0; i < 14; ++i) {
        objects += scene->GetObjects()[i].active ? '1' : '0';
        targets += scene->GetTargets()[i].active ? '1' : '0';
    }
    EXPECT_EQ(objects, "11111111111110");
    EXPECT_EQ(targets, "11111111111101");
    // Every object read has a sprite, shown or not; the clues list only the active ones.
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectRawLayer")), 14);
    // Thirteen objects are active and their display names all differ, so there is one clue for
    // each.
    EXPECT_EQ(ClueTexts().size(), 13u);
}

TEST_F(LevelMatchTest, AFileThatCannotBeReadLeavesOnlyTheConstructionsOwnLayers)
{
    // The factory builds nothing of a file it cannot read the type of; build one directly.
    LevelMatch direct("Church", "./data/levels/Church/Gone.lvl");
    // The reader is called by hand to see its result, -1 for a file it cannot open.
    EXPECT_EQ(direct.ReadSceneFile("Church", "./data/levels/Church/Gone.lvl"), -1);
    EXPECT_TRUE(direct.GetObjects().empty());
    EXPECT_FALSE(direct.IsDialogOpen());
    EXPECT_NE(game->GetRenderer()->FindLayer("", "WrongClickAnimationLayer"), nullptr);
    EXPECT_EQ(game->GetRenderer()->FindLayer("", "LevelBackgroundLayer"), nullptr);
    // No object, so no end: the scene stays until it is left.
    direct.Update(1.0f);
    EXPECT_FALSE(direct.completed);
}

// A chapter leaves such a file out (its objects could never be placed); made by itself, the
// scene still reads what is there.
TEST_F(LevelMatchTest, ACutShortOrOverCountedFileGivesTheRecordsThatAreThere)
{
    SceneFile file = MatchScene("Chapel", "Intro");
    file.objects = {Object("a", "A", 0, 0), Object("b", "B", 0, 0), Object("c", "C", 0, 0)};
    file.targets = {Target("a", 0, 0), Target("b", 0, 0)};
    // The steps of loading are taken by hand in this test, because the bytes have to be cut after
    // they are encoded.
    std::vector<uint8_t> bytes = EncodeSceneFile(file);
    // The last target and half of the one before are missing.
    bytes.resize(bytes.size() - LevelObject::kFileBytes - LevelObject::kFileBytes / 2);
    manager->UnloadAllLevels();
    WriteScenePictures("Chapel");
    const std::string path = std::string("./data/levels/") + kChapter + "/Chapel.lvl";
    // substr(2) takes off the leading "./" so that the rest can be joined to the data directory.
    ASSERT_TRUE(tools::WriteAsset(data / path.substr(2), bytes, false));
    scene = dynamic_cast<LevelMatch*>(manager->CreateLevel(kChapter, path.c_str()));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetObjects().size(), 3u);
    EXPECT_TRUE(scene->GetTargets().empty());
    EXPECT_STREQ(scene->GetIntroText(), "Intro");
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectRawLayer")), 3);
}

TEST_F(LevelMatchTest, LeavingTheChapterTakesEveryLayerAndSoundOfTheScene)
{
    SceneFile file = MatchScene("Chapel", "Intro", "Outro");
    CopyString(file.backAnimPicture, "Strip.png");
    file.objects = {Object("bell", "Bell", 100, 300)};
    file.targets = {Target("bell", 100, 20)};
    ASSERT_NE(Load(file), nullptr);
    // With the hint open, as when the key ends the scene.
    scene->CloseIntro();
    scene->ShowHint();
    ASSERT_EQ(LiveSprites(SceneLayer("HintLayer")), 1);
    // The ids are copied now, because the scene cannot be asked for them after the unload.
    std::vector<int32_t> sounds = {scene->GetPickSound()};
    for (int i = 0; i < 3; ++i) {
        sounds.push_back(scene->GetSuccessSounds().GetSoundId(i));
        sounds.push_back(scene->GetWrongSounds().GetSoundId(i));
    }
    manager->UnloadAllLevels();
    // The pointer is cleared so that nothing reads the unloaded scene through it.
    scene = nullptr;
    for (int32_t i = 0; i < game->GetRenderer()->GetLayerCount(); ++i) {
        const std::string key = game->GetRenderer()->GetLayerAt(i)->GetKey();
        // rfind with position 0 tries the prefix at the start of the key alone. It returns 0 when
        // the key begins with it and npos otherwise.
        EXPECT_NE(key.rfind("Chapel_", 0), 0u) << key;
    }
    for (int32_t sound : sounds) {
        // An id above zero was a real sound, so the 0 from StopSound means that the sound is gone
        // and not that it never existed.
        EXPECT_GT(sound, 0);
        EXPECT_EQ(game->GetSoundManager()->StopSound(sound), 0) << sound;
    }
}

}  // namespace
