#include "engine/emitter_rain.h"

#include "engine/crt_rand.h"

namespace {

constexpr float kSlant = -0.5f;
// A drop at this speed or faster is fully opaque; its size grows with the speed.
constexpr double kOpaqueSpeed = 15.0;
constexpr double kSizeAtOpaqueSpeed = 32.0;

}  // namespace

void EmitterRain::Update(float dt)
{
    RunFrame(dt, kSpawnFactor, kCap);
}

// The draws in this order: life, x, y, y speed; no spin.
void EmitterRain::InitParticle(Particle& particle)
{
    particle.life = CrtRand() % 30 + 50;
    DrawPosition(particle);
    particle.xSpeed = kSlant;
    // 10 to 18 downward
    particle.ySpeed = static_cast<float>((CrtRand() % 5) * 2 + 10);
    const double speed = particle.ySpeed / kOpaqueSpeed;
    const float size = static_cast<float>(speed * kSizeAtOpaqueSpeed);
    particle.width = size;
    particle.height = size;
    particle.alpha = static_cast<float>(speed < 1.0 ? speed : 1.0);
}

void EmitterRain::MoveParticle(Particle& particle, float dt)
{
    MoveSteady(particle, dt);
}
