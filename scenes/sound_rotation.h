// Three sounds taking turns, 0, 1, 2, 0, ...: quick repeats of a success or a wrong click
// each get their own copy instead of cutting the last one off.
#pragma once

#include <array>
#include <cstdint>

class SoundManager;

class SoundRotation {
public:
    static constexpr int32_t kCount = 3;

    SoundRotation() = default;
    // One owner per set of ids, so that they are released once.
    SoundRotation(const SoundRotation&) = delete;
    SoundRotation& operator=(const SoundRotation&) = delete;

    // Loads the three (the same path three times for copies of one sound) in the group and
    // starts at turn 0. A sound that cannot be loaded keeps its id 0 and plays as silence.
    // Sounds loaded earlier are released first.
    void Load(SoundManager* manager, const char* first, const char* second, const char* third,
              int32_t group);
    void Load(SoundManager* manager, const char* path, int32_t group)
    {
        Load(manager, path, path, path, group);
    }
    // Unloads the three; the owner calls it before the manager goes away.
    void Release();

    // Plays the sound of the current turn, then moves the turn on.
    void PlayThenAdvance();
    // Moves the turn on, then plays the sound of the new turn.
    void AdvanceThenPlay();

    int32_t GetTurn() const { return turn; }
    int32_t GetSoundId(int32_t index) const;

private:
    void Advance() { turn = (turn + 1) % kCount; }
    void PlayCurrent();

    SoundManager* manager = nullptr;
    std::array<int32_t, kCount> ids{};
    int32_t turn = 0;
};
