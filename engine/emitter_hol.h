// Rising sparkles that drift to the right: the glow over a scene's entrance.
#pragma once

#include "engine/emitter.h"

class EmitterHOL : public Emitter {
public:
    static constexpr int32_t kType = 1;
    static constexpr float kSpawnFactor = 0.01f;  // 0 to 9 particles per tick
    static constexpr int32_t kCap = 29;

    explicit EmitterHOL(int32_t id) : Emitter(id, kType) {}
    void Update(float dt) override;

    // How far right and how far up a sparkle can move over its longest life: its spawn area
    // grown by these (and by the largest size) holds every sparkle it shows.
    static float LongestDrift();
    static float LongestRise();

protected:
    void InitParticle(Particle& particle) override;
    void MoveParticle(Particle& particle, float dt) override;
};
