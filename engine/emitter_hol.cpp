#include "engine/emitter_hol.h"

#include "engine/crt_rand.h"

namespace {

// Single-precision constants in double arithmetic, as the sparkles have always moved.
constexpr float kSpinStep = 0.005f;
constexpr float kSpinBase = 0.025f;
constexpr float kDriftStep = 0.1f;
constexpr float kDriftBase = 0.1f;
constexpr float kRiseStep = 0.025f;
constexpr float kRiseBase = 0.25f;
constexpr float kSpawnSize = 5.0f;
constexpr int32_t kLifeBase = 100;
constexpr int32_t kLifeSpread = 50;
// Each speed is one of this many steps above its base.
constexpr int32_t kSpeedSteps = 5;

}  // namespace

void EmitterHOL::Update(float dt)
{
    RunFrame(dt, kSpawnFactor, kCap);
}

// The draws in this order: life, spin, x, y, x speed, y speed.
void EmitterHOL::InitParticle(Particle& particle)
{
    particle.life = CrtRand() % kLifeSpread + kLifeBase;
    particle.spin = static_cast<float>((CrtRand() % 5) * static_cast<double>(kSpinStep) +
                                       static_cast<double>(kSpinBase));
    DrawPosition(particle);
    // 0.2 to 0.6 to the right
    particle.xSpeed = static_cast<float>((kSpeedSteps - CrtRand() % kSpeedSteps) * static_cast<double>(kDriftStep) +
                                         static_cast<double>(kDriftBase));
    // 0.25 to 0.35 upward
    particle.ySpeed = static_cast<float>(-(CrtRand() % kSpeedSteps) * static_cast<double>(kRiseStep) -
                                         static_cast<double>(kRiseBase));
    particle.width = kSpawnSize;
    particle.height = kSpawnSize;
}

void EmitterHOL::MoveParticle(Particle& particle, float dt)
{
    MoveFading(particle, dt);
}

float EmitterHOL::LongestDrift()
{
    return static_cast<float>(kLifeBase + kLifeSpread - 1) * (kSpeedSteps * kDriftStep + kDriftBase);
}

float EmitterHOL::LongestRise()
{
    return static_cast<float>(kLifeBase + kLifeSpread - 1) *
           ((kSpeedSteps - 1) * kRiseStep + kRiseBase);
}
