/*
 * Turns a sound file into one device buffer and steers that buffer's playback and volume. The
 * constructor picks a loader by the path's ending, and the loader reads, checks and hands over the
 * whole sound. Device calls go through the owning manager, which must therefore outlive the sound.
 * Without a device or a buffer, the playback calls do nothing.
 */
#include "engine/sound.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/asset_file.h"
#include "engine/platform/vorbis.h"
#include "engine/platform/wav.h"
#include "engine/sound_manager.h"

namespace {

// Case counts and no dot is needed: "a.OGG" is taken for a WAV file, while "xogg" passes.
bool EndsInOgg(const char* path)
{
    const size_t n = std::strlen(path);
    return n >= 3 && std::strcmp(path + n - 3, "ogg") == 0;
}

// Runs only after a load has failed, reading the file again just to tell a missing, an empty and a
// damaged one apart.
const char* WaveProblem(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!ReadAssetFile(path, &bytes)) {
        return "missing or cannot be read";
    }
    return bytes.empty() ? "empty" : "damaged: not a whole WAV sound";
}

}  // namespace

Sound::Sound(SoundManager* owner, int32_t soundId, const char* path, int32_t soundGroup)
    : manager(owner), id(soundId), group(soundGroup)
{
    if (!path) {
        return;
    }
    loaded = (EndsInOgg(path) ? LoadOgg(path) : LoadWave(path)) == 0;
}

Sound::~Sound()
{
    ReleaseBuffer();
}

platform::SoundDevice* Sound::Device() const
{
    return manager ? manager->GetDirectSound() : nullptr;
}

int32_t Sound::LoadOgg(const char* path)
{
    platform::SoundDevice* device = Device();
    std::vector<uint8_t> bytes;
    // loadProblem stays null here, which tells LoadSound that the file is not to blame, so nothing
    // is reported.
    if (!device) {
        return -1;
    }
    if (!ReadAssetFile(path, &bytes)) {
        loadProblem = "missing or cannot be read";
        return -1;
    }
    platform::WaveFormat format;
    std::vector<uint8_t> pcm;
    if (!platform::DecodeOgg(bytes.data(), bytes.size(), &format, &pcm)) {
        loadProblem = bytes.empty() ? "empty" : "damaged: cannot be decoded";
        return -1;
    }
    // Ogg sounds may be re-pitched.
    buffer = device->CreateBuffer(format, pcm.data(), pcm.size(), true);
    return buffer != 0 ? 0 : -1;
}

int32_t Sound::LoadWave(const char* path)
{
    platform::SoundDevice* device = Device();
    if (!device) {
        return -1;
    }
    platform::WaveFile wave;
    wave.Open(path, nullptr, platform::WaveFile::kRead);
    // A file shorter than its "data" chunk says is refused rather than played with a
    // tail of noise, and before the claimed size is allocated.
    if (wave.GetDataSize() == 0 || !wave.GetFormat() ||
        wave.GetDataHeld() != wave.GetDataSize()) {
        loadProblem = WaveProblem(path);
        return -1;
    }
    std::vector<uint8_t> data(static_cast<size_t>(wave.GetDataSize()));
    int32_t read = 0;
    wave.Rewind();
    if (!wave.Read(data.data(), wave.GetDataSize(), &read) || read != wave.GetDataSize()) {
        loadProblem = WaveProblem(path);
        return -1;
    }
    buffer = device->CreateBuffer(*wave.GetFormat(), data.data(), data.size(), false);
    return buffer != 0 ? 0 : -1;
}

// The 1 comes back even when there is no buffer to play, so it does not prove that anything is
// heard.
int32_t Sound::Play()
{
    if (platform::SoundDevice* device = Device(); device && buffer) {
        device->Play(buffer, false);
    }
    return 1;
}

int32_t Sound::PlayLooped()
{
    if (platform::SoundDevice* device = Device(); device && buffer) {
        device->Play(buffer, true);
    }
    return 1;
}

int32_t Sound::Stop()
{
    if (platform::SoundDevice* device = Device(); device && buffer) {
        device->Stop(buffer);
    }
    return 1;
}

bool Sound::IsPlaying()
{
    platform::SoundDevice* device = Device();
    return device && buffer && device->IsPlaying(buffer);
}

void Sound::SetVolume(float factor)
{
    volume = factor;
    if (platform::SoundDevice* device = Device(); device && buffer) {
        device->SetVolume(buffer, VolumeToHundredthsDb(factor));
    }
}

// Clearing the handle makes a second call harmless: UnloadSound releases the buffer, and the
// destructor then calls this again.
void Sound::ReleaseBuffer()
{
    if (platform::SoundDevice* device = Device(); device && buffer) {
        device->ReleaseBuffer(buffer);
    }
    buffer = 0;
}

// A factor of 1 gives level 1 and so 0. A factor of 0.5 is one octave down: level just under 0.82,
// which truncates to -8199 and leaves -10000 + 8199 = -1801.
int32_t Sound::VolumeToHundredthsDb(float factor)
{
    // Negative and NaN factors are silence like 0.
    float level = 0.0f;
    if (factor > 0.0f) {
        // Each step rounded to single precision, as the volumes were always computed.
        const float r = 1.0f / factor;
        const float lnR = std::log(r);
        const float ln2 = std::log(2.0f);
        const float octaves = lnR / ln2;
        level = 1.0f - octaves * 0.18f;
    }
    // The product in double: in single precision 0.5 would give -1800 instead of -1801.
    const double volume = -10000.0 - std::trunc(-10000.0 * static_cast<double>(level));
    // Both limits come before the cast, since converting a double beyond the range of int32_t is
    // undefined. A factor of 2 gives level 1.18, about 1800, and is cut to 0.
    if (!(volume > platform::kSilence)) {
        return platform::kSilence;
    }
    if (volume > 0.0) {
        return 0;
    }
    return static_cast<int32_t>(volume);
}
