#include "scenes/box/level_box_and_keys.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "game/profile.h"
#include "scenes/flying_object.h"
#include "tests/scenes/box/box_and_keys_fixture.h"

using box_test::BoxAndKeysFixture;
using box_test::BoxRecord;
using box_test::BoxX;
using box_test::kBoxY;
using box_test::SpriteRect;

TEST(LevelBoxAndKeysNames, BoxesAreFoundByTheirExactNames)
{
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c : {Case{"Amen", 0}, Case{"Gold", 1}, Case{"King", 2}, Case{"Mage", 3},
                          Case{"Salt", 4}, Case{"Seal", 5}, Case{"gold", -1}, Case{"GOLD", -1},
                          Case{"Golden", -1}, Case{"Gol", -1}, Case{"", -1}}) {
        EXPECT_EQ(LevelBoxAndKeys::GetBoxIndex(c.name), c.index) << c.name;
    }
    EXPECT_EQ(LevelBoxAndKeys::GetBoxIndex(nullptr), -1);
}

// The scene shows the boxes still closed for the player, in file order; records that name no
// box are skipped.
TEST_F(BoxAndKeysFixture, OnlyTheBoxesStillClosedForThePlayerAreShown)
{
    struct Case {
        std::array<uint8_t, 6> flags;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1}, {"Amen", "Gold", "King", "Mage", "Salt", "Seal"}},
        {{1, 0, 1, 1, 1, 1}, {"Amen", "King", "Mage", "Salt", "Seal"}},
        {{0, 0, 0, 0, 0, 1}, {"Seal"}},
        {{0, 0, 0, 0, 0, 0}, {}},
    };
    SceneFile file = SixBoxes();
    file.objects.insert(file.objects.begin() + 2, BoxRecord("Lamp", 2));
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 6; ++i) {
            profile()->SetLockBoxFlag(c.flags[i], i);
        }
        LevelBoxAndKeys& boxes = Make(file);
        std::vector<std::string> shown;
        for (int32_t i = 0; i < boxes.GetBoxCount(); ++i) {
            shown.emplace_back(boxes.GetBox(i)->internalName);
            EXPECT_EQ(boxes.GetBox(i)->active, 1);
            EXPECT_EQ(AlphaOf(SceneLayer(LevelBoxAndKeys::kObjectLayer), boxes.GetBox(i)->spriteId),
                      255);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(LiveSprites(SceneLayer(LevelBoxAndKeys::kObjectLayer)),
                  static_cast<int32_t>(c.shown.size()));
    }
}

// Only the first twelve boxes taken are set to play; later ones keep the flag of their record.
TEST_F(BoxAndKeysFixture, BoxesAfterTheTwelfthKeepTheirStoredFlag)
{
    SceneFile file = SixBoxes();
    file.objects.clear();
    for (int i = 0; i < 14; ++i) {
        file.objects.push_back(BoxRecord(i % 2 == 0 ? "Gold" : "Lamp", i, 0));
    }
    for (int i = 0; i < 14; ++i) {
        file.objects.push_back(BoxRecord("Seal", i, i == 13 ? 1 : 0));
    }
    LevelBoxAndKeys& boxes = Make(file);
    ASSERT_EQ(boxes.GetBoxCount(), 21);
    for (int32_t i = 0; i < boxes.GetBoxCount(); ++i) {
        EXPECT_EQ(boxes.GetBox(i)->active, i < 12 || i == 20 ? 1 : 0) << i;
    }
}

class BoxAndKeysWithoutPlayer : public BoxAndKeysFixture {
protected:
    BoxAndKeysWithoutPlayer() { withPlayer = false; }
};

TEST_F(BoxAndKeysWithoutPlayer, NoBoxIsShownAndTheSceneCanStillBeLeft)
{
    ASSERT_EQ(profile(), nullptr);
    LevelBoxAndKeys& boxes = MakeReady();
    EXPECT_EQ(boxes.GetBoxCount(), 0);
    boxes.ShowPauseMenu();
    EXPECT_GT(boxes.GetDialog().secondButton, 0);
}

// A file cut short, or announcing more boxes than it holds, gives the boxes it does hold,
// whatever type word it carries.
TEST_F(BoxAndKeysFixture, ADamagedFileGivesTheBoxesItHolds)
{
    SceneFile file = SixBoxes();
    file.type = 4;
    std::vector<uint8_t> bytes = EncodeSceneFile(file, SceneFileLayout::BoxAndKeys);
    const size_t records = SceneFile::kHeaderBytes + SceneFile::kBackAnimBytes;
    struct Case {
        size_t size;
        int32_t boxes;
    };
    for (const Case& c : {Case{bytes.size(), 6}, Case{records + 2 * LevelObject::kFileBytes + 100, 2},
                          Case{records, 0}, Case{SceneFile::kIntroTextOffset + 10, 0}}) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(tools::WriteAsset(
            data / (kPath + 2), std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.size), false));
        scene = std::make_unique<LevelBoxAndKeys>(kPath);
        EXPECT_EQ(scene->GetBoxCount(), c.boxes);
        EXPECT_STREQ(scene->name, "Boxes");
        Tick(5);
    }
}

// Every layer at its depth in the level's own group, the canvas with its two buttons, the
// intro window and the music from the start.
TEST_F(BoxAndKeysFixture, TheSceneShowsItselfWithItsIntroFromConstruction)
{
    LevelBoxAndKeys& boxes = Make(SixBoxes());
    EXPECT_STREQ(boxes.name, "Boxes");
    struct Case {
        const char* layer;
        int32_t depth;
    };
    for (const Case& c : {Case{"LevelBackgroundLayer", 100}, Case{"LevelObjectLayer", 200},
                          Case{"LevelHidingLayer", 300}, Case{"LevelObjectLayerUpper", 600},
                          Case{"BoxesAndKeysClosedBoxLayer", 1300},
                          Case{"BoxesAndKeysImagesLayer", 1310}, Case{"KeysStraightLayer", 1320},
                          Case{"KeysInsertedLayer", 1330}, Case{"KeysPickedLayer", 1340},
                          Case{"BoxesAndKeysOpenedBoxLayer", 1350},
                          Case{"ObjectFoundAnimationLayer", 1900},
                          Case{"WrongClickAnimationLayer", 1900}, Case{"HintLayer", 2200},
                          Case{"WelldoneAnimationLayer1", 2500},
                          Case{"WelldoneAnimationLayer2", 2500}}) {
        Layer* layer = SceneLayer(c.layer);
        ASSERT_NE(layer, nullptr) << c.layer;
        EXPECT_EQ(layer->GetDepth(), c.depth) << c.layer;
    }
    EXPECT_EQ(SceneLayer("LevelAnimation1"), nullptr);
    const SpriteRect back = RectOf(SceneLayer("LevelBackgroundLayer"), boxes.GetBackgroundSprite());
    EXPECT_FLOAT_EQ(back.x1, 800.0f);
    EXPECT_FLOAT_EQ(back.y1, 600.0f);
    EXPECT_NE(renderer->FindLayer("Boxes", "CanvasLayer_LevelCollectCanvas"), nullptr);
    EXPECT_GT(boxes.GetMenuButton(), 0);
    EXPECT_GT(boxes.GetHintButton(), 0);
    EXPECT_TRUE(boxes.GetDialog().IsOpen());
    EXPECT_TRUE(boxes.IsDialogShown());
    EXPECT_TRUE(sounds()->IsPlaying(boxes.GetMusicSound()));

    // The content scene adds its water drop and butterfly; they loop.
    LevelBoxAndKeys& content = Make(SixBoxes("Level01"));
    EXPECT_EQ(content.GetAnimationCount(), 2);
    EXPECT_EQ(SceneLayer("LevelAnimation1")->GetDepth(), 900);
    EXPECT_EQ(SceneLayer("LevelAnimation2")->GetDepth(), 900);
    Tick(400);
    EXPECT_EQ(content.GetAnimationCount(), 2);
}

// A scene whose file is missing keeps its canvas and can still be left through its pause menu.
TEST_F(BoxAndKeysFixture, AMissingFileGivesAnEmptySceneThatCanBeLeft)
{
    scene = std::make_unique<LevelBoxAndKeys>("./data/levels/BoxesAndKeys06.lvl");
    EXPECT_EQ(scene->GetBoxCount(), 0);
    EXPECT_FALSE(scene->GetDialog().IsOpen());
    scene->ShowPauseMenu();
    EXPECT_TRUE(scene->GetDialog().IsOpen());
    EXPECT_GT(scene->GetDialog().secondButton, 0);
    Press(100, 150);
    EXPECT_EQ(scene->GetAnimationCount(), 0);
}

// A click inside a box on its picture sends it flying; a click on a transparent texel inside
// its rectangle, or on its edge, is a miss.
TEST_F(BoxAndKeysFixture, OnlyTheOpaqueInsideOfABoxPicksIt)
{
    struct Case {
        int dx;
        int dy;
        bool picks;
    };
    const int x = static_cast<int>(BoxX(1));
    const int y = static_cast<int>(kBoxY);
    for (const Case& c : {Case{10, 10, true}, Case{99, 74, true}, Case{box_test::kHoleX0 + 2,
                                                                        box_test::kHoleY0 + 2,
                                                                        false},
                          Case{0, 10, false}, Case{10, 0, false}, Case{100, 10, false},
                          Case{10, 75, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        LevelBoxAndKeys& boxes = MakeReady();
        Press(x + c.dx, y + c.dy);
        EXPECT_EQ(boxes.IsBoxFlying(), c.picks);
        EXPECT_EQ(boxes.GetFlyingCount(), c.picks ? 1 : 0);
        EXPECT_EQ(AlphaOf(SceneLayer(LevelBoxAndKeys::kObjectLayer), boxes.GetBox(1)->spriteId),
                  c.picks ? 0 : 255);
        EXPECT_EQ(boxes.GetAnimationCount(), 1);
        EXPECT_EQ(LiveSprites(SceneLayer(c.picks ? "ObjectFoundAnimationLayer"
                                                 : "WrongClickAnimationLayer")),
                  1);
    }
}

// The chosen box's copy grows toward the middle for 60 ticks and fades for about 30: then the
// close-up opens on that box's picture with the twelve keys and "Select Another Box".
TEST_F(BoxAndKeysFixture, TheChosenBoxFliesIntoItsCloseUp)
{
    LevelBoxAndKeys& boxes = MakeReady();
    const int ticks = OpenCloseUp(2);
    EXPECT_GE(ticks, 88);
    EXPECT_LE(ticks, 93);
    EXPECT_FALSE(boxes.IsBoxFlying());
    EXPECT_EQ(boxes.GetFlyingCount(), 0);
    EXPECT_EQ(LiveSprites(SceneLayer("LevelObjectLayerUpper")), 0);
    EXPECT_STREQ(boxes.GetCurrentBox(), "King");
    EXPECT_STREQ(boxes.GetKeyholeLetters(), "KING");
    EXPECT_EQ(boxes.GetKeyCount(), 12);
    EXPECT_GT(boxes.GetSelectButton(), 0);
    EXPECT_EQ(LiveSprites(SceneLayer("BoxesAndKeysClosedBoxLayer")), 1);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysStraightLayer")), 12);
    Layer* images = SceneLayer("BoxesAndKeysImagesLayer");
    ASSERT_EQ(LiveSprites(images), 1);
    const SpriteVertex* v = images->GetSpriteVertices(images->GetSlot(0)->id);
    EXPECT_FLOAT_EQ(v[0].x - 0.5f, 270.0f);
    EXPECT_FLOAT_EQ(v[0].y - 0.5f, -75.0f);
    EXPECT_FLOAT_EQ(v[4].x - 0.5f, 520.0f);
    EXPECT_FLOAT_EQ(v[4].y - 0.5f, 225.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[4].u, 0.3125f);
    EXPECT_FLOAT_EQ(v[4].v, 1.0f);
}

// The fourth right key opens the box: the close-up goes, the opened box fades in over 100
// ticks, and at 300 the box's flag is cleared and the end window opens; its Close completes
// the scene. With no outro text the scene completes at that moment without a window.
TEST_F(BoxAndKeysFixture, TheFourthRightKeyOpensTheBoxAndEndsTheScene)
{
    for (bool outro : {true, false}) {
        SCOPED_TRACE(outro);
        for (uint32_t i = 0; i < 6; ++i) {
            profile()->SetLockBoxFlag(1, i);
        }
        SceneFile file = SixBoxes();
        if (!outro) {
            file.outroText[0] = '\0';
        }
        LevelBoxAndKeys& boxes = MakeReady(file);
        ASSERT_GT(OpenCloseUp(1), 0);
        InsertAll("GOLD");
        EXPECT_TRUE(boxes.IsBoxOpened());
        EXPECT_FALSE(boxes.IsBoxOpen());
        EXPECT_EQ(boxes.GetKeyCount(), 0);
        EXPECT_EQ(LiveSprites(SceneLayer("KeysInsertedLayer")), 0);
        EXPECT_EQ(LiveSprites(SceneLayer("BoxesAndKeysClosedBoxLayer")), 0);
        Layer* opened = SceneLayer("BoxesAndKeysOpenedBoxLayer");
        EXPECT_EQ(AlphaOf(opened, boxes.GetOpenedSprite()), 0);
        Tick(50);
        EXPECT_NEAR(AlphaOf(opened, boxes.GetOpenedSprite()), 128, 2);
        Tick(250);
        EXPECT_EQ(AlphaOf(opened, boxes.GetOpenedSprite()), 255);
        EXPECT_EQ(profile()->GetLockBoxFlags()[1], 1);
        EXPECT_FALSE(boxes.completed);
        Tick(2);
        EXPECT_EQ(profile()->GetLockBoxFlags()[1], 0);
        EXPECT_EQ(profile()->GetLockBoxFlags()[0], 1);
        EXPECT_EQ(boxes.completed, !outro);
        EXPECT_EQ(boxes.GetDialog().IsOpen(), outro);
        if (!outro) {
            continue;
        }
        EXPECT_TRUE(sounds()->IsPlaying(boxes.GetWelldoneSound()));
        EXPECT_EQ(LiveSprites(SceneLayer("WelldoneAnimationLayer1")), 1);
        // Presses, the pause menu and the hint do nothing any more.
        boxes.CloseEndWindow();
        EXPECT_TRUE(boxes.completed);
        EXPECT_EQ(boxes.GetWelldoneSound(), 0);
        EXPECT_STREQ(boxes.GetOutroText(), "");
        Tick(1);
        EXPECT_FALSE(boxes.GetDialog().IsOpen());
        boxes.ShowPauseMenu();
        boxes.ShowHint();
        EXPECT_FALSE(boxes.GetDialog().IsOpen());
        const int32_t animations = boxes.GetAnimationCount();
        Press(static_cast<int>(BoxX(0)) + 10, static_cast<int>(kBoxY) + 10);
        EXPECT_EQ(boxes.GetAnimationCount(), animations);
    }
    // A scene built later offers the other boxes only.
    EXPECT_EQ(Make(SixBoxes()).GetBoxCount(), 5);
}

// Without the opened-box picture the fourth key only clears the close-up: the box is not
// opened and can be chosen again.
TEST_F(BoxAndKeysFixture, WithoutTheOpenedPictureTheBoxStaysClosed)
{
    std::filesystem::remove(data / "data/gfx/Special/BoxesAndKeysOpenedBox.png");
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(5), 0);
    InsertAll("SEAL");
    EXPECT_FALSE(boxes.IsBoxOpened());
    EXPECT_FALSE(boxes.IsBoxOpen());
    Tick(400);
    EXPECT_EQ(profile()->GetLockBoxFlags()[5], 1);
    EXPECT_FALSE(boxes.completed);
    EXPECT_GT(OpenCloseUp(5), 0);
}

// Every click appends a one-shot animation; once the list is full, finished ones make room.
TEST_F(BoxAndKeysFixture, ClickAnimationsMakeRoomOnceFinished)
{
    LevelBoxAndKeys& boxes = MakeReady();
    Point(700, 500);
    for (size_t i = 0; i < LevelBoxAndKeys::kMaxAnimations + 5; ++i) {
        boxes.OnLeftButton(game()->GetMouse(), 1);
    }
    EXPECT_EQ(static_cast<size_t>(boxes.GetAnimationCount()), LevelBoxAndKeys::kMaxAnimations);
    Tick(100);
    boxes.OnLeftButton(game()->GetMouse(), 1);
    EXPECT_EQ(boxes.GetAnimationCount(), 1);
}

// The scene takes every layer of its group with it; only the canvas had layers of its own.
TEST_F(BoxAndKeysFixture, DestructionLeavesNoLayerOfTheScene)
{
    MakeReady(SixBoxes("Level01"));
    ASSERT_GT(OpenCloseUp(0), 0);
    Drag('A', 384, 333);
    scene.reset();
    for (int32_t i = 0; i < renderer->GetLayerCount(); ++i) {
        EXPECT_EQ(std::string(renderer->GetLayerAt(i)->GetKey()).rfind("Level01_", 0),
                  std::string::npos)
            << renderer->GetLayerAt(i)->GetKey();
    }
}

class BoxAndKeysSoftware : public BoxAndKeysFixture {
protected:
    BoxAndKeysSoftware() { software = true; }
};

// With the software renderer there is no music and no content animation, and of the keys only
// the held one's picture follows its size and place.
TEST_F(BoxAndKeysSoftware, OnlyTheHeldKeyIsRedrawn)
{
    LevelBoxAndKeys& boxes = MakeReady(SixBoxes("Level01"));
    EXPECT_EQ(boxes.GetMusicSound(), -1);
    EXPECT_EQ(boxes.GetAnimationCount(), 0);
    EXPECT_EQ(SceneLayer("LevelAnimation1"), nullptr);
    ASSERT_GT(OpenCloseUp(0), 0);
    Point(40 + 50 * 3 + 75, 480);
    boxes.OnMouseMove(game()->GetMouse(), 0, 0);
    Tick(10);
    const LevelBoxAndKeys::KeySprite& hovered = boxes.GetKey(3)->sprite;
    EXPECT_FLOAT_EQ(hovered.w, 130.0f);
    EXPECT_FLOAT_EQ(RectOf(SceneLayer("KeysStraightLayer"), hovered.sprite).x0, 190.0f);
    Press(40 + 50 * 5 + 75, 480);
    Point(500, 300);
    Tick(1);
    const LevelBoxAndKeys::KeySprite& held = boxes.GetKey(5)->sprite;
    const SpriteRect drawn = RectOf(SceneLayer("KeysPickedLayer"), held.sprite);
    EXPECT_FLOAT_EQ(held.w, 255.0f);
    EXPECT_FLOAT_EQ(drawn.x0, held.x);
    EXPECT_FLOAT_EQ(drawn.x1, held.x + held.w);
}
