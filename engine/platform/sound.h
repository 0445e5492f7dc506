// The sound device: one buffer per sound, holding the whole decoded sound, played once or
// looping, paused, re-volumed and re-pitched; several buffers mix at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The wave format record of a sound file.
struct WaveFormat {
    static constexpr uint16_t kPcm = 1;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t cbSize = 0;
    // The cbSize bytes that follow for formats other than PCM.
    std::vector<uint8_t> extra;
};

// Hundredths of a decibel: 0 is the sound as recorded, kSilence is silence.
constexpr int32_t kSilence = -10000;
// The frequency range a buffer may be played at; 0 asks for the sound's own rate.
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

// What every device plays: PCM of 8 (unsigned) or 16 (signed little-endian) bits, one or
// two channels, a rate in the frequency range and the block size those give.
inline bool IsPlayableFormat(const WaveFormat& f)
{
    return f.formatTag == WaveFormat::kPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= kMinFrequency &&
           f.samplesPerSec <= kMaxFrequency;
}

// Positive; 0 is "none".
using SoundHandle = int32_t;

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // False when there is no output at all; every buffer operation then fails.
    virtual bool IsAvailable() = 0;

    // A buffer holding the whole sound; a trailing part block is dropped. 0 when the format
    // is not playable, there is no whole block or the device refuses. frequencyControl
    // allows SetFrequency on the buffer.
    virtual SoundHandle CreateBuffer(const WaveFormat& format, const uint8_t* data, size_t size,
                                     bool frequencyControl) = 0;
    // Stops and frees the buffer; unknown handles are ignored.
    virtual void ReleaseBuffer(SoundHandle buffer) = 0;

    // From the current position. A buffer that is playing keeps playing and only takes the
    // new looping choice; one that played to its end starts again from its beginning.
    virtual bool Play(SoundHandle buffer, bool looping) = 0;
    // Pauses: the position stays where it is, and the next Play resumes from there.
    virtual bool Stop(SoundHandle buffer) = 0;
    // Paused or finished buffers are not playing.
    virtual bool IsPlaying(SoundHandle buffer) = 0;
    // kSilence..0 hundredths of a decibel; values outside are limited.
    virtual bool SetVolume(SoundHandle buffer, int32_t hundredthsDb) = 0;
    // Playback rate in Hz within the frequency range, or 0 for the buffer's own rate.
    virtual bool SetFrequency(SoundHandle buffer, uint32_t hz) = 0;
};

}  // namespace platform
