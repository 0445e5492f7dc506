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

protected:
    void InitParticle(Particle& particle) override;
    void MoveParticle(Particle& particle, float dt) override;
};
