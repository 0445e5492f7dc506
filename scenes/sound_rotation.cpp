/*
 * Loads three sounds and plays them in turn. A slot without a sound still takes its turn, in
 * silence.
 */
#include "scenes/sound_rotation.h"

#include "engine/sound_manager.h"

void SoundRotation::Load(SoundManager* soundManager, const char* first, const char* second,
                         const char* third, int32_t group)
{
    // Must come before the manager is replaced, since the old ids belong to the old manager.
    Release();
    manager = soundManager;
    turn = 0;
    if (!manager) {
        return;
    }
    const char* paths[kCount] = {first, second, third};
    for (int32_t i = 0; i < kCount; ++i) {
        const int32_t id = paths[i] ? manager->LoadSound(paths[i], group) : 0;
        // -1 (no usable device) is kept as 0 too: nothing to play or release.
        ids[static_cast<size_t>(i)] = id > 0 ? id : 0;
    }
}

void SoundRotation::Release()
{
    for (int32_t& id : ids) {
        ReleaseSound(manager, &id);
    }
}

void SoundRotation::PlayThenAdvance()
{
    PlayCurrent();
    Advance();
}

// After Load the first sound heard this way is number 1, not 0.
void SoundRotation::AdvanceThenPlay()
{
    Advance();
    PlayCurrent();
}

int32_t SoundRotation::GetSoundId(int32_t index) const
{
    return index >= 0 && index < kCount ? ids[static_cast<size_t>(index)] : 0;
}

void SoundRotation::PlayCurrent()
{
    // The turn needs no range check: Load sets it to 0 and Advance keeps it within 0 to 2.
    const int32_t id = ids[static_cast<size_t>(turn)];
    if (manager && id > 0) {
        manager->PlaySound(id);
    }
}
