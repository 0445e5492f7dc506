// Every particle emitter of the game, addressed by emitter id; stepped once per frame, it
// deletes a stopped emitter by itself once its last particle has died.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Emitter;

class ParticleSystem {
public:
    static constexpr int32_t kMaxEmitters = 1000;

    ParticleSystem();
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // 1 sparkles, 3 star trail, 4 rain: the new emitter's id; -1 for any other type or when
    // the system is full, and then no id is used up.
    int32_t CreateEmitter(int32_t type);
    // Stopped emitters spawn no more and go when their particles have died; destroyNow deletes
    // the emitter with its layer at once. An unknown id changes nothing.
    void StopEmitter(int32_t id, bool destroyNow);
    void StopAll();
    // The emitter's result, or -1 for an unknown id.
    int SetEmitterTexture(int32_t id, const char* path);
    int SetEmitterTextureAndDepth(int32_t id, const char* path, int32_t depth);
    int SetEmitterOrigin(int32_t id, float x, float y);
    int SetEmitterArea(int32_t id, float width, float height);
    int SetEmitterVisible(int32_t id, bool visible);
    void Update(float dt);

    // Read access for tests and tools.
    int32_t GetEmitterCount() const { return static_cast<int32_t>(emitters.size()); }
    const Emitter* FindEmitter(int32_t id) const;
    const Emitter* GetEmitterAt(int32_t index) const;

private:
    int32_t FindIndex(int32_t id) const;

    int32_t nextEmitterId = 0;
    std::vector<std::unique_ptr<Emitter>> emitters;
};
