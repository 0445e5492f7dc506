#include "engine/emitter_star_trail.h"

#include "engine/crt_rand.h"

namespace {

// Single-precision constants in double arithmetic, as the stars have always moved.
constexpr float kSpinStep = 0.005f;
constexpr float kSpinBase = 0.025f;
constexpr float kRiseStep = 0.025f;
constexpr float kRiseBase = 0.25f;
constexpr float kSpawnSize = 5.0f;

}  // namespace

void EmitterStarTrail::Update(float dt)
{
    RunFrame(dt, kSpawnFactor, kCap);
}

// The draws in this order: life, spin, x, y, y speed; no drift.
void EmitterStarTrail::InitParticle(Particle& particle)
{
    particle.life = CrtRand() % 30 + 50;
    particle.spin = static_cast<float>((CrtRand() % 5) * static_cast<double>(kSpinStep) +
                                       static_cast<double>(kSpinBase));
    DrawPosition(particle);
    particle.xSpeed = 0.0f;
    particle.ySpeed = static_cast<float>(-(CrtRand() % 5) * static_cast<double>(kRiseStep) -
                                         static_cast<double>(kRiseBase));
    particle.width = kSpawnSize;
    particle.height = kSpawnSize;
}

void EmitterStarTrail::MoveParticle(Particle& particle, float dt)
{
    MoveFading(particle, dt);
}
