#include "scenes/flying_object.h"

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
        HeadlessRendererFixture::SetUp();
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
    lower->AddSprite(0, 0, 1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerUpperName)->GetDepth(), 600);
    EXPECT_EQ(lower->GetDepth(), 200);

    // Again: fresh layers, the old sprites gone.
    ASSERT_TRUE(CreateObjectLayers(renderer.get(), "Scene", objects.c_str()));
    EXPECT_EQ(renderer->FindLayer("Scene", kObjectLayerName)->GetUsedSlots(), 0);
    ASSERT_TRUE(CreateHintLayer(renderer.get(), "Scene", objects.c_str()));
    EXPECT_EQ(renderer->FindLayer("Scene", kHintLayerName)->GetDepth(), 2200);

    // A picture that cannot be loaded leaves no layer behind, not even the old one.
    const std::string missing = dir / "Missing.png";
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
    EXPECT_FLOAT_EQ(copy.alpha, 1.5f);
    EXPECT_TRUE(copy.growing);
    EXPECT_FLOAT_EQ(copy.x + copy.y + copy.w + copy.h, 100.0f);
    EXPECT_FLOAT_EQ(copy.rotation, 0.25f);
    EXPECT_FLOAT_EQ(copy.u1, 0.3f);
    EXPECT_FLOAT_EQ(copy.v1, 0.4f);
    EXPECT_STREQ(copy.internalName, "Crayon01");
    EXPECT_EQ(std::string(copy.displayName), std::string(FlyingObject::kNameSize - 1, 'D'));
}

TEST_F(FlyingObjectTest, ListIsBounded)
{
    FlyingObjectList list;
    for (size_t i = 0; i < kMaxFlyingObjects; ++i) {
        ASSERT_TRUE(LaunchFlyingObject(nullptr, "Scene", list, object));
    }
    EXPECT_FALSE(LaunchFlyingObject(nullptr, "Scene", list, object));
    EXPECT_EQ(list.size(), kMaxFlyingObjects);
    // A finished copy leaves room for the next.
    list.erase(list.begin());
    EXPECT_TRUE(LaunchFlyingObject(nullptr, "Scene", list, object));
}
