/*
 * Checks a picture band of two halves, each one width wide, that scrolls sideways without a gap.
 * One offset places the first half; SecondHalfX puts the second one width before or after it, and
 * Wrap sends the offset to the other side once it has passed one width. The first two tests check
 * these rules by table, without a renderer. The others run Create, Update and Remove on a headless
 * renderer, where Create sets the starting offset that each Update then moves.
 */
#include "scenes/scrolling_strip.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/renderer_fixture.h"

TEST(ScrollingStripRulesTest, SecondHalfFollowsOrPrecedesTheFirst)
{
    struct Case {
        float offset, speed, width, second;
    };
    // At -10 the first half covers -10 to 790, so the second begins at 790. At 10 the gap is on
    // the left, and the second begins at -790 and ends at 10. The speed decides only at exactly 0,
    // where the second half waits on the side the band comes from.
    const Case cases[] = {
        {-10.0f, 2.0f, 800.0f, 790.0f},    // coming in from the left: after
        {0.0f, 2.0f, 800.0f, -800.0f},     // fully in: the second comes round before it
        {10.0f, 2.0f, 800.0f, -790.0f},
        {0.0f, 0.0f, 800.0f, 800.0f},      // standing still counts as moving left
        {0.0f, -2.0f, 800.0f, 800.0f},
        {-10.0f, -2.0f, 800.0f, 790.0f},
        {10.0f, -2.0f, 800.0f, -790.0f},
        {-10.0f, 3.0f, 1024.0f, 1014.0f},
        {10.0f, -3.0f, 1024.0f, -1014.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScrollingStrip::SecondHalfX(c.offset, c.speed, c.width), c.second)
            << c.offset << " " << c.speed << " " << c.width;
    }
}

TEST(ScrollingStripRulesTest, WrapsOnlyPastOneWidthInTheDirectionOfTravel)
{
    struct Case {
        float offset, speed, width, wrapped;
    };
    // The limit itself does not wrap: 800 stays, while 801 becomes -800, dropping the overshoot of
    // 1. Past the limit on the side it comes from, the band is left alone, so -801 moving right
    // stays -801. Speed 0 again counts as moving left.
    const Case cases[] = {
        {801.0f, 2.0f, 800.0f, -800.0f},
        {800.0f, 2.0f, 800.0f, 800.0f},
        {-801.0f, 2.0f, 800.0f, -801.0f},
        {-801.0f, -2.0f, 800.0f, 800.0f},
        {-800.0f, -2.0f, 800.0f, -800.0f},
        {-801.0f, 0.0f, 800.0f, 800.0f},
        {801.0f, -2.0f, 800.0f, 801.0f},
        {1025.0f, 1.0f, 1024.0f, -1024.0f},
        {-1025.0f, -1.0f, 1024.0f, 1024.0f},
        {1000.0f, 1.0f, 1024.0f, 1000.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScrollingStrip::Wrap(c.offset, c.speed, c.width), c.wrapped)
            << c.offset << " " << c.speed << " " << c.width;
    }
}

namespace {

class ScrollingStripTest : public HeadlessRendererFixture {
protected:
    void SetUp() override
    {
        HeadlessRendererFixture::SetUp();
        SetClientSize(1024, 768);
        strip = SolidPicture("Strip.png", 16, 8, 0xFF208040u);
    }

    // Left edge of a half on screen, as the layer last wrote it.
    float LeftOf(const ScrollingStrip& s, int32_t half)
    {
        // The layer must exist here. A half without vertices gives a value so far off that the
        // distance between the halves cannot pass for one width.
        const SpriteVertex* v =
            renderer->FindLayer("Scene", ScrollingStrip::kLayerName)->GetSpriteVertices(
                s.GetSpriteId(half));
        return v ? std::min(v[0].x, v[4].x) : -99999.0f;
    }

    std::string strip;
};

}  // namespace

TEST_F(ScrollingStripTest, BandMovesAsOneAndWrapsRound)
{
    Make(false, false);
    ScrollingStrip s(800.0f, true);
    s.Create(renderer.get(), "Scene", strip.c_str(), 100, 2.0f, 101);
    ASSERT_TRUE(s.IsOn());
    EXPECT_FLOAT_EQ(s.GetOffset(), -800.0f);
    EXPECT_EQ(renderer->FindLayer("Scene", ScrollingStrip::kLayerName)->GetDepth(), 101);

    s.Update(renderer.get(), "Scene", 1.0f);
    EXPECT_FLOAT_EQ(s.GetOffset(), -798.0f);
    EXPECT_NEAR(LeftOf(s, 1) - LeftOf(s, 0), 800.0f, 0.01f);
    // 399 steps of 2 take the offset from -798 to 0, where the second half changes from after the
    // first to before it.
    for (int i = 0; i < 399; ++i) {
        s.Update(renderer.get(), "Scene", 1.0f);
    }
    EXPECT_FLOAT_EQ(s.GetOffset(), 0.0f);
    EXPECT_NEAR(LeftOf(s, 1) - LeftOf(s, 0), -800.0f, 0.01f);
    // 400 steps reach exactly 800, which does not wrap yet; the last one makes 802.
    for (int i = 0; i < 401; ++i) {
        s.Update(renderer.get(), "Scene", 1.0f);
    }
    EXPECT_FLOAT_EQ(s.GetOffset(), -800.0f);  // 802 wrapped round

    // Created again, a strip moving left starts on the right.
    s.Create(renderer.get(), "Scene", strip.c_str(), 100, -1.0f, 1);
    EXPECT_FLOAT_EQ(s.GetOffset(), 800.0f);
    EXPECT_EQ(renderer->FindLayer("Scene", ScrollingStrip::kLayerName)->GetDepth(), 1);
}

TEST_F(ScrollingStripTest, HardwareOnlyStandsStillInSoftwareAndAMissingLayerStillMoves)
{
    MakeSoftware(false);
    ASSERT_FALSE(renderer->IsHardware());
    ScrollingStrip hardwareOnly(800.0f, true);
    ScrollingStrip always(1024.0f, false);
    hardwareOnly.Create(renderer.get(), "A", strip.c_str(), 0, 2.0f, 101);
    always.Create(renderer.get(), "B", strip.c_str(), 0, 2.0f, 101);
    hardwareOnly.Update(renderer.get(), "A", 1.0f);
    always.Update(renderer.get(), "B", 1.0f);
    // Both strips had the same update, but the one limited to hardware keeps its starting offset,
    // while the other goes from -1024 to -1022.
    EXPECT_FLOAT_EQ(hardwareOnly.GetOffset(), -800.0f);
    EXPECT_FLOAT_EQ(always.GetOffset(), -1022.0f);

    renderer->RemoveLayer("B", ScrollingStrip::kLayerName);
    always.Update(renderer.get(), "B", 1.0f);
    EXPECT_FLOAT_EQ(always.GetOffset(), -1020.0f);

    ScrollingStrip broken(800.0f, false);
    broken.Create(renderer.get(), "C", (dir / "Missing.png").c_str(), 0, 2.0f, 101);
    EXPECT_FALSE(broken.IsOn());
    EXPECT_EQ(renderer->FindLayer("C", ScrollingStrip::kLayerName), nullptr);
    // This strip's layer was removed above, so Remove has to cope with a layer that is already
    // gone.
    always.Remove(renderer.get(), "B");
    hardwareOnly.Remove(renderer.get(), "A");
    EXPECT_FALSE(hardwareOnly.IsOn());
    EXPECT_EQ(renderer->FindLayer("A", ScrollingStrip::kLayerName), nullptr);
}
