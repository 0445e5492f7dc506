/*
 * Gives one kind of emitter its constants and starting values; the shared RunFrame calls back
 * InitParticle for each spawn and MoveParticle for each particle.
 */
#include "engine/emitter_hol.h"

#include "engine/crt_rand.h"

void EmitterHOL::Update(float dt)
{
    RunFrame(dt, kSpawnFactor, kCap);
}

// The draws in this order: life, spin, x, y, x speed, y speed.
void EmitterHOL::InitParticle(Particle& particle)
{
    // From kLifeBase up to kLifeBase + kLifeSpread - 1 ticks.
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
    // Used only when the sprite is added: MoveFading sets the size from the alpha later in the
    // same frame.
    particle.width = kSpawnSize;
    particle.height = kSpawnSize;
}

void EmitterHOL::MoveParticle(Particle& particle, float dt)
{
    MoveFading(particle, dt);
}
