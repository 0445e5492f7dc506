/*
 * Simulates sound playback by arithmetic on the clock, with no audio output. Nothing runs between
 * calls: each query or change on a buffer first goes through Advance, which credits the time
 * passed since the last call under the old settings. A change of rate, looping or play state
 * therefore counts only from the moment it is made.
 */
#include "engine/platform/headless/headless_sound.h"

#include <algorithm>

namespace platform {

SoundHandle HeadlessSound::CreateBuffer(const WaveFormat& format, const uint8_t* data,
                                        size_t size, bool frequencyControl)
{
    if (!available || refuseBuffers || !data || !IsPlayableFormat(format)) {
        return 0;
    }
    // A trailing partial frame is dropped: 10 bytes with a blockAlign of 4 make 2 frames and 8
    // bytes.
    const size_t frames = size / format.blockAlign;
    if (frames == 0 || frames > UINT32_MAX) {
        return 0;
    }
    Buffer b;
    b.format = format;
    b.bytes = frames * format.blockAlign;
    b.frames = static_cast<uint32_t>(frames);
    b.frequencyControl = frequencyControl;
    const SoundHandle handle = nextHandle++;
    buffers[handle] = b;
    ++created;
    return handle;
}

void HeadlessSound::ReleaseBuffer(SoundHandle buffer)
{
    if (buffers.erase(buffer) != 0) {
        ++released;
    }
}

HeadlessSound::Buffer* HeadlessSound::Advance(SoundHandle buffer)
{
    auto it = buffers.find(buffer);
    if (it == buffers.end()) {
        return nullptr;
    }
    Buffer& b = it->second;
    const uint32_t now = clock ? clock->GetTicks() : 0;
    if (b.playing) {
        const uint32_t rate = b.frequency != 0 ? b.frequency : b.format.samplesPerSec;
        // 500 ms at 22050 Hz adds 11025000, which is 11025 frames; dividing only when read loses
        // no fractions.
        b.position += static_cast<uint64_t>(now - b.lastTick) * rate;
        const uint64_t length = static_cast<uint64_t>(b.frames) * 1000;
        if (b.position >= length) {
            if (b.looping) {
                // The remainder carries over, so a long clock step spanning several loops still
                // lands on the right frame.
                b.position %= length;
            } else {
                // A sound played to its end starts from its beginning next time.
                b.playing = false;
                b.position = 0;
            }
        }
    }
    // Updated for idle buffers too, otherwise the time spent stopped would count as played after
    // the next Play.
    b.lastTick = now;
    return &b;
}

const HeadlessSound::Buffer* HeadlessSound::Find(SoundHandle buffer)
{
    return Advance(buffer);
}

const HeadlessSound::Buffer* HeadlessSound::FindByFrames(uint32_t frames)
{
    for (auto& [handle, b] : buffers) {
        // The map is ordered by handle, so among equal lengths the oldest buffer wins.
        if (b.frames == frames) {
            return Advance(handle);
        }
    }
    return nullptr;
}

uint32_t HeadlessSound::GetPositionFrames(SoundHandle buffer)
{
    const Buffer* b = Advance(buffer);
    return b ? static_cast<uint32_t>(b->position / 1000) : 0;
}

bool HeadlessSound::Play(SoundHandle buffer, bool looping)
{
    Buffer* b = Advance(buffer);
    if (!b) {
        return false;
    }
    b->looping = looping;
    // A playing buffer keeps its position and takes only the new looping flag; a stopped one
    // resumes where Stop left it.
    if (!b->playing) {
        b->playing = true;
        ++b->starts;
    }
    return true;
}

bool HeadlessSound::Stop(SoundHandle buffer)
{
    Buffer* b = Advance(buffer);
    if (!b) {
        return false;
    }
    b->playing = false;
    return true;
}

bool HeadlessSound::IsPlaying(SoundHandle buffer)
{
    const Buffer* b = Advance(buffer);
    return b && b->playing;
}

bool HeadlessSound::SetVolume(SoundHandle buffer, int32_t hundredthsDb)
{
    Buffer* b = Advance(buffer);
    if (!b) {
        return false;
    }
    b->volume = std::clamp(hundredthsDb, kSilence, 0);
    return true;
}

bool HeadlessSound::SetFrequency(SoundHandle buffer, uint32_t hz)
{
    Buffer* b = Advance(buffer);
    // Zero bypasses the range check because it selects the format's own rate.
    if (!b || !b->frequencyControl || (hz != 0 && (hz < kMinFrequency || hz > kMaxFrequency))) {
        return false;
    }
    b->frequency = hz;
    return true;
}

}  // namespace platform
