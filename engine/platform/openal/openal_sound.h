// The shipped game's sound device on OpenAL Soft: one buffer and one source per sound.
// Without an output device it stays silent: every buffer operation fails and the sound
// manager keeps only its volumes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/sound.h"

namespace platform {

class OpenAlSound : public SoundDevice {
public:
    // Sources asked of the context: the sound manager holds up to 300 sounds, one source
    // each, and OpenAL Soft refuses a 257th source unless asked for more.
    static constexpr int32_t kSources = 300;
    static constexpr uint32_t kMixRate = 44100;

    OpenAlSound();
    // Frees every buffer, then the context and the device.
    ~OpenAlSound() override;
    OpenAlSound(const OpenAlSound&) = delete;
    OpenAlSound& operator=(const OpenAlSound&) = delete;

    // Opens the default output device mixing at 44100 Hz. False when there is none (the
    // device then stays silent); never fails hard and may be retried. One per process: the
    // context is made current for the whole program.
    bool Init();
    // For tests: a loopback device that mixes only when asked, into memory.
    bool InitLoopback(uint32_t rate);
    // Loopback only: mixes the next frames of interleaved stereo 16-bit samples.
    bool RenderSamples(int16_t* out, int32_t frames);

    bool IsAvailable() override;
    SoundHandle CreateBuffer(const WaveFormat& format, const uint8_t* data, size_t size,
                             bool frequencyControl) override;
    void ReleaseBuffer(SoundHandle buffer) override;
    bool Play(SoundHandle buffer, bool looping) override;
    bool Stop(SoundHandle buffer) override;
    bool IsPlaying(SoundHandle buffer) override;
    bool SetVolume(SoundHandle buffer, int32_t hundredthsDb) override;
    bool SetFrequency(SoundHandle buffer, uint32_t hz) override;

    // Buffers held; for tests.
    size_t BufferCount() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace platform
