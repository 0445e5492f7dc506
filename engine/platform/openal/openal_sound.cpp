#include "engine/platform/openal/openal_sound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform {

struct OpenAlSound::State {
    struct Voice {
        ALuint buffer = 0;
        ALuint source = 0;
        uint32_t rate = 0;
        bool frequencyControl = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::map<SoundHandle, Voice> voices;
    SoundHandle nextHandle = 1;

    Voice* Find(SoundHandle handle)
    {
        auto it = voices.find(handle);
        return it == voices.end() ? nullptr : &it->second;
    }

    bool Start(ALCdevice* opened, const ALCint* attributes)
    {
        if (!opened) {
            return false;
        }
        ALCcontext* made = alcCreateContext(opened, attributes);
        if (!made || alcMakeContextCurrent(made) != ALC_TRUE) {
            if (made) {
                alcDestroyContext(made);
            }
            alcCloseDevice(opened);
            return false;
        }
        device = opened;
        context = made;
        // Every sound plays centred at full level: only its own volume changes it.
        alDistanceModel(AL_NONE);
        return true;
    }

    void Close()
    {
        for (auto& [handle, voice] : voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
            alDeleteBuffers(1, &voice.buffer);
        }
        voices.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device) {
            alcCloseDevice(device);
            device = nullptr;
        }
        renderSamples = nullptr;
    }
};

namespace {

ALenum AlFormat(const WaveFormat& f)
{
    if (f.channels == 1) {
        return f.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return f.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

ALint SourceState(ALuint source)
{
    ALint value = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    return value;
}

}  // namespace

OpenAlSound::OpenAlSound() : state(std::make_unique<State>()) {}

OpenAlSound::~OpenAlSound()
{
    state->Close();
}

bool OpenAlSound::Init()
{
    if (state->context) {
        return true;
    }
    const ALCint attributes[] = {ALC_FREQUENCY,      static_cast<ALCint>(kMixRate),
                                 ALC_MONO_SOURCES,   kSources,
                                 ALC_STEREO_SOURCES, kSources,
                                 0};
    return state->Start(alcOpenDevice(nullptr), attributes);
}

bool OpenAlSound::InitLoopback(uint32_t rate)
{
    if (state->context || alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return false;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) {
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            static_cast<ALCint>(rate),
                                 ALC_MONO_SOURCES,         kSources,
                                 ALC_STEREO_SOURCES,       kSources,
                                 0};
    if (!state->Start(openLoopback(nullptr), attributes)) {
        return false;
    }
    state->renderSamples = render;
    return true;
}

bool OpenAlSound::RenderSamples(int16_t* out, int32_t frames)
{
    if (!state->renderSamples || !out || frames <= 0) {
        return false;
    }
    state->renderSamples(state->device, out, frames);
    return true;
}

bool OpenAlSound::IsAvailable()
{
    return state->context != nullptr;
}

size_t OpenAlSound::BufferCount() const
{
    return state->voices.size();
}

SoundHandle OpenAlSound::CreateBuffer(const WaveFormat& format, const uint8_t* data, size_t size,
                                      bool frequencyControl)
{
    if (!state->context || !data || !IsPlayableFormat(format)) {
        return 0;
    }
    const size_t whole = size - size % format.blockAlign;
    if (whole == 0 || whole > static_cast<size_t>(INT32_MAX)) {
        return 0;
    }
    alGetError();
    State::Voice voice;
    voice.rate = format.samplesPerSec;
    voice.frequencyControl = frequencyControl;
    alGenBuffers(1, &voice.buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    alBufferData(voice.buffer, AlFormat(format), data, static_cast<ALsizei>(whole),
                 static_cast<ALsizei>(format.samplesPerSec));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(voice.buffer));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(1, &voice.buffer);
        return 0;
    }
    const SoundHandle handle = state->nextHandle++;
    state->voices[handle] = voice;
    return handle;
}

void OpenAlSound::ReleaseBuffer(SoundHandle buffer)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return;
    }
    alSourceStop(voice->source);
    alDeleteSources(1, &voice->source);
    alDeleteBuffers(1, &voice->buffer);
    state->voices.erase(buffer);
}

bool OpenAlSound::Play(SoundHandle buffer, bool looping)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return false;
    }
    alSourcei(voice->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // alSourcePlay would rewind a playing source; a paused one resumes and a stopped one
    // starts from its beginning.
    if (SourceState(voice->source) != AL_PLAYING) {
        alSourcePlay(voice->source);
    }
    return true;
}

bool OpenAlSound::Stop(SoundHandle buffer)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return false;
    }
    if (SourceState(voice->source) == AL_PLAYING) {
        alSourcePause(voice->source);
    }
    return true;
}

bool OpenAlSound::IsPlaying(SoundHandle buffer)
{
    State::Voice* voice = state->Find(buffer);
    return voice && SourceState(voice->source) == AL_PLAYING;
}

bool OpenAlSound::SetVolume(SoundHandle buffer, int32_t hundredthsDb)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return false;
    }
    const int32_t level = std::clamp(hundredthsDb, kSilence, 0);
    const float gain =
        level == kSilence ? 0.0f : static_cast<float>(std::pow(10.0, level / 2000.0));
    alSourcef(voice->source, AL_GAIN, gain);
    return true;
}

bool OpenAlSound::SetFrequency(SoundHandle buffer, uint32_t hz)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice || !voice->frequencyControl ||
        (hz != 0 && (hz < kMinFrequency || hz > kMaxFrequency))) {
        return false;
    }
    const float pitch = hz == 0 ? 1.0f : static_cast<float>(hz) / static_cast<float>(voice->rate);
    alSourcef(voice->source, AL_PITCH, pitch);
    return true;
}

}  // namespace platform
