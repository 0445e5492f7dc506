#include "engine/particle_system.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "engine/emitter.h"
#include "engine/emitter_hol.h"
#include "engine/emitter_rain.h"
#include "engine/emitter_star_trail.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "tests/harness/engine_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/common/picture_writer.h"

namespace {

constexpr const char* kGlowing = "./data/gfx/Particles/Glowing.png";
constexpr const char* kStar = "./data/gfx/Particles/Star_Yellow.png";
constexpr const char* kRain = "./data/gfx/Particles/RainDrop.png";
constexpr const char* kMissing = "./data/gfx/Particles/Missing.png";

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

// The frame factor of a frame that took the longest step the game allows, 100 ms.
const float kSlowFrame = 100.0f / 16.6f;

// The draw that follows `count` draws after seeding, computed aside from the game's generator.
int32_t DrawAfter(uint32_t seed, int count)
{
    uint32_t state = seed;
    for (int i = 0; i <= count; ++i) {
        state = state * kMultiplier + kIncrement;
    }
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

// The seed after which the next draw is `value`.
uint32_t SeedBefore(int32_t value)
{
    // The multiplier's inverse modulo 2^32, by Newton's iteration.
    uint32_t inverse = kMultiplier;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - kMultiplier * inverse;
    }
    return ((static_cast<uint32_t>(value) << 16) - kIncrement) * inverse;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<uint32_t> pixels(8 * 8, 0x80FFFFFFu);
        for (const char* name : {"Glowing.png", "Star_Yellow.png", "RainDrop.png"}) {
            ASSERT_TRUE(tools::WriteAsset(data / (std::string("data/gfx/Particles/") + name),
                                          tools::EncodePng(8, 8, pixels)));
        }
        harness = std::make_unique<EngineHarness>(data.Path());
        ASSERT_TRUE(harness->Start());
        system = std::make_unique<ParticleSystem>();
        blank = std::make_unique<Emitter>(-1, 0);
        CrtSrand(1);
    }

    void TearDown() override
    {
        // The emitters take their layers from the harness's renderer, so they go first.
        blank.reset();
        system.reset();
        harness.reset();
        CrtSrand(1);
    }

    // An emitter of the type with its picture, placed at (x, y) with the given area.
    int32_t Make(int32_t type, const char* picture, float x, float y, float w, float h)
    {
        const int32_t id = system->CreateEmitter(type);
        EXPECT_GE(id, 0);
        EXPECT_EQ(system->SetEmitterTexture(id, picture), 1);
        system->SetEmitterOrigin(id, x, y);
        system->SetEmitterArea(id, w, h);
        return id;
    }

    // A missing emitter fails the test and reads as an empty one, so the rest of the
    // binary still runs.
    const Emitter& Get(int32_t id) const
    {
        if (const Emitter* emitter = system->FindEmitter(id)) {
            return *emitter;
        }
        ADD_FAILURE() << "no emitter " << id;
        return *blank;
    }

    Layer* LayerOf(int32_t id) const
    {
        return harness->FindLayer(("Emitter_" + std::to_string(id)).c_str(), "ParticleLayer");
    }

    void Updates(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            system->Update(dt);
        }
    }

    fixtures::TempDir data;
    std::unique_ptr<EngineHarness> harness;
    std::unique_ptr<ParticleSystem> system;
    std::unique_ptr<Emitter> blank;
};

}  // namespace

TEST_F(ParticleSystemTest, IdsCountFromZeroAreNeverReusedAndRefusalsUseNone)
{
    struct Case {
        int32_t type;
        int32_t id;
    };
    const Case cases[] = {{1, 0}, {2, -1}, {3, 1}, {0, -1}, {4, 2}, {5, -1}, {-1, -1}, {1, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(system->CreateEmitter(c.type), c.id) << "type " << c.type;
    }
    EXPECT_EQ(Get(0).GetType(), 1);
    EXPECT_EQ(Get(1).GetType(), 3);
    EXPECT_EQ(Get(2).GetType(), 4);
    EXPECT_STREQ(Get(2).GetGroup(), "Emitter_2");

    system->StopEmitter(3, true);
    EXPECT_EQ(system->CreateEmitter(4), 4);
    EXPECT_EQ(system->SetEmitterOrigin(3, 1.0f, 2.0f), -1);
    EXPECT_EQ(system->GetEmitterCount(), 4);
}

TEST_F(ParticleSystemTest, UnknownIdsFailEverySetterAndStopChangesNothing)
{
    const int32_t id = Make(1, kGlowing, 0, 0, 10, 10);
    for (int32_t unknown : {-1, id + 1, 1000}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(system->SetEmitterTexture(unknown, kGlowing), -1);
        EXPECT_EQ(system->SetEmitterTextureAndDepth(unknown, kGlowing, 5), -1);
        EXPECT_EQ(system->SetEmitterOrigin(unknown, 1, 1), -1);
        EXPECT_EQ(system->SetEmitterArea(unknown, 1, 1), -1);
        EXPECT_EQ(system->SetEmitterVisible(unknown, false), -1);
        system->StopEmitter(unknown, true);
        system->StopEmitter(unknown, false);
    }
    EXPECT_EQ(system->GetEmitterCount(), 1);
    EXPECT_FALSE(Get(id).IsStopped());
    EXPECT_NE(LayerOf(id), nullptr);
}

TEST_F(ParticleSystemTest, HoldsAThousandEmittersAndRefusesTheNextWithoutUsingAnId)
{
    for (int32_t i = 0; i < ParticleSystem::kMaxEmitters; ++i) {
        ASSERT_EQ(system->CreateEmitter(3), i);
    }
    EXPECT_EQ(system->CreateEmitter(1), -1);
    system->StopEmitter(500, true);
    EXPECT_EQ(system->CreateEmitter(1), 1000);
    EXPECT_EQ(system->GetEmitterCount(), 1000);
}

TEST_F(ParticleSystemTest, TextureMakesTheEmittersOwnLayerAtDepth2000)
{
    const int32_t first = system->CreateEmitter(1);
    const int32_t second = system->CreateEmitter(4);
    EXPECT_EQ(LayerOf(first), nullptr);
    EXPECT_FALSE(Get(first).HasTexture());

    EXPECT_EQ(system->SetEmitterTexture(first, kGlowing), 1);
    ASSERT_NE(LayerOf(first), nullptr);
    EXPECT_EQ(LayerOf(first)->GetDepth(), 2000);
    EXPECT_STREQ(LayerOf(first)->GetImagePath(), kGlowing);
    EXPECT_TRUE(Get(first).HasTexture());

    EXPECT_EQ(system->SetEmitterTextureAndDepth(second, kRain, 1900), 1);
    ASSERT_NE(LayerOf(second), nullptr);
    EXPECT_EQ(LayerOf(second)->GetDepth(), 1900);

    EXPECT_EQ(system->SetEmitterVisible(second, false), 1);
    EXPECT_FALSE(LayerOf(second)->IsVisible());
    EXPECT_TRUE(LayerOf(first)->IsVisible());
}

TEST_F(ParticleSystemTest, AMissingPictureLeavesNoLayerAndEveryLayerCallFails)
{
    const int32_t id = system->CreateEmitter(3);
    EXPECT_EQ(system->SetEmitterTexture(id, kMissing), -1);
    // The depth alone would have succeeded; the missing picture must still be reported.
    EXPECT_EQ(system->SetEmitterTextureAndDepth(id, kMissing, 1900), -1);
    EXPECT_EQ(system->SetEmitterVisible(id, false), -1);
    EXPECT_EQ(LayerOf(id), nullptr);
    EXPECT_FALSE(Get(id).HasTexture());
    EXPECT_FALSE(Get(id).IsVisible());

    // Without its layer it spawns nothing and leaves the random sequence alone.
    Updates(5, 1.0f);
    EXPECT_EQ(Get(id).GetParticleCount(), 0);
    EXPECT_EQ(CrtRand(), DrawAfter(1, 0));
}

TEST_F(ParticleSystemTest, SparklesDrawTheirNumbersInOrderFromTheFirstSeed)
{
    const int32_t id = Make(1, kGlowing, 100, 200, 50, 40);
    // Draw 41: 0.41 spawns none; draw 18467: 4.67 spawns four.
    system->Update(1.0f);
    EXPECT_EQ(Get(id).GetParticleCount(), 0);
    system->Update(1.0f);
    ASSERT_EQ(Get(id).GetParticleCount(), 4);

    const Particle& p = *Get(id).GetParticle(0);
    EXPECT_EQ(p.life, 134);
    EXPECT_FLOAT_EQ(p.spin, 0.025f);
    EXPECT_FLOAT_EQ(p.xSpeed, 0.3f);
    EXPECT_FLOAT_EQ(p.ySpeed, -0.325f);
    EXPECT_FLOAT_EQ(p.x, 119.3f);
    EXPECT_FLOAT_EQ(p.y, 203.675f);
    EXPECT_EQ(p.width, 5.0f);
    EXPECT_EQ(p.height, 5.0f);
    EXPECT_FLOAT_EQ(p.rotation, 0.025f);
    EXPECT_EQ(p.alpha, 0.0f);
    EXPECT_EQ(p.age, 1.0f);

    struct Expected {
        int32_t life;
        float x;
        float y;
    };
    const Expected others[] = {{112, 105.5f, 224.7f}, {111, 145.4f, 221.725f}, {141, 102.4f, 232.7f}};
    for (int32_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Particle& q = *Get(id).GetParticle(i);
        EXPECT_EQ(q.life, others[i - 1].life);
        EXPECT_FLOAT_EQ(q.x, others[i - 1].x);
        EXPECT_FLOAT_EQ(q.y, others[i - 1].y);
    }

    // Each particle is a live sprite of the emitter's layer, fully transparent at birth.
    Layer* layer = LayerOf(id);
    ASSERT_NE(layer, nullptr);
    for (int32_t i = 0; i < 4; ++i) {
        const SpriteVertex* v = layer->GetSpriteVertices(Get(id).GetParticle(i)->sprite);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v[0].color >> 24, 0u);
    }
    // Two spawn counts and six draws for each of the four.
    EXPECT_EQ(CrtRand(), DrawAfter(1, 26));
}

TEST_F(ParticleSystemTest, EachKindDrawsItsOwnNumbersAtASlowFrame)
{
    struct Case {
        int32_t type;
        const char* picture;
        int32_t count;  // after three updates
        int draws;
        int32_t life;  // of the first particle
        float spin;
        float x;
        float xSpeed;
        float ySpeed;
        float size;
        float alpha;
    };
    const Case cases[] = {
        {1, kGlowing, 29, 177, 117, 0.045f, 103.614456f, 0.2f, -0.325f, 10.560704f, 0.205952f},
        {3, kStar, 18, 93, 67, 0.045f, 100.0f, 0.0f, -0.35f, 14.710483f, 0.3596475f},
        {4, kRain, 50, 203, 67, 0.0f, 124.963852f, -0.5f, 18.0f, 38.4f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CrtSrand(1);
        const int32_t id = Make(c.type, c.picture, 100, 200, 50, 40);
        Updates(3, kSlowFrame);
        ASSERT_EQ(Get(id).GetParticleCount(), c.count);
        EXPECT_EQ(CrtRand(), DrawAfter(1, c.draws));
        const Particle& p = *Get(id).GetParticle(0);
        EXPECT_EQ(p.life, c.life);
        EXPECT_FLOAT_EQ(p.spin, c.spin);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.xSpeed, c.xSpeed);
        EXPECT_FLOAT_EQ(p.ySpeed, c.ySpeed);
        EXPECT_FLOAT_EQ(p.width, c.size);
        EXPECT_FLOAT_EQ(p.height, c.size);
        EXPECT_FLOAT_EQ(p.alpha, c.alpha);
        EXPECT_FLOAT_EQ(p.age, 3 * kSlowFrame);
        system->StopEmitter(id, true);
    }
}

TEST_F(ParticleSystemTest, SpawnCountsKeepTheSinglePrecisionConstants)
{
    struct Case {
        int32_t type;
        int32_t draw;
        float dt;
        int32_t spawned;
    };
    const Case cases[] = {
        {1, 100, 1.0f, 0},  // 100 x 0.01f is just below 1
        {1, 101, 1.0f, 1},         {1, 500, 1.0f, 4},         {1, 501, 1.0f, 5},
        {1, 999, 1.0f, 9},         {1, 1999, 1.0f, 9},        {3, 200, 1.0f, 0},
        {3, 201, 1.0f, 1},         {3, 999, 1.0f, 4},         {4, 999, 1.0f, 4},
        {4, 400, 1.0f, 1},  // 400 x 0.005f is just below 2
        {1, 500, kSlowFrame, 29},  // 30 asked for, cut to the cap
        {3, 999, kSlowFrame, 30},
        {4, 166, kSlowFrame, 4},  // 4.9999996
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " draw " + std::to_string(c.draw));
        const int32_t id = Make(c.type, c.type == 4 ? kRain : kGlowing, 0, 0, 100, 100);
        CrtSrand(SeedBefore(c.draw));
        system->Update(c.dt);
        EXPECT_EQ(Get(id).GetParticleCount(), c.spawned);
        system->StopEmitter(id, true);
    }
}

TEST_F(ParticleSystemTest, CapsCutTheSpawnToTheRoomLeft)
{
    // Three spawns of 9 leave 27 alive: a spawn of 5 is cut to 2, and then nothing fits.
    const int32_t id = Make(1, kGlowing, 0, 0, 100, 100);
    for (int32_t draw : {999, 999, 999, 501, 999}) {
        CrtSrand(SeedBefore(draw));
        system->Update(1.0f);
    }
    EXPECT_EQ(Get(id).GetParticleCount(), EmitterHOL::kCap);
    // Every emitter draws in every update: this one must not take the draws below.
    system->StopEmitter(id, true);

    // Spawns beyond the cap in one step draw for the cap only (one draw for the count,
    // then five or four per particle).
    struct Case {
        int32_t type;
        float dt;
        int32_t cap;
        int drawsPerParticle;
    };
    const Case cases[] = {
        {1, kSlowFrame, 29, 6},
        {3, 60.0f, 249, 5},
        {4, 75.0f, 349, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t e = Make(c.type, kStar, 0, 0, 100, 100);
        const uint32_t seed = SeedBefore(999);
        CrtSrand(seed);
        system->Update(c.dt);
        EXPECT_EQ(CrtRand(), DrawAfter(seed, 1 + c.cap * c.drawsPerParticle));
        system->StopEmitter(e, true);
    }
}

TEST_F(ParticleSystemTest, ASparkleFadesInToHalfItsLifeAndDiesOnItsUpdateAfterTheLast)
{
    // A seed whose first draw spawns one sparkle and whose second gives it life 100.
    uint32_t seed = 1;
    for (;; ++seed) {
        CrtSrand(seed);
        const int32_t count = CrtRand() % 1000;
        if (count > 100 && count < 200 && CrtRand() % 50 == 0) {
            break;
        }
    }
    const int32_t id = Make(1, kGlowing, 0, 0, 100, 100);
    CrtSrand(seed);
    system->Update(1.0f);
    ASSERT_EQ(Get(id).GetParticleCount(), 1);
    system->StopEmitter(id, false);
    const int32_t sprite = Get(id).GetParticle(0)->sprite;

    Updates(49, 1.0f);
    EXPECT_LT(Get(id).GetParticle(0)->alpha, 1.0f);
    system->Update(1.0f);  // the 51st: age 50 before it
    const Particle& peak = *Get(id).GetParticle(0);
    EXPECT_EQ(peak.alpha, 1.0f);
    EXPECT_EQ(peak.width, 32.0f);
    EXPECT_EQ(LayerOf(id)->GetSpriteVertices(sprite)[0].color >> 24, 255u);

    Updates(49, 1.0f);
    ASSERT_EQ(Get(id).GetParticleCount(), 1);
    // Its last alpha came from age 99.
    EXPECT_NEAR(Get(id).GetParticle(0)->alpha, 0.02f, 1e-6f);
    // The 101st removes it, and with it the stopped emitter and its layer.
    system->Update(1.0f);
    EXPECT_EQ(system->FindEmitter(id), nullptr);
    EXPECT_EQ(LayerOf(id), nullptr);
}

TEST_F(ParticleSystemTest, LifetimesAtASlowFrame)
{
    // Seed 1 at the slowest frame: two sparkles of life 117 and 108 in the first update.
    const int32_t id = Make(1, kGlowing, 100, 200, 50, 40);
    system->Update(kSlowFrame);
    system->StopEmitter(id, false);
    ASSERT_EQ(Get(id).GetParticleCount(), 2);
    EXPECT_EQ(Get(id).GetParticle(0)->life, 117);
    EXPECT_EQ(Get(id).GetParticle(1)->life, 108);

    Updates(16, kSlowFrame);  // 17 updates: aged 102.4
    EXPECT_EQ(Get(id).GetParticleCount(), 2);
    system->Update(kSlowFrame);  // 18: 108.43 > 108
    ASSERT_EQ(Get(id).GetParticleCount(), 1);
    EXPECT_EQ(Get(id).GetParticle(0)->life, 117);
    system->Update(kSlowFrame);  // 19: 114.46
    EXPECT_EQ(Get(id).GetParticleCount(), 1);
    system->Update(kSlowFrame);  // 20: 120.48 > 117
    EXPECT_EQ(system->FindEmitter(id), nullptr);
    EXPECT_EQ(LayerOf(id), nullptr);
}

TEST_F(ParticleSystemTest, AStoppedEmitterDrawsOncePerUpdateUntilItsLastParticleDies)
{
    // Seed 1 at dt 1: four sparkles in the second update, the longest-lived of life 141.
    const int32_t id = Make(1, kGlowing, 100, 200, 50, 40);
    Updates(2, 1.0f);
    system->StopEmitter(id, false);
    ASSERT_TRUE(Get(id).IsStopped());

    struct Step {
        int update;  // counted from the first
        int32_t alive;
    };
    // Lives 134, 112, 111, 141 from update 2: each goes in update 2 + life.
    const Step steps[] = {{112, 4}, {113, 3}, {114, 2}, {135, 2}, {136, 1}, {142, 1}};
    int done = 2;
    for (const Step& s : steps) {
        Updates(s.update - done, 1.0f);
        done = s.update;
        ASSERT_NE(system->FindEmitter(id), nullptr) << s.update;
        EXPECT_EQ(Get(id).GetParticleCount(), s.alive) << s.update;
        EXPECT_EQ(LayerOf(id)->GetUsedSlots() - LayerOf(id)->GetRemovedSlots(), s.alive);
    }
    EXPECT_EQ(CrtRand(), DrawAfter(1, 26 + 140));
    CrtSrand(SeedBefore(999));  // would spawn 9 if it were running
    system->Update(1.0f);
    EXPECT_EQ(system->FindEmitter(id), nullptr);
    EXPECT_EQ(LayerOf(id), nullptr);
}

TEST_F(ParticleSystemTest, StopAllAndDestroyNow)
{
    const int32_t bare = system->CreateEmitter(1);  // never textured
    const int32_t running = Make(4, kRain, 0, 0, 100, 100);
    const int32_t doomed = Make(3, kStar, 0, 0, 100, 100);
    Updates(10, 1.0f);
    ASSERT_GT(Get(running).GetParticleCount(), 0);
    ASSERT_GT(Get(doomed).GetParticleCount(), 0);

    system->StopEmitter(doomed, true);
    EXPECT_EQ(system->FindEmitter(doomed), nullptr);
    EXPECT_EQ(LayerOf(doomed), nullptr);
    EXPECT_EQ(system->GetEmitterCount(), 2);

    system->StopAll();
    EXPECT_TRUE(Get(bare).IsStopped());
    EXPECT_TRUE(Get(running).IsStopped());
    const int32_t before = Get(running).GetParticleCount();
    system->Update(1.0f);
    // The bare one had nothing to wait for; the rain keeps its drops until they die.
    EXPECT_EQ(system->FindEmitter(bare), nullptr);
    ASSERT_NE(system->FindEmitter(running), nullptr);
    EXPECT_LE(Get(running).GetParticleCount(), before);
    EXPECT_NE(LayerOf(running), nullptr);
    Updates(80, 1.0f);
    EXPECT_EQ(system->GetEmitterCount(), 0);
    EXPECT_EQ(LayerOf(running), nullptr);
}

TEST_F(ParticleSystemTest, RainDropsAreSizedAndFadedByTheirSpeed)
{
    const int32_t id = Make(4, kRain, 0, -300, 1024, 300);
    std::set<float> speeds;
    for (int i = 0; i < 40; ++i) {
        system->Update(1.0f);
        for (int32_t k = 0; k < Get(id).GetParticleCount(); ++k) {
            const Particle& p = *Get(id).GetParticle(k);
            speeds.insert(p.ySpeed);
            EXPECT_EQ(p.xSpeed, -0.5f);
            EXPECT_EQ(p.rotation, 0.0f);
            EXPECT_EQ(p.spin, 0.0f);
            if (p.ySpeed == 10.0f) {
                EXPECT_NEAR(p.alpha, 0.667f, 0.001f);
                EXPECT_NEAR(p.width, 21.33f, 0.01f);
            } else if (p.ySpeed >= 16.0f) {
                EXPECT_EQ(p.alpha, 1.0f);
                EXPECT_FLOAT_EQ(p.width, p.ySpeed / 15.0f * 32.0f);
            }
        }
    }
    EXPECT_EQ(speeds, (std::set<float>{10.0f, 12.0f, 14.0f, 16.0f, 18.0f}));
}

TEST_F(ParticleSystemTest, SpawnAreaSidesOfZeroOrBelowStillTakeTheirDraw)
{
    // An untouched emitter spawns off the screen, -1000 to -101 on both axes.
    const int32_t offscreen = system->CreateEmitter(1);
    EXPECT_EQ(Get(offscreen).GetOriginX(), -1000.0f);
    EXPECT_EQ(Get(offscreen).GetAreaHeight(), -900.0f);
    ASSERT_EQ(system->SetEmitterTexture(offscreen, kGlowing), 1);
    const int32_t flat = Make(1, kGlowing, 10, 20, 0.5f, 0);
    Updates(30, 1.0f);
    ASSERT_GT(Get(offscreen).GetParticleCount(), 0);
    for (int32_t k = 0; k < Get(offscreen).GetParticleCount(); ++k) {
        const Particle& p = *Get(offscreen).GetParticle(k);
        const float x = p.x - p.age * p.xSpeed;
        const float y = p.y - p.age * p.ySpeed;
        EXPECT_GE(x, -1000.01f);
        EXPECT_LE(x, -100.99f);
        EXPECT_GE(y, -1000.01f);
        EXPECT_LE(y, -100.99f);
    }
    ASSERT_GT(Get(flat).GetParticleCount(), 0);
    for (int32_t k = 0; k < Get(flat).GetParticleCount(); ++k) {
        const Particle& p = *Get(flat).GetParticle(k);
        EXPECT_NEAR(p.x - p.age * p.xSpeed, 10.0f, 0.001f);
        EXPECT_NEAR(p.y - p.age * p.ySpeed, 20.0f, 0.001f);
    }

    // The same first two updates as the placed sparkles: the empty sides drew as well.
    system.reset();
    system = std::make_unique<ParticleSystem>();
    Make(1, kGlowing, 0, 0, 0, -0.9f);
    CrtSrand(1);
    Updates(2, 1.0f);
    EXPECT_EQ(CrtRand(), DrawAfter(1, 26));
}
