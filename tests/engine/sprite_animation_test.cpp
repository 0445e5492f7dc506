#include "engine/sprite_animation.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "tests/engine/renderer_fixture.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/sound_assets.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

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

TEST_F(SpriteAnimationTest, RewindStartsTheRunAgainFromFrameZero)
{
    // Cells of 512: two frames of two ticks each.
    SpriteAnimation a(0.0f, 0.0f, true, 2, 512, 0, sheet);
    a.Update(1.0f);
    a.Update(1.0f);
    a.Update(1.0f);
    ASSERT_EQ(a.GetFrame(), 1);
    EXPECT_EQ(a.Rewind(), 1);
    EXPECT_EQ(a.GetFrame(), 0);
    // The position went back too: frame 0 shows for two full ticks again.
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 0);
    float x, y, u, v;
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(u, 0.0f);
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 1);

    // A finished one-shot stays finished.
    SpriteAnimation once(0.0f, 0.0f, false, 1, 512, 0, sheet);
    once.Update(1.0f);
    once.Update(1.0f);
    ASSERT_TRUE(once.IsFinished());
    once.Rewind();
    once.Update(1.0f);
    EXPECT_TRUE(once.IsFinished());
    EXPECT_EQ(once.GetFrame(), 0);
}

TEST_F(SpriteAnimationTest, PlacementAndRotationWaitForTheNextUpdate)
{
    SpriteAnimation a(10.0f, 20.0f, true, 1, 128, 0, sheet);
    a.Update(1.0f);
    a.SetPlacement(200.0f, 100.0f, 0.0f);
    float x, y, u, v;
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    a.Update(1.0f);
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, 200.0f);
    EXPECT_FLOAT_EQ(y, 100.0f);

    // Half a turn about the frame's centre puts the first corner at the opposite one.
    a.SetRotation(static_cast<float>(M_PI));
    Corner(a, &x, &y, &u, &v);
    EXPECT_FLOAT_EQ(x, 200.0f);
    a.Update(1.0f);
    Corner(a, &x, &y, &u, &v);
    EXPECT_NEAR(x, 328.0f, 1e-3f);
    EXPECT_NEAR(y, 228.0f, 1e-3f);
    // The placement's angle is the same rotation: a quarter turn (clockwise on the screen)
    // takes the first corner to the top right.
    a.SetPlacement(0.0f, 0.0f, static_cast<float>(M_PI / 2));
    a.Update(1.0f);
    Corner(a, &x, &y, &u, &v);
    EXPECT_NEAR(x, 128.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
}

namespace {

// Animations with a sound need the engine's sound manager: the engine harness on the
// headless backends, with one sound of 100 ms and one of 200 ms.
class SpriteAnimationSoundTest : public ::testing::Test {
protected:
    static constexpr uint32_t kShortFrames = 2205;
    static constexpr uint32_t kLongFrames = 4410;

    void SetUp() override
    {
        WriteSound("data/sfx/Short.ogg", kShortFrames);
        WriteSound("data/sfx/Long.ogg", kLongFrames);
        std::vector<uint32_t> pixels(16 * 16, 0xFFFFFFFFu);
        ASSERT_TRUE(
            tools::WriteAsset(data / "data/gfx/Sheet.png", tools::EncodePng(16, 16, pixels)));
        harness = std::make_unique<EngineHarness>(data.Path());
        ASSERT_TRUE(harness->Start());
        Renderer* renderer = harness->GetRenderer();
        ASSERT_EQ(renderer->AddLayer("TEST", "Sheet", "./data/gfx/Sheet.png"), 0);
        sheet = renderer->FindLayer("TEST", "Sheet");
        sounds = harness->GetSoundManager();
        ASSERT_NE(sounds, nullptr);
    }

    void WriteSound(const char* rel, uint32_t frames)
    {
        ASSERT_TRUE(fixtures::WriteToneOgg(data / rel, frames));
    }

    // The device buffer of the sound of that length, or null once it is gone.
    const platform::HeadlessSound::Buffer* BufferOf(uint32_t frames)
    {
        return harness->sound.FindByFrames(frames);
    }

    fixtures::TempDir data;
    std::unique_ptr<EngineHarness> harness;
    Layer* sheet = nullptr;
    SoundManager* sounds = nullptr;
};

}  // namespace

TEST_F(SpriteAnimationSoundTest, TheSoundPlaysOnEveryUpdateThatBeginsOnFrameZero)
{
    // Two frames of two ticks, looping: updates 1, 2, 5, 6, 9 ... begin on frame 0.
    SpriteAnimation a(0.0f, 0.0f, true, 2, 512, 0, sheet);
    EXPECT_EQ(a.SetSound("./data/sfx/Short.ogg"), 0);
    const platform::HeadlessSound::Buffer* b = BufferOf(kShortFrames);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->starts, 0);
    const int32_t kStarts[] = {1, 2, 2, 2, 3, 4, 4, 4, 5};
    for (int i = 0; i < 9; ++i) {
        a.Update(1.0f);
        b = BufferOf(kShortFrames);
        EXPECT_EQ(b->starts, kStarts[i]) << "update " << i + 1;
        EXPECT_FALSE(b->looping);
        // Each play has ended before the next update.
        harness->clock.Advance(150);
    }
    // Played while it still sounds, it just goes on.
    a.Rewind();
    a.Update(1.0f);
    a.Update(1.0f);
    EXPECT_EQ(BufferOf(kShortFrames)->starts, 6);
    EXPECT_TRUE(BufferOf(kShortFrames)->playing);

    // Rewound in the middle of a run, the next update plays it again.
    harness->clock.Advance(150);
    a.Update(1.0f);
    ASSERT_EQ(a.GetFrame(), 1);
    a.Rewind();
    a.Update(1.0f);
    EXPECT_EQ(BufferOf(kShortFrames)->starts, 7);

    // Stopped, hidden or finished animations play nothing.
    harness->clock.Advance(150);
    a.Rewind();
    a.SetVisible(false);
    a.Update(1.0f);
    a.SetVisible(true);
    a.Stop();
    a.Update(1.0f);
    EXPECT_EQ(BufferOf(kShortFrames)->starts, 7);
}

TEST_F(SpriteAnimationSoundTest, SetSoundLoadsAnEffectAndReplacesTheOneBefore)
{
    auto a = std::make_unique<SpriteAnimation>(0.0f, 0.0f, true, 1, 128, 0, sheet);
    const int32_t before = sounds->GetSoundCount();
    EXPECT_EQ(a->SetSound("./data/sfx/Missing.ogg"), -1);
    EXPECT_EQ(sounds->GetSoundCount(), before);

    ASSERT_EQ(a->SetSound("./data/sfx/Short.ogg"), 0);
    EXPECT_EQ(sounds->GetSoundCount(), before + 1);
    // It follows the effects volume, not the music's.
    sounds->SetMasterVolume(1.0f);
    sounds->SetGroupVolume(3, 40);
    sounds->SetGroupVolume(1, 90);
    EXPECT_EQ(BufferOf(kShortFrames)->volume, Sound::VolumeToHundredthsDb(0.4f));

    // A second sound stops and unloads the first.
    a->Update(1.0f);
    ASSERT_TRUE(BufferOf(kShortFrames)->playing);
    ASSERT_EQ(a->SetSound("./data/sfx/Long.ogg"), 0);
    EXPECT_EQ(BufferOf(kShortFrames), nullptr);
    EXPECT_EQ(sounds->GetSoundCount(), before + 1);
    a->Rewind();
    a->Update(1.0f);
    ASSERT_NE(BufferOf(kLongFrames), nullptr);
    EXPECT_TRUE(BufferOf(kLongFrames)->playing);

    // Deleting the animation stops and unloads its sound and takes its sprite away.
    const int32_t sprite = a->GetSprite();
    a.reset();
    EXPECT_EQ(BufferOf(kLongFrames), nullptr);
    EXPECT_EQ(sounds->GetSoundCount(), before);
    EXPECT_EQ(sheet->GetSpriteVertices(sprite), nullptr);
}
