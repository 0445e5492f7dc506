// One loaded sound: decoded whole at construction into a device buffer of its own, with
// its volume group and the last volume factor it was given.
#pragma once

#include <cstdint>

#include "engine/platform/sound.h"

class SoundManager;

// The volume group a sound is loaded into; no sound uses group 2.
struct SoundGroup {
    enum : int32_t {
        Music = 1,    // music and ambient loops
        Effects = 3,  // interface, puzzle and item sounds, most movie soundtracks
        Voice = 4,    // narration and chapter intro soundtracks
    };
};

class Sound {
public:
    // Paths ending in exactly "ogg" are scrambled Ogg Vorbis assets; every other path is
    // read as a plain WAV file.
    Sound(SoundManager* manager, int32_t id, const char* path, int32_t group);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // 0 on success, -1 on failure; the buffer stays empty when they fail.
    int32_t LoadOgg(const char* path);
    int32_t LoadWave(const char* path);

    // Once, from the current position; a sound that is playing just goes on.
    int32_t Play();
    int32_t PlayLooped();
    // The position stays: the next play resumes there.
    int32_t Stop();
    bool IsPlaying();
    // Stores the factor (0..1) and sets the buffer to it on the volume curve.
    void SetVolume(float factor);
    void ReleaseBuffer();

    int32_t GetId() const { return id; }
    int32_t GetGroup() const { return group; }
    bool IsLoaded() const { return loaded; }
    // What kept the file from loading ("missing or cannot be read", "empty", "damaged: ..."),
    // null when it loaded or the failure was the device's.
    const char* GetLoadProblem() const { return loadProblem; }
    float GetVolume() const { return volume; }
    platform::SoundHandle GetBuffer() const { return buffer; }

    // The volume curve: every halving of the factor is 18 dB lower; factors from about
    // 0.0213 down, and 0, are silence (-10000).
    static int32_t VolumeToHundredthsDb(float factor);

private:
    platform::SoundDevice* Device() const;

    SoundManager* manager = nullptr;
    int32_t id = 0;
    bool loaded = false;
    const char* loadProblem = nullptr;
    int32_t group = 0;
    float volume = 1.0f;
    platform::SoundHandle buffer = 0;
};
