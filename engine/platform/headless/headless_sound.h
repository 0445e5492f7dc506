// No speakers: records every buffer with its volume and frequency and plays it on the
// virtual clock, so a sound played once finishes after its length and tests can read
// where each one is. Tests can also take the output away or refuse new buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/platform/clock.h"
#include "engine/platform/sound.h"

namespace platform {

class HeadlessSound : public SoundDevice {
public:
    struct Buffer {
        WaveFormat format;
        size_t bytes = 0;
        uint32_t frames = 0;
        bool frequencyControl = false;
        int32_t volume = 0;
        uint32_t frequency = 0;  // 0: the sound's own rate
        bool playing = false;
        bool looping = false;
        int32_t starts = 0;  // plays that set it going, not those that found it playing
        // Frames x 1000 played so far: milliseconds times the rate, exact on any clock step.
        uint64_t position = 0;
        uint32_t lastTick = 0;
    };

    // The clock moves the play positions; it must outlive the device.
    explicit HeadlessSound(Clock* clock) : clock(clock) {}

    bool IsAvailable() override { return available; }
    SoundHandle CreateBuffer(const WaveFormat& format, const uint8_t* data, size_t size,
                             bool frequencyControl) override;
    void ReleaseBuffer(SoundHandle buffer) override;
    bool Play(SoundHandle buffer, bool looping) override;
    bool Stop(SoundHandle buffer) override;
    bool IsPlaying(SoundHandle buffer) override;
    bool SetVolume(SoundHandle buffer, int32_t hundredthsDb) override;
    bool SetFrequency(SoundHandle buffer, uint32_t hz) override;

    // Scripted faults: no output at all, or every new buffer refused.
    void SetAvailable(bool value) { available = value; }
    void SetRefuseBuffers(bool value) { refuseBuffers = value; }

    // The buffer brought up to the clock's time; null for an unknown handle.
    const Buffer* Find(SoundHandle buffer);
    // The first live buffer of that many frames, brought up to the clock's time; tests tell
    // their sounds apart by length.
    const Buffer* FindByFrames(uint32_t frames);
    // The whole frames played since the start of the buffer.
    uint32_t GetPositionFrames(SoundHandle buffer);
    size_t BufferCount() const { return buffers.size(); }
    int32_t CreatedCount() const { return created; }
    int32_t ReleasedCount() const { return released; }

private:
    Buffer* Advance(SoundHandle buffer);

    Clock* clock = nullptr;
    std::map<SoundHandle, Buffer> buffers;
    SoundHandle nextHandle = 1;
    int32_t created = 0;
    int32_t released = 0;
    bool available = true;
    bool refuseBuffers = false;
};

}  // namespace platform
