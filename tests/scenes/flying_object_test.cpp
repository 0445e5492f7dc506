/*
 * Checks the copy of a level object that flies over the scene, from the layers it is drawn on to
 * its vertices. CreateObjectLayers prepares the layers, LaunchFlyingObject appends a copy to a
 * list and gives it a sprite if the upper layer exists, and DrawFlyingObject writes the copy's
 * current scale and alpha into that sprite. The tests follow this order, and also cover a failed
 * picture, a full list and a null layer.
 */
#include "scenes/flying_object.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "scenes/scene_records.h"
#include "tests/engine/renderer_fixture.h"

namespace {

class FlyingObjectTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the headless setup has to be called by name.
        HeadlessRendererFixture::SetUp();
        SetClientSize(1024, 768);
        Make(false, false);
        objects = SolidPicture("Objects.png", 8, 8, 0xFF804020u);
        object.x = 10.0f;
        object.y = 20.0f;
        object.width = 30.0f;
        object.height = 40.0f;
        object.rotation = 0.25f;
        object.u0 = 0.1f;
        object.v0 = 0.2f;
        object.u1 = 0.3f;
        object.v1 = 0.4f;
        object.clueTextId = 7;
        object.clueSlot = 3;
        std::strcpy(object.internalName, "Crayon01");
        std::strcpy(object.displayName, "Crayon");
    }

    std::string objects;
    LevelObject object;
};

}  // namespace

TEST_F(FlyingObjectTest, LayersAreMadeAgainFromOnePicture)
{
    ASSERT_TRUE(CreateObjectLayers(renderer.get(), "Scene", objects.c_str()));
    Layer* lower = renderer->FindLayer("Scene", kObjectLayerName);
    ASSERT_NE(lower, nullptr);
    // This sprite marks the first layer: a used-slot count of 0 after the second call shows that
    // the layer was really replaced.
    lower->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerUpperName)->GetDepth(), 600);
    EXPECT_EQ(lower->GetDepth(), 200);

    // Again: fresh layers, the old sprites gone.
    ASSERT_TRUE(CreateObjectLayers(renderer.get(), "Scene", objects.c_str()));
    // Looked up by name again, since the pointer in lower was taken before the layers were remade.
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerName)->GetUsedSlots(), 0);
    ASSERT_TRUE(CreateHintLayer(renderer.get(), "Scene", objects.c_str()));
    EXPECT_EQ(renderer->FindLayer("Scene", kHintLayerName)->GetDepth(), 2200);

    // A picture that cannot be loaded leaves no layer behind, not even the old one.
    const std::string missing = dir / "Missing.png";
    // Both layers still exist from the calls above, so the null lookups that follow show that a
    // failed load removes them too.
    EXPECT_FALSE(CreateObjectLayers(renderer.get(), "Scene", missing.c_str()));
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerName), nullptr);
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerUpperName), nullptr);
    EXPECT_FALSE(CreateHintLayer(nullptr, "Scene", objects.c_str()));
}

TEST_F(FlyingObjectTest, LaunchCopiesTheObjectAndStartsItsFlight)
{
    FlyingObjectList list;
    EXPECT_TRUE(LaunchFlyingObject(renderer.get(), "Scene", list, object));
    ASSERT_EQ(list.size(), 1u);
    // The launch still succeeds and the copy joins the list; -1 marks that it has no sprite.
    EXPECT_EQ(list[0].spriteId, -1);  // no upper layer yet: no sprite

    ASSERT_TRUE(CreateObjectLayers(renderer.get(), "Scene", objects.c_str()));
    // Names filled to the brim without a terminator are cut, not overrun.
    std::memset(object.displayName, 'D', sizeof(object.displayName));
    EXPECT_TRUE(LaunchFlyingObject(renderer.get(), "Scene", list, object));
    ASSERT_EQ(list.size(), 2u);
    const FlyingObject& copy = list[1];
    EXPECT_GE(copy.spriteId, 0);
    EXPECT_NE(renderer->FindLayer("Scene", kObjectLayerUpperName)->GetSpriteVertices(copy.spriteId),
              nullptr);
    EXPECT_EQ(copy.clueTextId, 7);
    EXPECT_EQ(copy.clueSlot, 3);
    EXPECT_FLOAT_EQ(copy.scale, 1.0f);
    // Alpha starts above 1 and is cut when drawn, so the copy stays opaque until the value falls
    // below 1.
    EXPECT_FLOAT_EQ(copy.alpha, 1.5f);
    EXPECT_TRUE(copy.growing);
    // One check for four fields: 10 + 20 + 30 + 40. It would not notice two of them swapped.
    EXPECT_FLOAT_EQ(copy.x + copy.y + copy.w + copy.h, 100.0f);
    EXPECT_FLOAT_EQ(copy.rotation, 0.25f);
    EXPECT_FLOAT_EQ(copy.u1, 0.3f);
    EXPECT_FLOAT_EQ(copy.v1, 0.4f);
    EXPECT_STREQ(copy.internalName, "Crayon01");
    // The last byte of the array is kept for the terminator, so one character fewer than kNameSize
    // survives.
    EXPECT_EQ(std::string(copy.displayName), std::string(FlyingObject::kNameSize - 1, 'D'));
}

TEST_F(FlyingObjectTest, ListIsBounded)
{
    FlyingObjectList list;
    for (size_t i = 0; i < kMaxFlyingObjects; ++i) {
        // A null renderer is enough here, because copies without a sprite count towards the limit
        // as well.
        ASSERT_TRUE(LaunchFlyingObject(nullptr, "Scene", list, object));
    }
    EXPECT_FALSE(LaunchFlyingObject(nullptr, "Scene", list, object));
    EXPECT_EQ(list.size(), kMaxFlyingObjects);
    // A finished copy leaves room for the next.
    list.erase(list.begin());
    EXPECT_TRUE(LaunchFlyingObject(nullptr, "Scene", list, object));
}

TEST_F(FlyingObjectTest, CopyIsDrawnScaledAboutItsRectangleWithItsAlphaCut)
{
    ASSERT_TRUE(CreateObjectLayers(renderer.get(), "Scene", objects.c_str()));
    Layer* upper = renderer->FindLayer("Scene", kObjectLayerUpperName);
    FlyingObjectList list;
    ASSERT_TRUE(LaunchFlyingObject(renderer.get(), "Scene", list, object));
    FlyingObject& copy = list[0];
    // Without rotation the smallest and largest vertex coordinates are exactly the sides of the
    // drawn rectangle.
    copy.rotation = 0.0f;
    struct Case {
        float scale, alpha;
        float left, top, right, bottom;
        uint32_t alphaByte;
    };
    // Each side moves out by (scale - 1) times the full width or height, so the size grows twice
    // as fast as the scale. At 1.5 the 30 by 40 rectangle gains 15 left and right and 20 above and
    // below: 10 - 15 = -5, 40 + 15 = 55, and the result is 60 by 80. Alpha is limited to 0..1
    // before it becomes a byte.
    const Case cases[] = {
        {1.0f, 1.5f, 10.0f, 20.0f, 40.0f, 60.0f, 0xFFu},
        {1.5f, 0.5f, -5.0f, 0.0f, 55.0f, 80.0f, 0x7Fu},
        {1.3f, -0.2f, 1.0f, 8.0f, 49.0f, 72.0f, 0x00u},
    };
    for (const Case& c : cases) {
        copy.scale = c.scale;
        copy.alpha = c.alpha;
        DrawFlyingObject(upper, copy);
        const SpriteVertex* v = upper->GetSpriteVertices(copy.spriteId);
        ASSERT_NE(v, nullptr);
        // The starting extremes lie far outside the screen, so the first vertex replaces them all
        // and the vertex order does not matter.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (int i = 0; i < 6; ++i) {
            left = std::min(left, v[i].x);
            top = std::min(top, v[i].y);
            right = std::max(right, v[i].x);
            bottom = std::max(bottom, v[i].y);
        }
        EXPECT_NEAR(left, c.left, 1.0f) << c.scale;
        EXPECT_NEAR(top, c.top, 1.0f) << c.scale;
        EXPECT_NEAR(right, c.right, 1.0f) << c.scale;
        EXPECT_NEAR(bottom, c.bottom, 1.0f) << c.scale;
        // The top byte of the colour is alpha. The tolerance of 1 covers rounding either way, as
        // 0.5 * 255 is 127.5.
        EXPECT_NEAR(static_cast<double>(v[0].color >> 24), c.alphaByte, 1.0) << c.alpha;
    }
    DrawFlyingObject(nullptr, copy);  // no layer: nothing to draw
}
