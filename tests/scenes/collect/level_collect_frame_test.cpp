// The hidden-object scene's frame: a found object's copy flies off, grows and fades with its
// clue, after which the clue counts down; the end window opens as the last object is taken;
// the back strip scrolls only with the hardware renderer.
#include "scenes/collect/level_collect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scenes/collect/collect_scene_fixture.h"

namespace {

class LevelCollectFrameTest : public collect_test::CollectSceneFixture {
protected:
    LevelCollect* Start(const char* name, const std::vector<std::string>& objects)
    {
        AddEntranceView("C1L1V1", {name});
        Add(CollectScene(name, objects));
        Load();
        return Enter(name, "C1L1V1");
    }

    // Ticks until no copy flies; the ticks it took.
    int Land(LevelCollect* scene)
    {
        int ticks = 0;
        while (!scene->GetFlyingObjects().empty() && ticks < 500) {
            scene->Update(1.0f);
            ++ticks;
        }
        return ticks;
    }
};

// The copy eases toward (384, 256), grows by 0.01 a tick until past 1.3, then fades by 0.1 a
// tick from 1.5, so it stays opaque a while; its clue fades with it.
TEST_F(LevelCollectFrameTest, AFoundObjectsCopyGrowsFliesAndFadesWithItsClue)
{
    LevelCollect* scene = Start("Shed", {"Key", "Cup"});
    const int32_t clueId = scene->GetObject(0)->clueTextId;
    Find(scene, 0);
    ASSERT_EQ(scene->GetFlyingObjects().size(), 1u);
    Layer* upper = game->GetRenderer()->FindLayer("Shed", kObjectLayerUpperName);
    const FlyingObject& copy = scene->GetFlyingObjects()[0];
    EXPECT_EQ(copy.scale, 1.0f);
    EXPECT_EQ(copy.alpha, 1.5f);
    EXPECT_TRUE(copy.growing);
    const int32_t sprite = copy.spriteId;
    const float x0 = copy.x;

    scene->Update(1.0f);
    const FlyingObject& flown = scene->GetFlyingObjects()[0];
    EXPECT_FLOAT_EQ(flown.scale, 1.01f);
    EXPECT_FLOAT_EQ(flown.x, x0 + (384.0f - x0) * 0.08f);
    const auto r = SpriteRect(upper, sprite);
    EXPECT_NEAR(r.x0, flown.x - 0.01f * flown.w, 1e-3f);
    EXPECT_NEAR(r.x1, flown.x + flown.w + 0.01f * flown.w, 1e-3f);
    EXPECT_EQ(SpriteAlpha(upper, sprite), 255);

    // Growing ends on the tick the scale passes 1.3, about 31 ticks; 15 or 16 ticks of fading
    // then take the alpha below 0, the first five of them still above 1.
    int ticks = 1;
    while (scene->GetFlyingObjects()[0].growing) {
        scene->Update(1.0f);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 31, 1);
    for (int i = 0; i < 6; ++i) {
        scene->Update(1.0f);
    }
    ASSERT_EQ(scene->GetFlyingObjects().size(), 1u);
    EXPECT_NEAR(scene->GetFlyingObjects()[0].alpha, 0.9f, 1e-4f);
    EXPECT_NEAR(SpriteAlpha(upper, sprite), 0.9 * 255, 1.0);
    ASSERT_NE(Clues("Shed")->FindText(clueId), nullptr);
    EXPECT_NEAR(ticks + 6 + Land(scene), 47, 1);
    EXPECT_EQ(Clues("Shed")->FindText(clueId), nullptr);
    EXPECT_EQ(LiveSprites(upper), 0);
}

// Three crayons share a clue that counts down as each copy lands, from "Three Crayons " to
// "One Crayon ", and goes with the last; in a "remaining" scene it ends in the word and stands
// centred at y 700.
TEST_F(LevelCollectFrameTest, ACountedClueCountsDownAsCopiesLand)
{
    struct Case {
        const char* scene;
        std::vector<std::string> texts;
        bool centred;
    };
    const Case cases[] = {
        {"Shed", {"Three Crayons ", "Two Crayons ", "One Crayon "}, false},
        {"Level05",
         {"Three Crayons remaining", "Two Crayons remaining", "One Crayon remaining"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Play order: Crayon, Key, Crayon, Bell, Crayon.
        LevelCollect* scene = Start(c.scene, {"Crayon", "Key", "Crayon", "Bell", "Crayon"});
        FontLayer* clues = Clues(c.scene);
        for (size_t found = 0; found < 3; ++found) {
            const int32_t next = static_cast<int32_t>(2 * found);
            const FontText* clue = ClueOf(scene, next);
            ASSERT_NE(clue, nullptr) << found;
            EXPECT_EQ(clue->text, c.texts[found]);
            if (c.centred) {
                EXPECT_FLOAT_EQ(clue->y, 700.0f);
                EXPECT_FLOAT_EQ(clue->x, (730.0f - clues->GetTextWidth(clue->text)) / 2.0f);
            } else {
                // The group's clue belongs to its last object, the third clue of the list.
                EXPECT_FLOAT_EQ(clue->x, 530.0f);
                EXPECT_FLOAT_EQ(clue->y, 680.0f);
            }
            Find(scene, next);
            Land(scene);
        }
        EXPECT_EQ(clues->GetTextCount(), 2);
        EXPECT_STREQ(ClueOf(scene, 1)->text, "Key");
        manager->UnloadAllLevels();
        chapterText.clear();
    }
}

// A single object's clue goes when its copy lands; objects of another name keep theirs.
TEST_F(LevelCollectFrameTest, ASingleClueGoesWhenItsCopyLands)
{
    LevelCollect* scene = Start("Shed", {"Key", "Cup", "Pen"});
    Find(scene, 1);
    EXPECT_EQ(Clues("Shed")->GetTextCount(), 3);
    Land(scene);
    EXPECT_EQ(Clues("Shed")->GetTextCount(), 2);
    EXPECT_STREQ(ClueOf(scene, 0)->text, "Key");
    EXPECT_STREQ(ClueOf(scene, 2)->text, "Pen");
}

// The end window opens as the last object is taken, while its copy still flies; a scene with
// no objects opens it at its first update.
TEST_F(LevelCollectFrameTest, TheEndWindowOpensAsTheLastObjectIsTaken)
{
    LevelCollect* scene = Start("Shed", {"Key", "Cup"});
    Find(scene, 0);
    Find(scene, 1);
    EXPECT_FALSE(scene->IsWindowOpen());
    scene->Update(1.0f);
    EXPECT_TRUE(scene->IsWindowOpen());
    EXPECT_EQ(scene->GetFlyingObjects().size(), 2u);

    SceneFile empty = CollectScene("Empty", {});
    ASSERT_TRUE(tools::WriteAsset(data / "data/levels/Garden/Empty.lvl", EncodeSceneFile(empty),
                                  false));
    scene->CompleteScene();
    LevelCollect none("Garden", "./data/levels/Garden/Empty.lvl");
    EXPECT_FALSE(none.IsWindowOpen());
    none.Update(1.0f);
    EXPECT_TRUE(none.IsWindowOpen());
}

// The strip scrolls by its speed each tick with the hardware renderer, and its halves follow
// each other; with the software renderer it stands still.
TEST_F(LevelCollectFrameTest, TheBackStripScrollsOnlyWithTheHardwareRenderer)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", {"Key"});
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = 2.0f;
    file.backAnimY = 200;
    WritePicture("data/gfx/Garden/Shed/Strip.png");
    Add(file);
    Load();
    LevelCollect* scene = Enter("Shed", "C1L1V1");
    const ScrollingStrip& strip = scene->GetBackAnimation();
    ASSERT_TRUE(strip.IsOn());
    EXPECT_EQ(strip.GetOffset(), -800.0f);
    Layer* layer = game->GetRenderer()->FindLayer("Shed", ScrollingStrip::kLayerName);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetDepth(), 101);
    ASSERT_TRUE(game->GetRenderer()->IsHardware());
    scene->Update(1.0f);
    EXPECT_EQ(strip.GetOffset(), -798.0f);
    const auto first = SpriteRect(layer, strip.GetSpriteId(0));
    EXPECT_FLOAT_EQ(first.x0, -798.0f);
    EXPECT_FLOAT_EQ(first.y0, 200.0f);
    EXPECT_FLOAT_EQ(first.y1, 500.0f);
    EXPECT_FLOAT_EQ(SpriteRect(layer, strip.GetSpriteId(1)).x0, 2.0f);

}

class LevelCollectSoftwareTest : public LevelCollectFrameTest {
protected:
    LevelCollectSoftwareTest() { software = true; }
};

TEST_F(LevelCollectSoftwareTest, TheBackStripStandsStillWithTheSoftwareRenderer)
{
    AddEntranceView("C1L1V1", {"Shed"});
    SceneFile file = CollectScene("Shed", {"Key"});
    CopyString(file.backAnimPicture, "Strip.png");
    file.backAnimSpeed = -2.0f;
    file.backAnimY = 200;
    WritePicture("data/gfx/Garden/Shed/Strip.png");
    Add(file);
    Load();
    ASSERT_FALSE(game->GetRenderer()->IsHardware());
    LevelCollect* scene = Enter("Shed", "C1L1V1");
    ASSERT_TRUE(scene->GetBackAnimation().IsOn());
    EXPECT_EQ(scene->GetBackAnimation().GetOffset(), 800.0f);
    scene->Update(1.0f);
    EXPECT_EQ(scene->GetBackAnimation().GetOffset(), 800.0f);
}

}  // namespace
