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
    // grown by these (and by the largest size) holds every sparkle it shows. Inline, so that
    // the sample builder lays its pictures out around them without the particle system.
    static constexpr float LongestDrift()
    {
        return static_cast<float>(kLifeBase + kLifeSpread - 1) *
               (kSpeedSteps * kDriftStep + kDriftBase);
    }
    static constexpr float LongestRise()
    {
        return static_cast<float>(kLifeBase + kLifeSpread - 1) *
               ((kSpeedSteps - 1) * kRiseStep + kRiseBase);
    }

protected:
    void InitParticle(Particle& particle) override;
    void MoveParticle(Particle& particle, float dt) override;

private:
    // Single-precision constants in double arithmetic, as the sparkles have always moved.
    static constexpr float kSpinStep = 0.005f;
    static constexpr float kSpinBase = 0.025f;
    static constexpr float kDriftStep = 0.1f;
    static constexpr float kDriftBase = 0.1f;
    static constexpr float kRiseStep = 0.025f;
    static constexpr float kRiseBase = 0.25f;
    static constexpr float kSpawnSize = 5.0f;
    static constexpr int32_t kLifeBase = 100;
    static constexpr int32_t kLifeSpread = 50;
    // Each speed is one of this many steps above its base.
    static constexpr int32_t kSpeedSteps = 5;
};
