/*
 * Builds place scenes from scene files written for each test, loads them through the level manager
 * and checks what the scene then holds: slots, layers, level code, sounds, and what leaving and
 * unloading undo. A test adds its files first and calls Load after, since Load writes the chapter
 * list from what was added and returns the first scene, by then the current level. Presses and
 * frames go straight to the scene, while changes of level go through the manager. The last test
 * goes round the manager and builds its scene by hand.
 */
#include "scenes/place/level_place.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "game/profile.h"
#include "scenes/hud/game_hud.h"
#include "scenes/inventory/inventory.h"
#include "scenes/manager/level_manager.h"
#include "tests/scenes/place/place_scene_fixture.h"

namespace {

using place_test::PlaceFile;

class LevelPlaceTest : public place_test::PlaceSceneFixture {};

TEST_F(LevelPlaceTest, TheFirstTwelveObjectsGetASlotEachAtRestInTheBar)
{
    LevelPlace& scene = LoadScene("Shelf", 14);
    EXPECT_EQ(scene.GetObjectCount(), 14);
    ASSERT_EQ(scene.GetSlotCount(), 12);
    Layer* slots = SceneLayer(scene, LevelPlace::kSlotLayer);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(LiveSprites(slots), 12);
    for (int32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const ItemSlot* slot = scene.GetSlot(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->index, i);
        EXPECT_EQ(slot->home, scene.GetObject(i));
        const LevelObject& icon = slot->icon;
        EXPECT_FLOAT_EQ(icon.x, 50.0f + 75.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(icon.y, 10.0f);
        EXPECT_FLOAT_EQ(icon.width, 75.0f);
        EXPECT_FLOAT_EQ(icon.height, 75.0f);
        // The icon keeps its object's cut and rotation; the object keeps its place.
        EXPECT_FLOAT_EQ(icon.u0, slot->home->u0);
        EXPECT_FLOAT_EQ(icon.rotation, slot->home->rotation);
        // Putting the icon into the bar must not move the object it stands for: object 11 still
        // lies at 100 + 60 * 11 = 760 while its icon is at 50 + 75 * 11 = 875.
        EXPECT_FLOAT_EQ(slot->home->x, 100.0f + 60.0f * static_cast<float>(i));
        const level_manager_test::Rect r = SpriteRect(slots, icon.spriteId);
        EXPECT_FLOAT_EQ(r.x0, icon.x);
    }
    // Objects past the twelfth have no slot and are never drawn.
    EXPECT_EQ(scene.GetSlot(12), nullptr);
    EXPECT_EQ(LiveSprites(SceneLayer(scene, LevelPlace::kObjectLayer)), 0);
}

TEST_F(LevelPlaceTest, EachLayerLiesAtItsDepthInTheScenesGroup)
{
    SceneFile file = PlaceFile("Shelf", 2);
    CopyString(file.hidingPicture, "Hiding.png");
    CopyString(file.backAnimPicture, "Strip.png");
    Add(file);
    LevelPlace& scene = Load();
    struct Case {
        const char* layer;
        int32_t depth;
        int32_t sprites;
    };
    // The slot layer holds one sprite for each of the two objects. The object, picked, clue and
    // hint layers are there from the start with nothing on them, so a lookup succeeds before an
    // object is picked.
    for (const Case& c : std::vector<Case>{{LevelPlace::kBackgroundLayer, 100, 1},
                                           {LevelPlace::kBackAnimLayer, 101, 2},
                                           {LevelPlace::kObjectLayer, 200, 0},
                                           {LevelPlace::kHidingLayer, 300, 1},
                                           {LevelPlace::kSlotLayer, 600, 2},
                                           {LevelPlace::kPickedLayer, 1200, 0},
                                           {LevelPlace::kClueFontLayer, 1200, 0},
                                           {LevelPlace::kHintLayer, 2100, 0}}) {
        SCOPED_TRACE(c.layer);
        Layer* layer = SceneLayer(scene, c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDepth(), c.depth);
        EXPECT_EQ(LiveSprites(layer), c.sprites);
        EXPECT_TRUE(layer->IsVisible());
    }
    EXPECT_NE(game->GetRenderer()->FindFontLayer(scene.name, LevelPlace::kClueFontLayer),
              nullptr);
}

TEST_F(LevelPlaceTest, EnteringDisablesTheBarAndShowsTheHintLeavingUndoesBoth)
{
    Add(PlaceFile("Shelf", 2));
    AddView("Hall");
    LevelPlace& scene = Load();
    Inventory* bar = manager->GetInventory();
    GameHud* hud = manager->GetHud();
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_TRUE(hud->IsHintButtonShown());
    EXPECT_STREQ(game->GetCursorState(), "NORMAL");

    // What the player was doing is kept across a visit elsewhere; the pause menu is not.
    Press(scene, 60, 40);
    // The press at (60, 40) falls in slot 0, which spans x 50 to 125 and y 10 to 85, so its object
    // is in hand when the menu opens. The menu has to come second, because an open window holds
    // clicks back.
    scene.ShowPauseMenu();
    ASSERT_NE(scene.GetWindow(), 0);
    manager->GoToLevel("Hall", "", TransitionMode::Immediate);
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_FALSE(hud->IsHintButtonShown());
    for (const char* layer : {LevelPlace::kBackgroundLayer, LevelPlace::kObjectLayer,
                              LevelPlace::kSlotLayer, LevelPlace::kClueFontLayer}) {
        EXPECT_FALSE(SceneLayer(scene, layer)->IsVisible()) << layer;
    }
    manager->GoToLevel("Shelf", "", TransitionMode::Immediate);
    EXPECT_EQ(scene.GetHeldSlot(), scene.GetSlot(0));
    EXPECT_EQ(scene.GetWindow(), 0);
    EXPECT_FALSE(bar->IsEnabled());
}

// A place scene that ends its chapter is current when the levels go; the next chapter must
// not start with the bar put away.
TEST_F(LevelPlaceTest, TheCurrentSceneGivesTheBarBackWhenTheChapterGoes)
{
    Add(PlaceFile("Shelf", 2));
    AddView("Hall");
    Load();
    ASSERT_FALSE(manager->GetInventory()->IsEnabled());
    // Nothing leaves the scene first, so unloading itself has to enable the bar and hide the hint
    // button.
    manager->UnloadAllLevels();
    EXPECT_TRUE(manager->GetInventory()->IsEnabled());
    EXPECT_FALSE(manager->GetHud()->IsHintButtonShown());
}

TEST_F(LevelPlaceTest, TheLevelCodeMarksPlacedAndMissingSlotsAndGoesToTheProfileOnTeardown)
{
    LevelPlace& scene = LoadScene("Shelf", 5);
    char code[Level::kLevelCodeSize];
    // Filling the buffer with x shows up a character or terminator that GetLevelCode fails to
    // write, which a zeroed buffer would hide.
    std::memset(code, 'x', sizeof code);
    scene.GetLevelCode(code);
    // A 0 stands for an object still in the bar, a 1 for a slot that is placed or was never
    // filled: five objects give five zeros, then seven ones.
    EXPECT_STREQ(code, "000001111111");

    PlaceRight(scene, 0);
    PlaceRight(scene, 3);
    std::memset(code, 'x', sizeof code);
    scene.GetLevelCode(code);
    // Twelve characters and the terminator.
    EXPECT_STREQ(code, "100101111111");

    manager->UnloadAllLevels();
    char stored[LevelCode::kCodeSize] = {};
    Player()->GetLastLevelCode(stored);
    EXPECT_STREQ(stored, "100101111111");
    // Nothing ever reads it back: a scene built again starts with a full bar.
    LevelPlace& again = Load();
    EXPECT_EQ(again.GetPlacedCount(), 0);
    EXPECT_NE(again.GetSlot(0), nullptr);
}

TEST_F(LevelPlaceTest, LevelCodesOfBarsOfOtherSizes)
{
    struct Case {
        int objects;
        const char* code;
    };
    // The two ends of the range: with no objects every character is 1, and with fourteen every
    // character is 0, the thirteenth and fourteenth objects having no character of their own.
    for (const Case& c : std::vector<Case>{{0, "111111111111"}, {14, "000000000000"}}) {
        SCOPED_TRACE(c.objects);
        // Add appends to the chapter text, so without this the second round would list Shelf
        // twice.
        chapterText.clear();
        LevelPlace& scene = LoadScene("Shelf", c.objects);
        char code[Level::kLevelCodeSize] = {};
        scene.GetLevelCode(code);
        EXPECT_STREQ(code, c.code);
        manager->UnloadAllLevels();
    }
}

TEST_F(LevelPlaceTest, TheRainyScenePlaysRainFromItsConstructionUntilItGoes)
{
    Add(PlaceFile("Level03", 2));
    Add(PlaceFile("Shelf", 2));
    Load();
    const int32_t rain = Scene("Level03")->GetRainSound();
    EXPECT_GT(rain, 0);
    EXPECT_TRUE(Playing(rain));
    EXPECT_EQ(Scene("Shelf")->GetRainSound(), -1);
    // It plays whichever level is current.
    manager->GoToLevel("Shelf", "", TransitionMode::Immediate);
    EXPECT_TRUE(Playing(rain));
    manager->UnloadAllLevels();
    EXPECT_FALSE(Playing(rain));
}

TEST_F(LevelPlaceTest, TeardownRemovesTheScenesLayersAndItsWindow)
{
    SceneFile file = PlaceFile("Shelf", 3);
    CopyString(file.introText, "Put them back.");
    Add(file);
    LevelPlace& scene = Load();
    ASSERT_NE(scene.GetWindow(), 0);
    // The intro window holds every click back until it is closed.
    Press(scene, 140, 30);
    // The press at (140, 30) lies in slot 1, which begins at x 125, and would pick its object up
    // if no window were open.
    EXPECT_EQ(scene.GetHeldSlot(), nullptr);
    scene.CloseWindow();
    PlaceRight(scene, 1);
    scene.ShowPauseMenu();
    // The id is copied because the scene that holds it is gone after the unload; the canvas
    // outlives the scene and can still be asked.
    const int32_t window = scene.GetWindow();
    ASSERT_NE(window, 0);
    manager->UnloadAllLevels();
    Hud()->Update(1.0f);
    EXPECT_FALSE(Hud()->HasElement(window));
    for (const char* layer : {LevelPlace::kBackgroundLayer, LevelPlace::kObjectLayer,
                              LevelPlace::kSlotLayer, LevelPlace::kPickedLayer,
                              LevelPlace::kClueFontLayer, LevelPlace::kHintLayer}) {
        EXPECT_EQ(game->GetRenderer()->FindLayer("Shelf", layer), nullptr) << layer;
    }
}

// A file cut among its objects builds the objects it holds whole, told; one cut before them
// (its name and reward gone) builds nothing; an empty one builds an empty scene; the chapter
// goes on.
TEST_F(LevelPlaceTest, AFileCutShortOrMissingBuildsWhatItHolds)
{
    // Five objects are announced, but only two records stay whole, so the scene must come out with
    // two slots.
    std::vector<uint8_t> cut = EncodeSceneFile(PlaceFile("Cut", 5));
    // The header, the object count and two and a half records.
    cut.resize(SceneFile::kBackAnimOffsetWithExtra + SceneFile::kBackAnimBytes +
               LevelObject::kFileBytes * 5 / 2);
    Add("Cut", cut);
    // A count far beyond the records that follow it.
    std::vector<uint8_t> over = EncodeSceneFile(PlaceFile("Over", 2));
    // The count fills the four bytes just before the first record; raising its first byte from 2
    // to 50 announces far more objects than the two that follow.
    over[SceneFile::kBackAnimOffsetWithExtra + SceneFile::kBackAnimBytes - 4] = 50;
    Add("Over", over);
    Add("Stub", EncodeSceneFile(PlaceFile("Stub", 0)));
    std::vector<uint8_t> nameless = EncodeSceneFile(PlaceFile("Nameless", 0));
    nameless.resize(100);
    Add("Nameless", nameless);
    ::testing::internal::CaptureStderr();
    LevelPlace& scene = Load();
    const std::string told = ::testing::internal::GetCapturedStderr();
    for (const char* line :
         {"Velmora: ./data/levels/Lodge/Cut.lvl: ends before all it announces; the objects it "
          "holds are played\n",
          "Velmora: ./data/levels/Lodge/Over.lvl: ends before all it announces; the objects it "
          "holds are played\n",
          "Velmora: ./data/levels/Lodge/Nameless.lvl: ends before all it announces; it is left "
          "out\n"}) {
        EXPECT_NE(told.find(line), std::string::npos) << line;
    }
    EXPECT_STREQ(scene.name, "Cut");
    EXPECT_EQ(scene.GetSlotCount(), 2);
    // Placing the two objects that were read opens the end window, so the scene ends by what it
    // holds and not by the five announced.
    PlaceRight(scene, 0);
    PlaceRight(scene, 1);
    EXPECT_NE(scene.GetWindow(), 0);
    // Cut, Over and Stub are built in the order they were added; Nameless takes no place in the
    // list, which leaves Stub at index 2.
    ASSERT_EQ(manager->GetLevelCount(), 3);
    ASSERT_NE(Scene("Over"), nullptr);
    EXPECT_EQ(Scene("Over")->GetSlotCount(), 2);
    auto* stubScene = dynamic_cast<LevelPlace*>(manager->GetLevel(2));
    ASSERT_NE(stubScene, nullptr);
    EXPECT_EQ(stubScene->GetSlotCount(), 0);
    stubScene->Update(1.0f);
}

// Only the factory picks the class by the type word; built from a file of another type, the
// scene reads that type's layout and makes what it finds.
TEST_F(LevelPlaceTest, AFileOfAnotherTypeGivesTheObjectsItsLayoutHolds)
{
    SceneFile collect = PlaceFile("Found", 3);
    collect.type = static_cast<int32_t>(LevelType::Collect);
    // Written straight to disk, not through Add, since the scene is built by hand below and no
    // chapter has to list it.
    ASSERT_TRUE(
        tools::WriteAsset(data / "data/levels/Found.lvl", EncodeSceneFile(collect), false));
    LevelPlace scene(nullptr, "./data/levels/Found.lvl");
    EXPECT_STREQ(scene.name, "Found");
    EXPECT_EQ(scene.GetSlotCount(), 3);
    EXPECT_STREQ(scene.GetObject(2)->internalName, "Piece2");
    scene.Update(1.0f);
}

}  // namespace
