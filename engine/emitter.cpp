#include "engine/emitter.h"

#include <cmath>

#include "engine/crt_rand.h"
#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/strings.h"

namespace {

Renderer* EngineRenderer()
{
    return GetEngineServices().renderer;
}

// A side of the spawn area in whole pixels. Every side longer than the largest draw gives
// the draw itself, so clamping only keeps huge or broken sizes out of an overflowing conversion.
int32_t WholeSide(float size)
{
    constexpr float kLimit = 1.0e9f;
    if (std::isnan(size)) {
        return 0;
    }
    if (size >= kLimit) {
        return static_cast<int32_t>(kLimit);
    }
    if (size <= -kLimit) {
        return -static_cast<int32_t>(kLimit);
    }
    return static_cast<int32_t>(size);
}

// The remainder takes the sign of the draw, never negative, so a negative side still gives
// offsets 0 to |side| - 1; a side of 0 gives 0.
int32_t Offset(int32_t draw, int32_t side)
{
    return side == 0 ? 0 : draw % side;
}

// How many particles the frame asks for: the constant is a float widened to double, so
// 100 x 0.01f stays just below 1 and spawns none.
int32_t SpawnWanted(float dt, int32_t draw, float spawnFactor, int32_t cap)
{
    const double wanted =
        static_cast<double>(dt) * ((draw % 1000) * static_cast<double>(spawnFactor));
    if (!(wanted > 0.0)) {
        return 0;
    }
    // Anything above the cap ends at the cap below; this keeps the conversion in range.
    if (wanted >= static_cast<double>(cap) + 1.0) {
        return cap + 1;
    }
    return static_cast<int32_t>(wanted);
}

}  // namespace

Emitter::Emitter(int32_t id, int32_t type) : emitterId(id), emitterType(type)
{
    FormatString(group, "Emitter_%d", id);
}

Emitter::~Emitter()
{
    // The layer takes the particles' sprites with it.
    if (Renderer* renderer = EngineRenderer()) {
        renderer->RemoveLayer(group, kLayerName);
    }
}

void Emitter::Update(float) {}

int Emitter::SetTexture(const char* path)
{
    Renderer* renderer = EngineRenderer();
    if (!renderer) {
        return -1;
    }
    renderer->AddLayer(group, kLayerName, path);
    renderer->SetLayerDepth(group, kLayerName, kDefaultDepth);
    if (!renderer->FindLayer(group, kLayerName)) {
        return -1;
    }
    hasTexture = true;
    return 1;
}

int Emitter::SetDepth(int32_t depth)
{
    Renderer* renderer = EngineRenderer();
    return renderer && renderer->SetLayerDepth(group, kLayerName, depth) == 0 ? 1 : -1;
}

int Emitter::SetOrigin(float x, float y)
{
    originX = x;
    originY = y;
    return 1;
}

int Emitter::SetArea(float width, float height)
{
    areaWidth = width;
    areaHeight = height;
    return 1;
}

int Emitter::SetVisible(bool value)
{
    visible = value;
    Layer* layer = FindOwnLayer();
    if (!layer) {
        return -1;
    }
    layer->SetVisible(value);
    return 1;
}

const Particle* Emitter::GetParticle(int32_t index) const
{
    if (index < 0 || index >= GetParticleCount()) {
        return nullptr;
    }
    return &particles[static_cast<size_t>(index)];
}

Layer* Emitter::FindOwnLayer() const
{
    Renderer* renderer = EngineRenderer();
    return renderer ? renderer->FindLayer(group, kLayerName) : nullptr;
}

void Emitter::RunFrame(float dt, float spawnFactor, int32_t cap)
{
    // Without its layer an emitter stands still and leaves the random sequence alone.
    Layer* layer = FindOwnLayer();
    if (!layer) {
        return;
    }

    // Drawn in every frame, also while stopped, so the sequence of the other users moves on.
    const int32_t draw = CrtRand();
    int32_t spawn = SpawnWanted(dt, draw, spawnFactor, cap);
    const int32_t count = GetParticleCount();
    if (count + spawn > cap) {
        spawn = cap - count;
    }
    if (stopped) {
        spawn = 0;
    }

    for (int32_t i = 0; i < spawn && GetParticleCount() < kMaxParticles; ++i) {
        Particle particle;
        InitParticle(particle);
        particle.sprite = layer->AddSprite(particle.x, particle.y, particle.x + particle.width,
                                           particle.y + particle.height, 0.0f, 0.0f, 1.0f, 1.0f,
                                           0.0f);
        particles.push_back(particle);
    }

    for (Particle& particle : particles) {
        MoveParticle(particle, dt);
        layer->SetSprite(particle.sprite, particle.x, particle.y, particle.x + particle.width,
                         particle.y + particle.height, 0.0f, 0.0f, 1.0f, 1.0f, particle.rotation);
        layer->SetSpriteAlpha(particle.sprite, particle.alpha);
    }

    // The dead leave in spawn order; the living keep theirs.
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& particle = particles[i];
        if (static_cast<float>(particle.life) < particle.age) {
            layer->RemoveSprite(particle.sprite);
        } else {
            particles[kept++] = particle;
        }
    }
    particles.resize(kept);
}

void Emitter::InitParticle(Particle&) {}

void Emitter::MoveParticle(Particle&, float) {}

void Emitter::DrawPosition(Particle& particle) const
{
    const int32_t xDraw = CrtRand();
    particle.x = static_cast<float>(Offset(xDraw, WholeSide(areaWidth))) + originX;
    const int32_t yDraw = CrtRand();
    particle.y = static_cast<float>(Offset(yDraw, WholeSide(areaHeight))) + originY;
}

void Emitter::MoveFading(Particle& particle, float dt)
{
    const double step = dt;
    particle.x = static_cast<float>(particle.x + step * particle.xSpeed);
    particle.y = static_cast<float>(particle.y + step * particle.ySpeed);
    // From the age before this tick: full at half its life, gone at both ends.
    double alpha = 1.0 - std::fabs(static_cast<double>(particle.age) / particle.life - 0.5) * 2.0;
    alpha = alpha < 0.0 ? 0.0 : (alpha > 1.0 ? 1.0 : alpha);
    particle.alpha = static_cast<float>(alpha);
    const float size = static_cast<float>(particle.alpha * static_cast<double>(kFadingSizeGrowth) +
                                          static_cast<double>(kFadingSizeSmallest));
    particle.width = size;
    particle.height = size;
    particle.rotation = static_cast<float>(particle.rotation + step * particle.spin);
    particle.age = static_cast<float>(particle.age + step);
}

void Emitter::MoveSteady(Particle& particle, float dt)
{
    const double step = dt;
    particle.x = static_cast<float>(particle.x + step * particle.xSpeed);
    particle.y = static_cast<float>(particle.y + step * particle.ySpeed);
    particle.age = static_cast<float>(particle.age + step);
}
