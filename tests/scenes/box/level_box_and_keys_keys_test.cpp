#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "scenes/box/level_box_and_keys.h"
#include "tests/harness/drawn_sprites.h"
#include "tests/scenes/box/box_and_keys_fixture.h"

using box_test::BoxAndKeysFixture;
using box_test::SpriteRect;

TEST(LevelBoxAndKeysRow, EachKeyRestsInItsPlaceWithItsCellOfTheSheets)
{
    struct Case {
        int index;
        char letter;
        float x;
        float u0;
        float v0;
    };
    for (const Case& c : {Case{0, 'A', 40, 0.0f, 0.0f}, Case{3, 'O', 190, 0.75f, 0.0f},
                          Case{4, 'N', 240, 0.0f, 1.0f / 3.0f}, Case{7, 'K', 390, 0.75f, 1.0f / 3.0f},
                          Case{9, 'G', 490, 0.25f, 2.0f / 3.0f}, Case{11, 'D', 590, 0.75f, 2.0f / 3.0f}}) {
        const LevelBoxAndKeys::KeySprite key = LevelBoxAndKeys::RestingKey(c.index);
        EXPECT_EQ(key.letter, c.letter) << c.index;
        EXPECT_FLOAT_EQ(key.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(key.y, 430.0f) << c.index;
        EXPECT_FLOAT_EQ(key.w, 100.0f) << c.index;
        EXPECT_FLOAT_EQ(key.u0, c.u0) << c.index;
        EXPECT_FLOAT_EQ(key.v0, c.v0) << c.index;
        EXPECT_FLOAT_EQ(key.u1, c.u0 + 0.25f) << c.index;
        EXPECT_FLOAT_EQ(key.v1, c.v0 + 1.0f / 3.0f) << c.index;
    }
}

// A key answers on the right half of its picture; y strictly between 430 and 550.
TEST_F(BoxAndKeysFixture, TheKeyUnderThePointerIsFoundOnTheRightHalfOfItsPicture)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(1), 0);
    struct Case {
        int x;
        int y;
        int slot;
    };
    for (const Case& c : {Case{41, 480, 0}, Case{40, 480, -1}, Case{139, 480, 0}, Case{140, 480, 1},
                          Case{640, 480, 11}, Case{689, 480, 11}, Case{690, 480, -1},
                          Case{100, 430, -1}, Case{100, 431, 0}, Case{100, 549, 0},
                          Case{100, 550, -1}}) {
        EXPECT_EQ(boxes.KeyUnderPointer(c.x, c.y), c.slot) << c.x << "," << c.y;
    }
    // A slot whose key went into a keyhole answers no more.
    Drag('G', 384, 333);
    EXPECT_EQ(boxes.GetKey(Slot('G')), nullptr);
    EXPECT_EQ(boxes.KeyUnderPointer(40 + 50 * Slot('G') + 75, 480), -1);
}

// The drop is judged at the nearest keyhole by Manhattan distance, the lower one on a tie; it
// goes in closer than 25 with that keyhole's letter, else the key flies home.
TEST_F(BoxAndKeysFixture, AKeyGoesInOnlyCloseToTheNearestKeyholeOfItsLetter)
{
    struct Case {
        char letter;
        int x;
        int y;
        bool inserted;
    };
    // Gold: G O L D at (384, 333), (428, 319), (480, 307), (523, 295).
    const Case cases[] = {
        {'G', 384, 333, true},  {'G', 408, 333, true},  {'G', 384, 357, true},
        {'G', 372, 321, true},  {'G', 409, 333, false}, {'G', 384, 358, false},
        {'G', 397, 345, false}, {'O', 428, 319, true},  {'D', 523 + 24, 295, true},
        {'D', 523, 295 - 25, false},
        // Halfway between keyholes 1 and 2: the first is judged, whatever the key.
        {'O', 406, 326, false}, {'G', 406, 326, false},
        // Near keyhole 2 with the letter of keyhole 1.
        {'G', 428, 319, false},
        // Letters of no keyhole of this box.
        {'A', 384, 333, false}, {'K', 480, 307, false}, {'E', 523, 295, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        LevelBoxAndKeys& boxes = MakeReady();
        ASSERT_GT(OpenCloseUp(1), 0);
        Drag(c.letter, c.x, c.y);
        EXPECT_EQ(boxes.GetInsertedCount(), c.inserted ? 1 : 0);
        EXPECT_EQ(LiveSprites(SceneLayer("KeysInsertedLayer")), c.inserted ? 1 : 0);
        EXPECT_EQ(boxes.GetKey(Slot(c.letter)) == nullptr, c.inserted);
        EXPECT_EQ(boxes.GetKeyCount(), c.inserted ? 11 : 12);
        if (c.inserted) {
            EXPECT_EQ(boxes.GetHeldSlot(), -1);
            EXPECT_EQ(LiveSprites(SceneLayer("KeysPickedLayer")), 0);
        } else {
            EXPECT_EQ(boxes.GetHeldSlot(), Slot(c.letter));
            EXPECT_TRUE(boxes.GetKey(Slot(c.letter))->returning);
        }
    }
}

// The inserted key is drawn 200 x 200 at its keyhole's corner with its own cell of the sheet.
TEST_F(BoxAndKeysFixture, AnInsertedKeyIsDrawnAtItsKeyhole)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(2), 0);
    Drag('N', 480, 307);
    Layer* inserted = SceneLayer("KeysInsertedLayer");
    ASSERT_EQ(LiveSprites(inserted), 1);
    const int32_t sprite = inserted->GetSlot(0)->id;
    const SpriteRect r = RectOf(inserted, sprite);
    EXPECT_FLOAT_EQ(r.x0, 311.0f);
    EXPECT_FLOAT_EQ(r.y0, 140.0f);
    EXPECT_FLOAT_EQ(r.x1, 511.0f);
    EXPECT_FLOAT_EQ(r.y1, 340.0f);
    const LevelBoxAndKeys::KeySprite n = LevelBoxAndKeys::RestingKey(Slot('N'));
    EXPECT_FLOAT_EQ(inserted->GetSpriteVertices(sprite)[0].u, n.u0);
    EXPECT_FLOAT_EQ(inserted->GetSpriteVertices(sprite)[0].v, n.v0);
    EXPECT_EQ(boxes.GetInsertedCount(), 1);
}

// A held key follows the pointer, 256 pixels with the pointer 50 below and right of its centre
// (less the tick's shrinking); a refused key flies home a fifth of the way per tick whatever
// the tick's length and lands within 2 pixels; a press on its way is a new drop of it.
TEST_F(BoxAndKeysFixture, AHeldKeyFollowsThePointerAndARefusedOneFliesHome)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(1), 0);
    const int slot = Slot('L');
    Press(40 + 50 * slot + 75, 480);
    ASSERT_EQ(boxes.GetHeldSlot(), slot);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysStraightLayer")), 11);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysPickedLayer")), 1);
    Point(600, 200);
    Tick(1);
    const LevelBoxAndKeys::KeySprite& held = boxes.GetKey(slot)->sprite;
    EXPECT_FLOAT_EQ(held.x, 600.0f - 178.0f + 1.0f);
    EXPECT_FLOAT_EQ(held.y, 200.0f - 178.0f + 1.0f);
    EXPECT_FLOAT_EQ(held.w, 255.0f);
    const SpriteRect drawn = RectOf(SceneLayer("KeysPickedLayer"), held.sprite);
    EXPECT_FLOAT_EQ(drawn.x0, held.x);
    EXPECT_FLOAT_EQ(drawn.x1, held.x + held.w);

    Press(600, 200);
    ASSERT_TRUE(boxes.GetKey(slot)->returning);
    const float homeX = 40.0f + 50.0f * static_cast<float>(slot);
    float x = held.x;
    float y = held.y;
    Tick(1, 2.5f);
    EXPECT_NEAR(held.x, x - 0.2f * (x - homeX), 1e-3f);
    EXPECT_NEAR(held.y, y - 0.2f * (y - 430.0f), 1e-3f);
    EXPECT_FLOAT_EQ(held.w, 100.0f);
    x = held.x;
    Tick(1);
    EXPECT_NEAR(held.x, x - 0.2f * (x - homeX), 1e-3f);
    int ticks = 2;
    while (boxes.GetHeldSlot() != -1 && ticks < 100) {
        const bool close = std::fabs(held.x - homeX) < 2.0f && std::fabs(held.y - 430.0f) < 2.0f;
        Tick(1);
        ++ticks;
        EXPECT_EQ(boxes.GetHeldSlot() == -1, close);
    }
    EXPECT_EQ(boxes.GetHeldSlot(), -1);
    EXPECT_FLOAT_EQ(boxes.GetKey(slot)->sprite.x, homeX);
    EXPECT_FLOAT_EQ(boxes.GetKey(slot)->sprite.y, 430.0f);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysStraightLayer")), 12);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysPickedLayer")), 0);

    // Refused again, and caught on its way home over its keyhole: it goes in.
    Press(40 + 50 * slot + 75, 480);
    Point(100, 100);
    Tick(1);
    Press(100, 100);
    Tick(3);
    ASSERT_EQ(boxes.GetHeldSlot(), slot);
    Press(480, 307);
    EXPECT_EQ(boxes.GetInsertedCount(), 1);
    EXPECT_EQ(boxes.GetHeldSlot(), -1);
}

// A key carried to the screen's right and bottom edges, and the wrong-drop burst where it is
// let go there, reach past the close-up's picture; nothing of the game shows past its
// 800 x 600 area.
TEST_F(BoxAndKeysFixture, ACarriedKeyShowsNothingPastTheGamesArea)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(1), 0);
    const int slot = Slot('L');
    Press(40 + 50 * slot + 75, 480);
    ASSERT_EQ(boxes.GetHeldSlot(), slot);
    const auto drawnOutside = [&] {
        harness->graphics.ClearRecords();
        harness->Step();
        EXPECT_FALSE(harness->graphics.draws.empty());
        return LayersDrawnOutside(renderer, harness->graphics.draws, boxes.name, 0, 0, 800, 600);
    };
    for (const auto& [x, y] : {std::pair<int, int>{1000, 300}, {400, 740}, {1010, 750}}) {
        Point(x, y);
        Tick(1);
        const SpriteRect held =
            RectOf(SceneLayer("KeysPickedLayer"), boxes.GetKey(slot)->sprite.sprite);
        ASSERT_TRUE(held.x1 > 800.0f || held.y1 > 600.0f) << x << "," << y;
        EXPECT_EQ(drawnOutside(), std::vector<std::string>{}) << x << "," << y;
    }
    Press(1010, 750);
    ASSERT_TRUE(boxes.GetKey(slot)->returning);
    Tick(1);
    EXPECT_EQ(drawnOutside(), std::vector<std::string>{}) << "the wrong drop";
}

// The key under the pointer grows up and to the left by 3 per tick to 200; left, it shrinks
// back by 1 per tick to 100.
TEST_F(BoxAndKeysFixture, AHoveredKeyGrowsAndShrinksBackWhenLeft)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(1), 0);
    Point(40 + 50 * 3 + 75, 480);
    boxes.OnMouseMove(game()->GetMouse(), 0, 0);
    ASSERT_TRUE(boxes.GetKey(3)->hover);
    const LevelBoxAndKeys::KeySprite& key = boxes.GetKey(3)->sprite;
    Tick(10);
    EXPECT_FLOAT_EQ(key.w, 130.0f);
    EXPECT_FLOAT_EQ(key.x, 190.0f - 30.0f);
    EXPECT_FLOAT_EQ(key.y, 400.0f);
    EXPECT_FLOAT_EQ(RectOf(SceneLayer("KeysStraightLayer"), key.sprite).x0, 160.0f);
    Tick(40);
    EXPECT_FLOAT_EQ(key.w, 200.0f);
    Point(600, 200);
    boxes.OnMouseMove(game()->GetMouse(), 0, 0);
    EXPECT_FALSE(boxes.GetKey(3)->hover);
    Tick(40);
    EXPECT_FLOAT_EQ(key.w, 160.0f);
    Tick(100);
    EXPECT_FLOAT_EQ(key.w, 100.0f);
    EXPECT_FLOAT_EQ(key.x, 190.0f);
}

// While a key is carried, or flies home, the keys it passes over in the row stay their resting
// size; once it has landed, the key under the pointer grows again.
TEST_F(BoxAndKeysFixture, KeysPassedOverByACarriedKeyDoNotGrow)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(1), 0);
    const int held = Slot('T');
    const int passed = 5;
    const int32_t passedSprite = boxes.GetKey(passed)->sprite.sprite;
    const SpriteRect rest = RectOf(SceneLayer("KeysStraightLayer"), passedSprite);
    const int overPassed = 40 + 50 * passed + 75;
    Press(40 + 50 * held + 75, 480);
    ASSERT_EQ(boxes.GetHeldSlot(), held);

    for (bool flyingHome : {false, true}) {
        SCOPED_TRACE(flyingHome ? "flying home" : "carried");
        Point(overPassed, 480);
        boxes.OnMouseMove(game()->GetMouse(), 0, 0);
        Tick(1);
        if (!flyingHome) {
            // A drop on the row is refused: the key sets off home under the pointer.
            Press(overPassed, 480);
            ASSERT_TRUE(boxes.GetKey(held)->returning);
        }
        const SpriteRect drawn = RectOf(SceneLayer("KeysStraightLayer"), passedSprite);
        EXPECT_FLOAT_EQ(drawn.x0, rest.x0);
        EXPECT_FLOAT_EQ(drawn.y0, rest.y0);
        EXPECT_FLOAT_EQ(drawn.x1 - drawn.x0, 100.0f);
    }
    Tick(10);
    const SpriteRect stillResting = RectOf(SceneLayer("KeysStraightLayer"), passedSprite);
    EXPECT_FLOAT_EQ(stillResting.x1 - stillResting.x0, 100.0f);

    Tick(40);
    ASSERT_EQ(boxes.GetHeldSlot(), -1);
    boxes.OnMouseMove(game()->GetMouse(), 0, 0);
    Tick(10);
    const SpriteRect grown = RectOf(SceneLayer("KeysStraightLayer"), passedSprite);
    EXPECT_FLOAT_EQ(grown.x1 - grown.x0, 130.0f);
    EXPECT_FLOAT_EQ(grown.x0, rest.x0 - 30.0f);
}

// "Select Another Box" drops everything: held and inserted keys are gone, and the next
// close-up starts with empty keyholes and all twelve keys.
TEST_F(BoxAndKeysFixture, SelectingAnotherBoxStartsTheNextCloseUpAfresh)
{
    LevelBoxAndKeys& boxes = MakeReady();
    ASSERT_GT(OpenCloseUp(4), 0);
    Drag('S', 384, 333);
    Drag('A', 428, 319);
    ASSERT_EQ(boxes.GetInsertedCount(), 2);
    Press(40 + 50 * Slot('T') + 75, 480);
    ASSERT_EQ(boxes.GetHeldSlot(), Slot('T'));
    boxes.CloseBox();
    EXPECT_FALSE(boxes.IsBoxOpen());
    EXPECT_EQ(boxes.GetKeyCount(), 0);
    EXPECT_EQ(boxes.GetHeldSlot(), -1);
    EXPECT_EQ(boxes.GetSelectButton(), 0);
    for (const char* layer : {"KeysStraightLayer", "KeysPickedLayer", "KeysInsertedLayer",
                              "BoxesAndKeysClosedBoxLayer", "BoxesAndKeysImagesLayer"}) {
        EXPECT_EQ(LiveSprites(SceneLayer(layer)), 0) << layer;
    }
    for (int32_t i = 0; i < boxes.GetBoxCount(); ++i) {
        EXPECT_EQ(AlphaOf(SceneLayer("LevelObjectLayer"), boxes.GetBox(i)->spriteId), 255);
    }
    ASSERT_GT(OpenCloseUp(4), 0);
    EXPECT_EQ(boxes.GetInsertedCount(), 0);
    EXPECT_EQ(boxes.GetKeyCount(), 12);
    EXPECT_EQ(LiveSprites(SceneLayer("KeysInsertedLayer")), 0);
    InsertAll("SALT");
    EXPECT_TRUE(boxes.IsBoxOpened());
}
