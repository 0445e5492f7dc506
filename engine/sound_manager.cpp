/*
 * Owns the loaded sounds in a packed table and turns group percentages and the master factor into
 * the factor each sound gets. Playback calls look a sound up by id and pass the work to it; the
 * sound in turn asks GetDirectSound for the device. Whether there is a device with output is
 * settled once, in the constructor; without one, loading and playback refuse while group and
 * master volumes are still kept.
 */
#include "engine/sound_manager.h"

#include <utility>

#include "engine/platform/platform.h"

SoundManager::SoundManager()
{
    platform::SoundDevice* candidate = platform::Get().sound;
    if (candidate && candidate->IsAvailable()) {
        device = candidate;
        usable = true;
    }
}

// Sounds release their buffers before the device can go away.
SoundManager::~SoundManager()
{
    // Each Sound's destructor calls back into GetDirectSound, so the sounds go here, while the
    // manager's fields are still intact.
    for (int32_t i = 0; i < soundCount; ++i) {
        sounds[i].reset();
    }
}

platform::SoundDevice* SoundManager::GetDirectSound() const
{
    return usable ? device : nullptr;
}

// Between calls, every entry below soundCount holds a sound, because UnloadSound closes the gap;
// the loops rely on that and test no pointer.
Sound* SoundManager::Find(int32_t id)
{
    for (int32_t i = 0; i < soundCount; ++i) {
        if (sounds[i]->GetId() == id) {
            return sounds[i].get();
        }
    }
    return nullptr;
}

// Group 1 at 80 percent with master 0.5 gives 0.8 * 0.5 = 0.4; a group outside 1 to 4 gives 0,
// which is silence.
float SoundManager::GroupFactor(int32_t group) const
{
    return static_cast<float>(GetGroupVolume(group)) / 100.0f * master;
}

int32_t SoundManager::LoadSound(const char* path, int32_t group)
{
    if (!usable) {
        return -1;
    }
    const int32_t id = ++lastSoundId;
    // A full table refuses like a file that cannot be read.
    if (soundCount >= kMaxSounds) {
        return 0;
    }
    auto sound = std::make_unique<Sound>(this, id, path, group);
    if (!sound->IsLoaded()) {
        // The game plays on without it, so it would go unheard without a word.
        if (const char* problem = sound->GetLoadProblem()) {
            toldFiles.Tell(path, problem);
        }
        return 0;
    }
    sound->SetVolume(GroupFactor(group));
    sounds[soundCount++] = std::move(sound);
    return id;
}

int32_t SoundManager::UnloadSound(int32_t id)
{
    if (!usable) {
        return -1;
    }
    for (int32_t i = 0; i < soundCount; ++i) {
        if (sounds[i]->GetId() != id) {
            continue;
        }
        sounds[i]->Stop();
        sounds[i]->ReleaseBuffer();
        sounds[i].reset();
        // Runs to the old soundCount, so the count drops only afterwards: removing index 1 of 4
        // moves 2 and 3 down and leaves slot 3 null.
        for (int32_t j = i + 1; j < soundCount; ++j) {
            sounds[j - 1] = std::move(sounds[j]);
        }
        --soundCount;
        return 1;
    }
    return 0;
}

int32_t SoundManager::PlaySound(int32_t id)
{
    if (!usable) {
        return -1;
    }
    Sound* sound = Find(id);
    return sound ? sound->Play() : 0;
}

int32_t SoundManager::PlaySoundLooped(int32_t id)
{
    if (!usable) {
        return -1;
    }
    Sound* sound = Find(id);
    return sound ? sound->PlayLooped() : 0;
}

int32_t SoundManager::StopSound(int32_t id)
{
    if (!usable) {
        return -1;
    }
    Sound* sound = Find(id);
    return sound ? sound->Stop() : 0;
}

bool SoundManager::IsPlaying(int32_t id)
{
    if (!usable) {
        return false;
    }
    Sound* sound = Find(id);
    return sound && sound->IsPlaying();
}

int32_t SoundManager::SetSoundVolume(int32_t id, int32_t percent)
{
    if (!usable) {
        return -1;
    }
    Sound* sound = Find(id);
    if (!sound) {
        return 0;
    }
    sound->SetVolume(static_cast<float>(percent) / 100.0f * master);
    return 1;
}

int32_t SoundManager::SetGroupVolume(int32_t group, int32_t percent)
{
    // Kept even without a device: the game saves these into the player's profile.
    if (group >= 1 && group <= kGroupCount) {
        groupPercent[group - 1] = percent;
    }
    // The percentage is not limited here; the volume curve cuts factors above 1 to full volume and
    // takes negative ones as silence.
    const float factor = static_cast<float>(percent) / 100.0f * master;
    for (int32_t i = 0; i < soundCount; ++i) {
        if (sounds[i]->GetGroup() == group) {
            sounds[i]->SetVolume(factor);
        }
    }
    return 0;
}

int32_t SoundManager::GetGroupVolume(int32_t group) const
{
    if (group < 1 || group > kGroupCount) {
        return 0;
    }
    return groupPercent[group - 1];
}

int32_t SoundManager::SetMasterVolume(float factor)
{
    // NaN counts as silence.
    master = factor > 1.0f ? 1.0f : (factor > 0.0f ? factor : 0.0f);
    for (int32_t i = 0; i < soundCount; ++i) {
        const int32_t group = sounds[i]->GetGroup();
        // For other groups GroupFactor would be 0, so without this test a master change would
        // silence their sounds.
        if (group >= 1 && group <= kGroupCount) {
            sounds[i]->SetVolume(GroupFactor(group));
        }
    }
    return 0;
}

// Clearing *id makes a repeated call do nothing; id itself must not be null.
void ReleaseSound(SoundManager* sounds, int32_t* id)
{
    if (sounds && *id > 0) {
        sounds->UnloadSound(*id);
    }
    *id = 0;
}
