#include "engine/platform/openal/openal_sound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform {

namespace {

// A source cut while it sounds steps from its level to silence in one sample, a pop. It is
// faded instead: its gain goes to 0, which the mixer ramps over the next stretch it mixes,
// and only once two of the longest stretches OpenAL Soft mixes at once (2048 frames each)
// have passed is it paused or deleted.
constexpr int64_t kFadeFrames = 2 * 2048;

ALint SourceState(ALuint source)
{
    ALint value = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    return value;
}

}  // namespace

struct OpenAlSound::State {
    struct Voice {
        ALuint buffer = 0;
        ALuint source = 0;
        uint32_t rate = 0;
        bool frequencyControl = false;
        float gain = 1.0f;
        // Stopped while sounding: silent, pausing at fadeEnd and put back at offset then.
        bool fading = false;
        int64_t fadeEnd = 0;
        ALint offset = 0;
    };
    // A released source that sounded, deleted once its fade has passed.
    struct Dying {
        ALuint buffer = 0;
        ALuint source = 0;
        int64_t fadeEnd = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALCGETINTEGER64VSOFT deviceClock = nullptr;
    int64_t fadeNs = 0;
    std::map<SoundHandle, Voice> voices;
    std::vector<Dying> dying;
    // Some source fades: Settle has something to look at.
    bool pending = false;
    SoundHandle nextHandle = 1;

    Voice* Find(SoundHandle handle)
    {
        Settle();
        auto it = voices.find(handle);
        return it == voices.end() ? nullptr : &it->second;
    }

    // How far the mixer has got, in nanoseconds; the wall clock where it does not say.
    int64_t Now() const
    {
        ALCint64SOFT clock = 0;
        if (deviceClock) {
            deviceClock(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
            return static_cast<int64_t>(clock);
        }
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Silences a sounding source now; the caller pauses or deletes it once the fade is done.
    int64_t StartFade(ALuint source)
    {
        pending = true;
        alSourcef(source, AL_GAIN, 0.0f);
        return Now() + fadeNs;
    }

    // Pauses the stopped sources and deletes the released ones whose fades are done.
    void Settle()
    {
        if (!pending) {
            return;
        }
        const int64_t now = Now();
        pending = false;
        for (auto& [handle, voice] : voices) {
            if (voice.fading && now >= voice.fadeEnd) {
                Pause(voice);
            }
            pending = pending || voice.fading;
        }
        auto done = std::remove_if(dying.begin(), dying.end(), [&](const Dying& d) {
            if (now < d.fadeEnd) {
                return false;
            }
            Delete(d.source, d.buffer);
            return true;
        });
        dying.erase(done, dying.end());
        pending = pending || !dying.empty();
    }

    // Ends a fade: paused where it was stopped (it may have run on, or to its end, silent),
    // at its own gain again.
    static void Pause(Voice& voice)
    {
        if (SourceState(voice.source) == AL_PLAYING) {
            alSourcePause(voice.source);
        }
        alSourcei(voice.source, AL_SAMPLE_OFFSET, voice.offset);
        alSourcef(voice.source, AL_GAIN, voice.gain);
        voice.fading = false;
    }

    static void Delete(ALuint source, ALuint buffer)
    {
        alSourceStop(source);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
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
        if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE) {
            deviceClock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
                alcGetProcAddress(device, "alcGetInteger64vSOFT"));
        }
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        fadeNs = kFadeFrames * 1000000000 / std::max<int64_t>(rate > 0 ? rate : kMixRate, 1);
        return true;
    }

    void Close()
    {
        // What still sounds fades before the device goes; a loopback device mixes only when
        // asked, so nothing would come of waiting there.
        if (context && !renderSamples) {
            for (auto& [handle, voice] : voices) {
                if (!voice.fading && SourceState(voice.source) == AL_PLAYING) {
                    voice.fading = true;
                    voice.fadeEnd = StartFade(voice.source);
                }
            }
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            Settle();
            while (pending && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                Settle();
            }
        }
        for (auto& [handle, voice] : voices) {
            Delete(voice.source, voice.buffer);
        }
        voices.clear();
        for (const Dying& d : dying) {
            Delete(d.source, d.buffer);
        }
        dying.clear();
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
        deviceClock = nullptr;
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
    if (voice->fading) {
        state->dying.push_back(State::Dying{voice->buffer, voice->source, voice->fadeEnd});
    } else if (SourceState(voice->source) == AL_PLAYING) {
        const int64_t end = state->StartFade(voice->source);
        state->dying.push_back(State::Dying{voice->buffer, voice->source, end});
    } else {
        State::Delete(voice->source, voice->buffer);
    }
    state->voices.erase(buffer);
}

bool OpenAlSound::Play(SoundHandle buffer, bool looping)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return false;
    }
    alSourcei(voice->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    if (voice->fading) {
        // Stopped a moment ago and still fading: it sounds on from where it has got to.
        voice->fading = false;
        alSourcef(voice->source, AL_GAIN, voice->gain);
    }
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
    if (!voice->fading && SourceState(voice->source) == AL_PLAYING) {
        alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &voice->offset);
        voice->fading = true;
        voice->fadeEnd = state->StartFade(voice->source);
    }
    return true;
}

bool OpenAlSound::IsPlaying(SoundHandle buffer)
{
    State::Voice* voice = state->Find(buffer);
    return voice && !voice->fading && SourceState(voice->source) == AL_PLAYING;
}

bool OpenAlSound::SetVolume(SoundHandle buffer, int32_t hundredthsDb)
{
    State::Voice* voice = state->Find(buffer);
    if (!voice) {
        return false;
    }
    const int32_t level = std::clamp(hundredthsDb, kSilence, 0);
    voice->gain = level == kSilence ? 0.0f : static_cast<float>(std::pow(10.0, level / 2000.0));
    // A fading source stays silent; it takes the gain when it is paused or played.
    if (!voice->fading) {
        alSourcef(voice->source, AL_GAIN, voice->gain);
    }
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
