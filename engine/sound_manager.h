// Every loaded sound, addressed by sound ids, and the volumes: each sound's group
// percentage times one master factor that the game's fades move.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/platform/sound.h"
#include "engine/sound.h"
#include "engine/told_files.h"

class SoundManager {
public:
    static constexpr int32_t kMaxSounds = 300;
    static constexpr int32_t kGroupCount = 4;

    // Takes the sound device of platform::Get(). Without one that has output the manager is
    // not usable: the game runs silent, but the group volumes and the master factor are
    // still kept and reported, so the player's settings survive a machine without sound.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The sound device; null while not usable.
    platform::SoundDevice* GetDirectSound() const;

    // The new sound's id (from 2, never reused); 0 when it could not be loaded or 300
    // sounds are held, which uses up the id all the same; -1 while not usable.
    int32_t LoadSound(const char* path, int32_t group);
    // These return 1 for a held sound, 0 for an unknown id, -1 while not usable.
    int32_t UnloadSound(int32_t id);
    int32_t PlaySound(int32_t id);
    int32_t PlaySoundLooped(int32_t id);
    int32_t StopSound(int32_t id);
    bool IsPlaying(int32_t id);
    // The sound's own percentage instead of its group's, until its group's volume or the
    // master factor next changes.
    int32_t SetSoundVolume(int32_t id, int32_t percent);

    // Groups 1 to 4 keep their percentage; every held sound of the group is re-volumed.
    int32_t SetGroupVolume(int32_t group, int32_t percent);
    // 0 for groups outside 1 to 4.
    int32_t GetGroupVolume(int32_t group) const;
    // Limited to 0..1; re-volumes every sound of groups 1 to 4 from its group.
    int32_t SetMasterVolume(float factor);
    float GetMasterVolume() const { return master; }
    bool IsReady() const { return usable; }

    int32_t GetSoundCount() const { return soundCount; }

private:
    Sound* Find(int32_t id);
    float GroupFactor(int32_t group) const;

    platform::SoundDevice* device = nullptr;
    int32_t lastSoundId = 1;
    // Sound files told on standard error as missing or damaged.
    ToldFiles toldFiles;
    int32_t soundCount = 0;
    // In load order, closed up on unload.
    std::array<std::unique_ptr<Sound>, kMaxSounds> sounds{};
    std::array<int32_t, kGroupCount> groupPercent{80, 70, 70, 80};
    float master = 1.0f;
    bool usable = false;
};

// Unloads the sound *id names (unloading stops it first) and leaves *id at 0. Ids below 1
// name no sound: 0 is a failed load or an empty holder, -1 comes only from a silent manager.
// Does nothing more without a manager.
void ReleaseSound(SoundManager* sounds, int32_t* id);
