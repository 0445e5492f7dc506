/*
 * Checks, on a headless renderer with a 1024 x 768 client area, how a scene's picture layer is
 * made anew under the same scene and layer name, and how an object record becomes a sprite on such
 * a layer. The fixture writes one small solid picture that both tests load. Results are read back
 * from the layer's depth, its used slots and the six vertices of a sprite.
 */
#include "scenes/scene_layers.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "scenes/scene_records.h"
#include "tests/engine/renderer_fixture.h"

namespace {

class SceneLayersTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        SetClientSize(1024, 768);
        Make(false, false);
        picture = SolidPicture("Back.png", 8, 8, 0xFF405060u);
    }

    std::string picture;
};

}  // namespace

TEST_F(SceneLayersTest, RecreatedLayerHasItsDepthAndScreenSprite)
{
    struct Case {
        LayerFill fill;
        float right, bottom;
    };
    const Case cases[] = {
        {LayerFill::Screen1024x768, 1024.0f, 768.0f},
        {LayerFill::Screen800x600, 800.0f, 600.0f},
    };
    for (const Case& c : cases) {
        // Starts at a value that is no sprite id, so the vertices below can be found only if the
        // call wrote the new id.
        int32_t sprite = -5;
        Layer* layer = RecreateLayer(renderer.get(), "Scene", "Background", picture.c_str(), 100,
                                     c.fill, &sprite);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDepth(), 100);
        EXPECT_EQ(layer->GetUsedSlots(), 1);  // the earlier layer and its sprite are gone
        const SpriteVertex* v = layer->GetSpriteVertices(sprite);
        ASSERT_NE(v, nullptr);
        float maxX = 0.0f;
        float maxY = 0.0f;
        for (int i = 0; i < 6; ++i) {
            maxX = std::max(maxX, v[i].x);
            maxY = std::max(maxY, v[i].y);
        }
        EXPECT_NEAR(maxX, c.right, 1.0f);
        EXPECT_NEAR(maxY, c.bottom, 1.0f);
    }

    Layer* plain = RecreateLayer(renderer.get(), "Scene", "Hint", picture.c_str(), 2200);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetUsedSlots(), 0);

    // Starts at 3, so that -1 shows that a failed call overwrites the id. The Background layer
    // left by the loop is gone as well: the old layer does not survive a picture that cannot be
    // loaded.
    int32_t sprite = 3;
    const std::string missing = dir / "Missing.png";
    EXPECT_EQ(RecreateLayer(renderer.get(), "Scene", "Background", missing.c_str(), 100,
                            LayerFill::Screen1024x768, &sprite),
              nullptr);
    EXPECT_EQ(sprite, -1);
    EXPECT_EQ(renderer->FindLayer("Scene", "Background"), nullptr);
    EXPECT_EQ(RecreateLayer(nullptr, "Scene", "Background", picture.c_str(), 100), nullptr);
}

TEST_F(SceneLayersTest, ObjectSpriteTakesTheObjectsRectangleAndKeepsItsId)
{
    Layer* layer = RecreateLayer(renderer.get(), "Scene", "Objects", picture.c_str(), 200);
    ASSERT_NE(layer, nullptr);
    LevelObject object;
    object.x = 10.0f;
    object.y = 20.0f;
    object.width = 30.0f;
    object.height = 40.0f;
    object.u1 = 0.5f;
    object.v1 = 0.25f;
    const int32_t id = AddObjectSprite(layer, object);
    EXPECT_GE(id, 0);
    EXPECT_EQ(object.spriteId, id);
    const SpriteVertex* v = layer->GetSpriteVertices(id);
    ASSERT_NE(v, nullptr);
    float maxU = 0.0f;
    for (int i = 0; i < 6; ++i) {
        maxU = std::max(maxU, v[i].u);
    }
    EXPECT_GT(maxU, 0.0f);

    // Without a layer the object is still written to: the id it kept from the call above is
    // replaced by -1.
    EXPECT_EQ(AddObjectSprite(nullptr, object), -1);
    EXPECT_EQ(object.spriteId, -1);
}
