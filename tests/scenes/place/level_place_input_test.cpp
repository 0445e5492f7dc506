/*
 * Tests the mouse side of a place scene: hovering and picking icons on the bar, carrying them,
 * right and wrong drops, the flight back, and the strip behind the scene. A test loads a scene
 * through the fixture, moves the pointer or presses, and lets frames pass with Update or Run. The
 * icon's rectangle changes in Update, so numbers checked after a frame already include that
 * frame's growth or shrink. The scene's name matters, because Level03 and SymbolMatch follow rules
 * of their own.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "scenes/manager/level_manager.h"
#include "scenes/place/level_place.h"
#include "tests/scenes/place/place_scene_fixture.h"

namespace {

using place_test::PlaceFile;

class LevelPlaceInputTest : public place_test::PlaceSceneFixture {};

TEST(LevelPlaceSlotAt, TheBarIsFoundByArithmeticTruncatedTowardZero)
{
    struct Case {
        int x;
        int y;
        int slot;
    };
    // The columns fit (x - 50) / 75 in whole numbers. For 124 that is 74 / 75 = 0, for 125 it is
    // 1, and for 949 it is 899 / 75 = 11, the last slot. Truncation toward zero makes 10 give -40
    // / 75 = 0, so the strip left of the first icon still belongs to it, while -30 gives -80 / 75
    // = -1 and misses. A y of -20 counts as the bar for the same reason.
    for (const Case& c : std::vector<Case>{{10, 50, 0},
                                           {0, 50, 0},
                                           {124, 0, 0},
                                           {125, 0, 1},
                                           {949, 184, 11},
                                           {10, 185, -1},
                                           {950, 50, -1},
                                           {-30, 50, -1},
                                           {500, -20, 6}}) {
        EXPECT_EQ(LevelPlace::SlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
    }
}

TEST_F(LevelPlaceInputTest, AHoveredIconGrowsAboutItsCentreAndShrinksBackWhenLeft)
{
    LevelPlace& scene = LoadScene("Shelf", 4);
    // (210 - 50) / 75 is 2, so the pointer is on the third icon, whose resting corner is at
    // 200,10.
    MoveTo(scene, 210, 40);
    const ItemSlot* slot = scene.GetSlot(2);
    ASSERT_TRUE(slot->hover);
    // Its name is written above the top edge of the screen.
    FontLayer* font = game->GetRenderer()->FindFontLayer("Shelf", LevelPlace::kClueFontLayer);
    ASSERT_NE(font->FindText(scene.GetHoverText()), nullptr);
    EXPECT_STREQ(font->FindText(scene.GetHoverText())->text, "Piece 2");
    EXPECT_FLOAT_EQ(font->GetTextX(scene.GetHoverText()), 200.0f);
    EXPECT_FLOAT_EQ(font->GetTextY(scene.GetHoverText()), -40.0f);

    scene.Update(1.0f);
    // The icon grows 5 pixels a tick from 75. Its corner moves back by half of that, from 200 to
    // 197.5 and from 10 to 7.5, so the centre stays put.
    EXPECT_FLOAT_EQ(slot->icon.width, 80.0f);
    EXPECT_FLOAT_EQ(slot->icon.x, 197.5f);
    EXPECT_FLOAT_EQ(slot->icon.y, 7.5f);
    // From 75 to the limit of 175 takes 20 ticks, so 30 show that the growth stops there.
    Run(scene, 30);
    EXPECT_FLOAT_EQ(slot->icon.width, 175.0f);
    EXPECT_FLOAT_EQ(slot->icon.x + slot->icon.width / 2.0f, 237.5f);
    const level_manager_test::Rect drawn =
        SpriteRect(SceneLayer(scene, LevelPlace::kSlotLayer), slot->icon.spriteId);
    EXPECT_NEAR(drawn.x1 - drawn.x0, 175.0f, 1e-3f);

    // Off the bar: the name goes and the icon shrinks by a third of the growth per tick.
    MoveTo(scene, 210, 400);
    EXPECT_FALSE(slot->hover);
    EXPECT_EQ(font->GetTextCount(), 0);
    scene.Update(1.0f);
    EXPECT_NEAR(slot->icon.width, 175.0f - 5.0f / 3.0f, 1e-4f);
    // At 5/3 a tick the 100 pixels of growth are gone after 60 ticks. The rest must not shrink the
    // icon below 75.
    Run(scene, 100);
    EXPECT_FLOAT_EQ(slot->icon.width, 75.0f);
    // The corner has been moved in many small steps, so it is compared with a tolerance, unlike
    // the width, which is held at its limit.
    EXPECT_NEAR(slot->icon.x, 200.0f, 1e-3f);
}

TEST_F(LevelPlaceInputTest, APickedIconFollowsThePointerAsALargePictureOnThePickedLayer)
{
    LevelPlace& scene = LoadScene("Shelf", 3);
    Layer* slots = SceneLayer(scene, LevelPlace::kSlotLayer);
    Layer* picked = SceneLayer(scene, LevelPlace::kPickedLayer);
    Press(scene, 140, 30);
    const ItemSlot* slot = scene.GetSlot(1);
    ASSERT_EQ(scene.GetHeldSlot(), slot);
    // The picked sprite leaves the slot layer for the picked one: of three icons two stay behind.
    EXPECT_EQ(LiveSprites(slots), 2);
    EXPECT_EQ(LiveSprites(picked), 1);

    Point(500, 400);
    scene.Update(1.0f);
    // 256 x 256 about the pointer, then the frame's shrink step.
    const float e = 5.0f / 3.0f;
    // Half of 256 is 128, so the corner is at 500 - 128 = 372 and 400 - 128 = 272. The shrink
    // takes e off the width and moves the corner in by e / 2, which keeps the centre under the
    // pointer.
    EXPECT_NEAR(slot->icon.x, 372.0f + e / 2.0f, 1e-4f);
    EXPECT_NEAR(slot->icon.y, 272.0f + e / 2.0f, 1e-4f);
    EXPECT_NEAR(slot->icon.width, 256.0f - e, 1e-4f);
    EXPECT_NEAR(SpriteRect(picked, slot->icon.spriteId).x0, slot->icon.x, 1e-3f);
    // While one is held a move over the bar changes no name.
    const int32_t hoverText = scene.GetHoverText();
    // (60 - 50) / 75 is 0, another slot than the held one, so a name would change here if hovering
    // were still followed.
    MoveTo(scene, 60, 30);
    EXPECT_EQ(scene.GetHoverText(), hoverText);
}

// The icon's corner against its place's corner, from a drop (dx, dy) off with the frame's
// 5/6-pixel shrink added.
TEST_F(LevelPlaceInputTest, ADropIsRightWithinTwentyFivePixelsAndTheRainySceneAlsoTakesOneHeldAbove)
{
    struct Case {
        const char* scene;
        int dx;
        int dy;
        bool placed;
    };
    // With the shrink, 24 becomes 24.83 and is inside 25, while 25 becomes 25.83 and is out; -25
    // becomes -24.17 and is in. Level03 stretches the limit upward to 50: -50 gives -49.17 and
    // passes, -51 gives -50.17 and fails. Sideways and downward it is no wider than elsewhere, as
    // 25,-40 and 0,40 show.
    for (const Case& c : std::vector<Case>{{"Shelf", 0, 0, true},
                                           {"Shelf", 24, -25, true},
                                           {"Shelf", 25, 0, false},
                                           {"Shelf", 0, 25, false},
                                           {"Shelf", 30, 0, false},
                                           {"Shelf", 0, -40, false},
                                           {"Level03", 0, -40, true},
                                           {"Level03", 20, -50, true},
                                           {"Level03", 0, -51, false},
                                           {"Level03", 25, -40, false},
                                           {"Level03", 0, 40, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy));
        // Each turn writes a chapter of its own, so the text left by the turn before is cleared
        // first.
        chapterText.clear();
        LevelPlace& scene = LoadScene(c.scene, 2);
        Carry(scene, 0, c.dx, c.dy);
        Drop(scene);
        // A placed object empties its slot, so a null slot means that the drop was taken.
        EXPECT_EQ(scene.GetSlot(0) == nullptr, c.placed);
        EXPECT_EQ(scene.GetPlacedCount(), c.placed ? 1 : 0);
        manager->UnloadAllLevels();
    }
}

TEST_F(LevelPlaceInputTest, ARightDropShowsTheObjectAtItsPlaceExceptInTheSymbolScene)
{
    for (const char* name : {"Shelf", "SymbolMatch"}) {
        SCOPED_TRACE(name);
        chapterText.clear();
        LevelPlace& scene = LoadScene(name, 2);
        Layer* objects = SceneLayer(scene, LevelPlace::kObjectLayer);
        Carry(scene, 1, 3, -4);
        Drop(scene);
        EXPECT_EQ(scene.GetSlot(1), nullptr);
        EXPECT_EQ(scene.GetHeldSlot(), nullptr);
        EXPECT_EQ(LiveSprites(SceneLayer(scene, LevelPlace::kPickedLayer)), 0);
        EXPECT_EQ(scene.GetAnimationCount(), 1);
        // The pick-up click, then the first of the three success sounds.
        EXPECT_TRUE(Playing(scene.GetPickUpSound()));
        EXPECT_TRUE(Playing(scene.GetSuccessSounds().GetSoundId(0)));
        EXPECT_FALSE(Playing(scene.GetSuccessSounds().GetSoundId(1)));
        // The turn points at the sound to play next, so after the first success it has moved from
        // 0 to 1.
        EXPECT_EQ(scene.GetSuccessSounds().GetTurn(), 1);
        const LevelObject* home = scene.GetObject(1);
        if (std::string(name) == "SymbolMatch") {
            EXPECT_EQ(LiveSprites(objects), 0);
        } else {
            ASSERT_EQ(LiveSprites(objects), 1);
            const level_manager_test::Rect r = SpriteRect(objects, home->spriteId);
            // At its own rectangle, not where it was dropped (the layer draws it rotated).
            EXPECT_NEAR((r.x0 + r.x1) / 2.0f, home->x + home->width / 2.0f, 10.0f);
        }
        manager->UnloadAllLevels();
    }
}

TEST_F(LevelPlaceInputTest, AWrongDropSendsTheObjectBackAtOnceOutsideTheRainyScene)
{
    LevelPlace& scene = LoadScene("Shelf", 2);
    Carry(scene, 0, 30, 0);
    Drop(scene);
    const ItemSlot* slot = scene.GetSlot(0);
    // An icon on its way back is still the held one. The slot is let go when the icon has arrived,
    // so nothing else can be picked before that.
    ASSERT_EQ(scene.GetHeldSlot(), slot);
    EXPECT_TRUE(slot->returning);
    EXPECT_EQ(scene.GetWrongDropCount(), 0);
    EXPECT_TRUE(Playing(scene.GetWrongDropSounds().GetSoundId(0)));
    EXPECT_EQ(scene.GetWrongDropSounds().GetTurn(), 1);

    // A fifth of the remaining way per frame, whatever the frame's length.
    const float x0 = slot->icon.x;
    // A factor of 3 would give a longer step if the flight were scaled by time. The expected value
    // is one plain fifth of the way to x 50.
    scene.Update(3.0f);
    EXPECT_NEAR(slot->icon.x, x0 - 0.2f * (x0 - 50.0f), 1e-3f);
    // The size drops to that of the bar in a single frame, while the position takes many.
    EXPECT_FLOAT_EQ(slot->icon.width, 75.0f);
    // After 60 frames 0.8 to the power of 60, about a millionth, of the way would be left. The
    // exact 50 and 10 below show that the icon is set on its place at the end.
    Run(scene, 60);
    EXPECT_EQ(scene.GetHeldSlot(), nullptr);
    EXPECT_FALSE(slot->hover);
    EXPECT_FLOAT_EQ(slot->icon.x, 50.0f);
    EXPECT_FLOAT_EQ(slot->icon.y, 10.0f);
    EXPECT_EQ(LiveSprites(SceneLayer(scene, LevelPlace::kSlotLayer)), 2);
    EXPECT_EQ(LiveSprites(SceneLayer(scene, LevelPlace::kPickedLayer)), 0);
}

TEST_F(LevelPlaceInputTest, TheRainySceneHoldsOnForTwoWrongDropsAndTheRightButtonResetsTheCount)
{
    LevelPlace& scene = LoadScene("Level03", 2);
    Carry(scene, 0, 30, 0);
    for (int drop = 1; drop <= 2; ++drop) {
        Drop(scene);
        EXPECT_FALSE(scene.GetSlot(0)->returning) << drop;
        EXPECT_EQ(scene.GetWrongDropCount(), drop);
    }
    // The third miss in a row sends the object back and starts the count again from 0.
    Drop(scene);
    EXPECT_TRUE(scene.GetSlot(0)->returning);
    EXPECT_EQ(scene.GetWrongDropCount(), 0);
    // The flight has to end before another slot can be picked.
    Run(scene, 60);
    ASSERT_EQ(scene.GetHeldSlot(), nullptr);

    // Two misses, then the right button, on its release as on its press.
    Carry(scene, 1, 30, 0);
    Drop(scene);
    Drop(scene);
    EXPECT_EQ(scene.GetWrongDropCount(), 2);
    // The second argument is the button's state, here 0 for the release.
    scene.OnRightButton(game->GetMouse(), 0);
    EXPECT_TRUE(scene.GetSlot(1)->returning);
    EXPECT_EQ(scene.GetWrongDropCount(), 0);
}

TEST_F(LevelPlaceInputTest, AClickDuringTheFlightBackIsADropWhereTheIconIs)
{
    LevelPlace& scene = LoadScene("Shelf", 2);
    // The first object lies at (100, 300); dropped 72 pixels below it, the icon flies back
    // toward (50, 10) and passes over its place in the next frame.
    Carry(scene, 0, 12, 72);
    Drop(scene);
    ASSERT_TRUE(scene.GetSlot(0)->returning);
    // Another slot cannot be picked meanwhile: the click is judged as a drop of this one.
    Press(scene, 140, 30);
    EXPECT_EQ(scene.GetHeldSlot(), scene.GetSlot(0));
    EXPECT_EQ(scene.GetPlacedCount(), 0);
    // Both drops were wrong, the one that began the flight and this click, and each added an
    // animation.
    EXPECT_EQ(scene.GetAnimationCount(), 2);
    // The icon is at about 372.8 when the frame begins. A fifth of the way to 10 is about 72.6,
    // which brings it to about 300.3, close to the place at 300. Across, it goes from about 112.8
    // to 100.3, near the place at 100.
    scene.Update(1.0f);
    ASSERT_LT(std::fabs(scene.GetSlot(0)->icon.y - 300.0f), 25.0f);
    Drop(scene);
    EXPECT_EQ(scene.GetSlot(0), nullptr);
}

TEST_F(LevelPlaceInputTest, WhileAWindowIsOpenClicksDoNothingButTheHeldObjectStillFollowsAndReturns)
{
    LevelPlace& scene = LoadScene("Shelf", 2);
    Carry(scene, 0, 0, 0);
    scene.ShowPauseMenu();
    ASSERT_NE(scene.GetWindow(), 0);
    // The object is held exactly over its place, so this drop would be right if the open window
    // did not stop it.
    Drop(scene);
    ASSERT_NE(scene.GetSlot(0), nullptr);
    Point(600, 500);
    scene.Update(1.0f);
    // The corner is 600 - 128 = 472, moved in by half of the 5/3 shrink.
    EXPECT_NEAR(scene.GetSlot(0)->icon.x, 472.0f + 5.0f / 6.0f, 1e-4f);
    scene.OnRightButton(game->GetMouse(), 1);
    EXPECT_TRUE(scene.GetSlot(0)->returning);
    Run(scene, 60);
    // The flight is over, so it is the window alone that keeps this press from picking the second
    // icon.
    Press(scene, 140, 30);
    EXPECT_EQ(scene.GetHeldSlot(), nullptr);
}

// Every drop adds an animation; the list keeps its bound by dropping finished ones.
TEST_F(LevelPlaceInputTest, TheAnimationListStaysBoundedAndDropsFinishedOneShots)
{
    LevelPlace& scene = LoadScene("Level03", 2);
    Carry(scene, 0, 200, 0);
    // The object is 200 pixels off, so all drops miss. No frame passes between them, so no
    // animation can finish and make room, and the list has to hold at its bound by itself.
    for (int i = 0; i < 1100; ++i) {
        Drop(scene);
    }
    EXPECT_EQ(scene.GetAnimationCount(), 1000);
    // The frames let the one-shots play out and bring the object back to the bar, from where it
    // can be carried again.
    Run(scene, 400);
    Carry(scene, 0, 200, 0);
    Drop(scene);
    // A single entry, that of the last drop, shows that the finished ones have been taken off the
    // list.
    EXPECT_EQ(scene.GetAnimationCount(), 1);
}

TEST_F(LevelPlaceInputTest, TheStripBehindTheSceneIsTwoTilesOfTheFullWidthAndWraps)
{
    SceneFile file = PlaceFile("Shelf", 1);
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = 2.0f;
    file.backAnimY = 400;
    Add(file);
    LevelPlace& scene = Load();
    ASSERT_TRUE(scene.IsBackAnimOn());
    Layer* strip = SceneLayer(scene, LevelPlace::kBackAnimLayer);
    // The loading frames already moved it on from -1024, two pixels a tick.
    const float start = scene.GetBackAnimOffset();
    // The offset began at -1024 and moved in steps of 2, so its distance from there is a whole
    // multiple of 2 however many frames loading took.
    EXPECT_EQ(std::fmod(start + 1024.0f, 2.0f), 0.0f);
    EXPECT_LT(start, 0.0f);
    scene.Update(1.0f);
    EXPECT_FLOAT_EQ(scene.GetBackAnimOffset(), start + 2.0f);
    level_manager_test::Rect first = SpriteRect(strip, strip->GetSlot(0)->id);
    // The tile is 1024 wide, so its right edge is at start + 2 + 1024.
    EXPECT_FLOAT_EQ(first.x0, start + 2.0f);
    EXPECT_FLOAT_EQ(first.x1, start + 1026.0f);
    EXPECT_FLOAT_EQ(first.y0, 400.0f);
    EXPECT_FLOAT_EQ(first.y1, 700.0f);
    // Below zero the second tile follows the first; past it, it leads.
    EXPECT_FLOAT_EQ(SpriteRect(strip, strip->GetSlot(1)->id).x0, start + 1026.0f);
    // The offset is carried past zero, where the second tile changes from following the first to
    // leading it.
    while (scene.GetBackAnimOffset() < 100.0f) {
        scene.Update(1.0f);
    }
    const float o = scene.GetBackAnimOffset();
    EXPECT_FLOAT_EQ(SpriteRect(strip, strip->GetSlot(1)->id).x0, o - 1024.0f);
    // Past 1024 it starts again from -1024.
    int ticks = 0;
    // From about 100 to 1024 is some 460 ticks at 2 each. The limit of 1000 ends the loop if the
    // strip does not wrap.
    while (scene.GetBackAnimOffset() > 0.0f && ticks < 1000) {
        scene.Update(1.0f);
        ++ticks;
    }
    // The loop stops at the first offset that is not above zero, which is the value right after
    // the wrap.
    EXPECT_FLOAT_EQ(scene.GetBackAnimOffset(), -1024.0f);
}

}  // namespace

namespace {

// The software renderer redraws the bar's icons only while they are held, and the rainy
// scene's rain needs the hardware one; the strip moves either way.
class LevelPlaceSoftwareTest : public place_test::PlaceSceneFixture {
protected:
    // The refusal goes in through a hook of the fixture, ahead of the test body. The test asserts
    // that the renderer is the software one, so a refusal without effect would show at once.
    void AddMovies() override { harness->graphics.refuseHardware = true; }
};

TEST_F(LevelPlaceSoftwareTest, OnlyTheHeldIconIsRedrawnAndTheRainStaysSilent)
{
    SceneFile file = PlaceFile("Level03", 2);
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = 1.0f;
    Add(file);
    LevelPlace& scene = Load();
    ASSERT_FALSE(game->GetRenderer()->IsHardware());
    // -1 is the id of a sound that was not started.
    EXPECT_EQ(scene.GetRainSound(), -1);
    const float offset = scene.GetBackAnimOffset();
    scene.Update(1.0f);
    EXPECT_FLOAT_EQ(scene.GetBackAnimOffset(), offset + 1.0f);

    MoveTo(scene, 130, 40);
    Run(scene, 30);
    const ItemSlot* hovered = scene.GetSlot(1);
    // The slot's own rectangle still grows as with the hardware renderer, to the full 175, but the
    // sprite on the layer keeps the 75 it had at rest.
    EXPECT_FLOAT_EQ(hovered->icon.width, 175.0f);
    Layer* slots = SceneLayer(scene, LevelPlace::kSlotLayer);
    const level_manager_test::Rect resting = SpriteRect(slots, hovered->icon.spriteId);
    EXPECT_FLOAT_EQ(resting.x1 - resting.x0, 75.0f);

    // (60 - 50) / 75 is 0, so the first icon is picked here, not the hovered second one. Once
    // held, its sprite has to follow the rectangle again.
    Press(scene, 60, 40);
    Point(500, 400);
    scene.Update(1.0f);
    const ItemSlot* held = scene.GetSlot(0);
    const level_manager_test::Rect drawn =
        SpriteRect(SceneLayer(scene, LevelPlace::kPickedLayer), held->icon.spriteId);
    EXPECT_NEAR(drawn.x0, held->icon.x, 1e-3f);
}

}  // namespace
