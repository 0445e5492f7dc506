// Rain falling fast and slanting left over the outdoor chapters.
#pragma once

#include "engine/emitter.h"

class EmitterRain : public Emitter {
public:
    static constexpr int32_t kType = 4;
    static constexpr float kSpawnFactor = 0.005f;  // 0 to 4 drops per tick
    static constexpr int32_t kCap = 349;

    explicit EmitterRain(int32_t id) : Emitter(id, kType) {}
    void Update(float dt) override;

protected:
    void InitParticle(Particle& particle) override;
    void MoveParticle(Particle& particle, float dt) override;
};
