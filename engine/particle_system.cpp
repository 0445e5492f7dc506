/*
 * Creates emitters by type number and forwards calls made by id to the emitter concerned. The
 * emitters sit in one vector in creation order, and FindIndex turns an id into a position there by
 * a linear search. Any removal shifts the positions behind it, so each call looks the id up afresh
 * instead of keeping an index. A plain stop only marks an emitter; Update later removes it.
 */
#include "engine/particle_system.h"

#include <limits>

#include "engine/emitter.h"
#include "engine/emitter_hol.h"
#include "engine/emitter_rain.h"
#include "engine/emitter_star_trail.h"

ParticleSystem::ParticleSystem()
{
    // Room for the full limit at once: CreateEmitter refuses beyond kMaxEmitters, so push_back
    // never has to reallocate.
    emitters.reserve(kMaxEmitters);
}

ParticleSystem::~ParticleSystem() = default;

int32_t ParticleSystem::CreateEmitter(int32_t type)
{
    // The id limit is tested before anything is built, so the increment at the end cannot
    // overflow: the highest id handed out is 2147483646.
    if (GetEmitterCount() >= kMaxEmitters || nextEmitterId == std::numeric_limits<int32_t>::max()) {
        return -1;
    }
    std::unique_ptr<Emitter> emitter;
    switch (type) {
    case EmitterHOL::kType:
        emitter = std::make_unique<EmitterHOL>(nextEmitterId);
        break;
    case EmitterStarTrail::kType:
        emitter = std::make_unique<EmitterStarTrail>(nextEmitterId);
        break;
    case EmitterRain::kType:
        emitter = std::make_unique<EmitterRain>(nextEmitterId);
        break;
    default:
        return -1;
    }
    emitters.push_back(std::move(emitter));
    // Ids are never reused: callers may still hold the id of an emitter long gone.
    return nextEmitterId++;
}

void ParticleSystem::StopEmitter(int32_t id, bool destroyNow)
{
    const int32_t index = FindIndex(id);
    if (index < 0) {
        return;
    }
    if (destroyNow) {
        // Pointers to the other emitters stay good, since erase moves only the owning unique_ptrs;
        // one to this emitter dangles.
        emitters.erase(emitters.begin() + index);
    } else {
        emitters[static_cast<size_t>(index)]->SetStopped(true);
    }
}

void ParticleSystem::StopAll()
{
    for (const std::unique_ptr<Emitter>& emitter : emitters) {
        emitter->SetStopped(true);
    }
}

int ParticleSystem::SetEmitterTexture(int32_t id, const char* path)
{
    const int32_t index = FindIndex(id);
    return index < 0 ? -1 : emitters[static_cast<size_t>(index)]->SetTexture(path);
}

int ParticleSystem::SetEmitterTextureAndDepth(int32_t id, const char* path, int32_t depth)
{
    const int32_t index = FindIndex(id);
    if (index < 0) {
        return -1;
    }
    Emitter& emitter = *emitters[static_cast<size_t>(index)];
    emitter.SetTexture(path);
    // Without a layer this reports the failure of the picture too.
    return emitter.SetDepth(depth);
}

int ParticleSystem::SetEmitterOrigin(int32_t id, float x, float y)
{
    const int32_t index = FindIndex(id);
    return index < 0 ? -1 : emitters[static_cast<size_t>(index)]->SetOrigin(x, y);
}

int ParticleSystem::SetEmitterArea(int32_t id, float width, float height)
{
    const int32_t index = FindIndex(id);
    return index < 0 ? -1 : emitters[static_cast<size_t>(index)]->SetArea(width, height);
}

int ParticleSystem::SetEmitterVisible(int32_t id, bool visible)
{
    const int32_t index = FindIndex(id);
    return index < 0 ? -1 : emitters[static_cast<size_t>(index)]->SetVisible(visible);
}

void ParticleSystem::Update(float dt)
{
    // All are stepped before the sweep, so an emitter whose last particle dies in this step is
    // removed in the same call.
    for (const std::unique_ptr<Emitter>& emitter : emitters) {
        emitter->Update(dt);
    }
    // A stopped emitter goes, with its layer, once its last particle has died.
    for (size_t i = 0; i < emitters.size();) {
        if (emitters[i]->IsStopped() && emitters[i]->GetParticleCount() == 0) {
            // No step forward here, as the next emitter has moved into place i. With four emitters
            // and numbers 1 and 2 finished, i stays 1 for both removals and then meets the former
            // number 3.
            emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

const Emitter* ParticleSystem::FindEmitter(int32_t id) const
{
    const int32_t index = FindIndex(id);
    return index < 0 ? nullptr : emitters[static_cast<size_t>(index)].get();
}

// The index is a position, not an id: once id 0 of 0, 1, 2 is removed, index 0 gives id 1.
const Emitter* ParticleSystem::GetEmitterAt(int32_t index) const
{
    if (index < 0 || index >= GetEmitterCount()) {
        return nullptr;
    }
    return emitters[static_cast<size_t>(index)].get();
}

int32_t ParticleSystem::FindIndex(int32_t id) const
{
    // Ids start at 0, so -1 (a refused emitter kept by a caller) matches nothing.
    if (id < 0) {
        return -1;
    }
    for (size_t i = 0; i < emitters.size(); ++i) {
        if (emitters[i]->GetId() == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
