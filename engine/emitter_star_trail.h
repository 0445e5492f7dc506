// Rising stars without drift: the trail behind an item flying to the inventory.
#pragma once

#include "engine/emitter.h"

class EmitterStarTrail : public Emitter {
public:
    static constexpr int32_t kType = 3;
    static constexpr float kSpawnFactor = 0.005f;  // 0 to 4 particles per tick
    static constexpr int32_t kCap = 249;

    explicit EmitterStarTrail(int32_t id) : Emitter(id, kType) {}
    void Update(float dt) override;

protected:
    void InitParticle(Particle& particle) override;
    void MoveParticle(Particle& particle, float dt) override;
};
