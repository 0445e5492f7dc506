// One source of particles: spawns them at random points of a rectangle and moves, sizes, fades
// and spins them as square sprites on a layer of its own ("ParticleLayer" in "Emitter_<id>").
// The kinds differ in their constants; the frame they run is shared.
#pragma once

#include <cstdint>
#include <vector>

class Layer;

struct Particle {
    int32_t sprite = -1;
    int32_t life = 0;  // ticks
    float age = 0.0f;  // ticks
    float x = 0.0f;    // top-left
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float alpha = 0.0f;
    float rotation = 0.0f;  // radians
    float xSpeed = 0.0f;    // pixels per tick
    float ySpeed = 0.0f;
    float spin = 0.0f;  // radians per tick
};

class Emitter {
public:
    static constexpr int32_t kMaxParticles = 1000;
    static constexpr int32_t kDefaultDepth = 2000;
    static constexpr const char* kLayerName = "ParticleLayer";
    // Until the caller places it, an emitter spawns off the screen, between -1000 and -101.
    static constexpr float kDefaultOrigin = -1000.0f;
    static constexpr float kDefaultArea = -900.0f;
    // A fading particle's side: the smallest at both ends of its life, this much larger at
    // full alpha.
    static constexpr float kFadingSizeSmallest = 5.0f;
    static constexpr float kFadingSizeGrowth = 27.0f;

    Emitter(int32_t id, int32_t type);
    virtual ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Nothing in the base; each kind runs the shared frame with its own constants.
    virtual void Update(float dt);

    int SetTexture(const char* path);  // 1, or -1 when the picture gave no layer
    int SetDepth(int32_t depth);       // 1, or -1 without a layer
    int SetOrigin(float x, float y);
    int SetArea(float width, float height);
    int SetVisible(bool value);  // 1, or -1 without a layer (the flag is kept anyway)
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) { stopped = value; }
    int32_t GetParticleCount() const { return static_cast<int32_t>(particles.size()); }
    int32_t GetId() const { return emitterId; }

    // Read access for tests and tools.
    int32_t GetType() const { return emitterType; }
    const char* GetGroup() const { return group; }
    bool HasTexture() const { return hasTexture; }
    bool IsVisible() const { return visible; }
    float GetOriginX() const { return originX; }
    float GetOriginY() const { return originY; }
    float GetAreaWidth() const { return areaWidth; }
    float GetAreaHeight() const { return areaHeight; }
    // A live particle in spawn order, or null past the last.
    const Particle* GetParticle(int32_t index) const;

protected:
    // The frame of every kind: spawn count, spawning, moving, removing the dead.
    void RunFrame(float dt, float spawnFactor, int32_t cap);
    // The kind's draws for a new particle, in its order; DrawPosition sits among them.
    virtual void InitParticle(Particle& particle);
    virtual void MoveParticle(Particle& particle, float dt);
    // The x then the y of a new particle: one draw each, also for an empty side.
    void DrawPosition(Particle& particle) const;
    // Rises and drifts while it fades in to half its life and out again, growing with its alpha.
    static void MoveFading(Particle& particle, float dt);
    // Keeps its size, alpha and rotation; only moves.
    static void MoveSteady(Particle& particle, float dt);

private:
    Layer* FindOwnLayer() const;

    int32_t emitterId = 0;
    int32_t emitterType = 0;
    char group[256] = {};
    bool stopped = false;
    bool hasTexture = false;
    float originX = kDefaultOrigin;
    float originY = kDefaultOrigin;
    float areaWidth = kDefaultArea;
    float areaHeight = kDefaultArea;
    std::vector<Particle> particles;
    bool visible = true;
};
