#include "engine/sprite_animation.h"

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "tests/engine/renderer_fixture.h"

namespace {

class SpriteAnimationTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        // Scale 1, so vertex positions are the logical ones plus one half.
        SetClientSize(1024, 768);
        Make(false, false);
        sheet = AddSolidLayer("TEST", "Sheet");
        ASSERT_NE(sheet, nullptr);
    }

    // Top-left corner and texture origin of the animation's sprite.
    void Corner(const SpriteAnimation& a, float* x, float* y, float* u, float* v)
    {
        const SpriteVertex* vtx = sheet->GetSpriteVertices(a.GetSprite());
        ASSERT_NE(vtx, nullptr);
        *x = vtx[0].x - 0.5f;
        *y = vtx[0].y - 0.5f;
        *u = vtx[0].u;
        *v = vtx[0].v;
    }

    Layer* sheet = nullptr;
};

}  // namespace

TEST_F(SpriteAnimationTest, ShowsEachFrameForItsTicksRowByRow)
{
    SpriteAnimation a(100.0f, 50.0f, false, 4, 128, 0, sheet);
    const SpriteVertex* vtx = sheet->GetSpriteVertices(a.GetSprite());
    ASSERT_NE(vtx, nullptr);
    EXPECT_FLOAT_EQ(vtx[4].x - vtx[0].x, 128.0f);
    EXPECT_FLOAT_EQ(vtx[4].y - vtx[0].y, 128.0f);

    // Frame 9 after 36 ticks: column 1 of row 1.
    for (int i = 0; i < 36; ++i) {
        a.Update(1.0f);
        EXPECT_EQ(a.GetFrame(), (i + 1) / 4) << i;
    }
    float x, y, u, v;
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    EXPECT_FLOAT_EQ(u, 0.125f);
    EXPECT_FLOAT_EQ(v, 1.0f / 6.0f);

    // The capped frame factor moves about one and a half frames per update.
    SpriteAnimation fast(0.0f, 0.0f, true, 4, 128, 0, sheet);
    fast.Update(6.024f);
    EXPECT_EQ(fast.GetFrame(), 1);
    fast.Update(6.024f);
    EXPECT_EQ(fast.GetFrame(), 3);
}

TEST_F(SpriteAnimationTest, AOneShotRemovesItsSpriteAfterTheLastFrame)
{
    SpriteAnimation a(0.0f, 0.0f, false, 1, 128, 0, sheet);
    for (int i = 0; i < 47; ++i) {
        a.Update(1.0f);
    }
    EXPECT_FALSE(a.IsFinished());
    EXPECT_EQ(sheet->GetUsedSlots(), 1);
    a.Update(1.0f);
    EXPECT_TRUE(a.IsFinished());
    // The only sprite of the layer is gone and the table emptied.
    EXPECT_EQ(sheet->GetUsedSlots(), 0);
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 48);

    // A looping one starts over instead.
    SpriteAnimation looping(0.0f, 0.0f, true, 1, 128, 0, sheet);
    for (int i = 0; i < 48; ++i) {
        looping.Update(1.0f);
    }
    EXPECT_EQ(looping.GetFrame(), 0);
    EXPECT_FALSE(looping.IsFinished());
}

TEST_F(SpriteAnimationTest, WaitsARandomNumberOfTicksBeforeEachRun)
{
    CrtSrand(1);
    // The first draw is 41: a wait of 41 mod 30 = 11 ticks, showing frame 0 meanwhile.
    SpriteAnimation a(0.0f, 0.0f, true, 1, 128, 30, sheet);
    EXPECT_EQ(a.GetFrame(), -11);
    for (int i = 0; i < 11; ++i) {
        a.Update(1.0f);
        float x, y, u, v;
        Corner(a, &x, &y, &u, &v);
        EXPECT_FLOAT_EQ(u, 0.0f);
        EXPECT_FLOAT_EQ(v, 0.0f);
    }
    EXPECT_EQ(a.GetFrame(), 0);
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 1);
}

TEST_F(SpriteAnimationTest, HiddenItParksAndHoldsItsFrame)
{
    SpriteAnimation a(10.0f, 10.0f, true, 1, 128, 0, sheet);
    a.Update(1.0f);
    a.Update(1.0f);
    a.SetVisible(false);
    a.Update(1.0f);
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 2);
    float x, y, u, v;
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, -1000.0f);
    a.SetVisible(true);
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 3);
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(SpriteAnimationTest, AlphaIsAppliedAgainAfterEveryFrameChange)
{
    SpriteAnimation a(0.0f, 0.0f, true, 1, 128, 0, sheet);
    a.SetAlpha(0.5f);
    EXPECT_EQ(sheet->GetSpriteVertices(a.GetSprite())[0].color, 0x7FFFFFFFu);
    a.Update(1.0f);
    EXPECT_EQ(sheet->GetSpriteVertices(a.GetSprite())[0].color, 0x7FFFFFFFu);

    // Stopped, it freezes on its frame.
    a.Stop();
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 1);
}

TEST_F(SpriteAnimationTest, WithoutALayerItStillCountsAndFinishes)
{
    SpriteAnimation a(0.0f, 0.0f, false, 1, 256, 0, nullptr);
    for (int i = 0; i < 12; ++i) {
        a.Update(1.0f);
    }
    EXPECT_TRUE(a.IsFinished());
    // A cell that does not fit the sheet makes an empty flip-book that ends at once.
    SpriteAnimation empty(0.0f, 0.0f, false, 1, 0, 0, sheet);
    empty.Update(1.0f);
    EXPECT_TRUE(empty.IsFinished());
}
