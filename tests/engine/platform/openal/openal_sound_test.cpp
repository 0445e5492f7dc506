#include "engine/platform/openal/openal_sound.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "tools/sample_data/sounds_encoder.h"

namespace {

// Before the first OpenAL call: machines that run the tests have no sound card, and OpenAL
// Soft opens no output there unless told to use its null driver.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr uint32_t kRate = 44100;

platform::WaveFormat Pcm16(uint16_t channels, uint32_t rate)
{
    platform::WaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = 16;
    f.blockAlign = static_cast<uint16_t>(2 * channels);
    f.avgBytesPerSec = f.blockAlign * rate;
    return f;
}

std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(samples[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
    }
    return bytes;
}

// A mono 441 Hz tone of whole cycles, so that it loops without a seam.
std::vector<uint8_t> Tone(int frames, double hz = 441.0)
{
    sample_data::ToneSpec spec;
    spec.rate = static_cast<int>(kRate);
    spec.frames = frames;
    spec.hz = hz;
    return ToBytes(sample_data::SynthesiseTone(spec));
}

struct Mix {
    double peak = 0.0;
    int crossings = 0;  // of the left channel
};

Mix Render(platform::OpenAlSound& device, int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(device.RenderSamples(out.data(), frames));
    Mix mix;
    // With a margin around zero: the mixer dithers its 16-bit output.
    constexpr int kMargin = 200;
    bool positive = true;
    for (int i = 0; i < frames; ++i) {
        const int16_t left = out[2 * static_cast<size_t>(i)];
        mix.peak = std::max(mix.peak, std::abs(left) / 32768.0);
        if ((positive && left < -kMargin) || (!positive && left > kMargin)) {
            positive = !positive;
            ++mix.crossings;
        }
    }
    return mix;
}

class OpenAlLoopback : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.InitLoopback(kRate)); }
    platform::OpenAlSound device;
};

}  // namespace

TEST(OpenAlSound, WithoutADeviceEveryBufferOperationFails)
{
    platform::OpenAlSound device;
    EXPECT_FALSE(device.IsAvailable());
    const std::vector<uint8_t> pcm = Tone(441);
    EXPECT_EQ(device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), true), 0);
    EXPECT_FALSE(device.Play(1, false));
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_FALSE(device.SetVolume(1, 0));
    device.ReleaseBuffer(1);
    int16_t out[4] = {};
    EXPECT_FALSE(device.RenderSamples(out, 2));
}

TEST(OpenAlSound, OpensTheNullOutputAndPlays)
{
    ASSERT_TRUE(kNullDriver);
    platform::OpenAlSound device;
    ASSERT_TRUE(device.Init());
    EXPECT_TRUE(device.Init());
    ASSERT_TRUE(device.IsAvailable());
    const std::vector<uint8_t> pcm = Tone(44100);
    const platform::SoundHandle h = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), true);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(device.Play(h, true));
    EXPECT_TRUE(device.IsPlaying(h));
    EXPECT_TRUE(device.Stop(h));
    EXPECT_FALSE(device.IsPlaying(h));
}

TEST_F(OpenAlLoopback, GainFollowsHundredthsOfADecibel)
{
    const std::vector<uint8_t> pcm = Tone(4410);
    const platform::SoundHandle h = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    ASSERT_NE(h, 0);
    device.Play(h, true);
    const double full = Render(device, 4410).peak;
    ASSERT_GT(full, 0.1);
    struct Case {
        int32_t level;
        double ratio;
    };
    // -600 is half the amplitude (6 dB), -2000 a tenth, -10000 silence.
    const Case cases[] = {{-600, 0.501}, {-1200, 0.251}, {-2000, 0.1}, {-10000, 0.0}, {500, 1.0}};
    for (const Case& c : cases) {
        device.SetVolume(h, c.level);
        Render(device, 4410);  // let the gain settle
        EXPECT_NEAR(Render(device, 4410).peak / full, c.ratio, 0.01) << c.level;
    }
}

TEST_F(OpenAlLoopback, FrequencyChangesThePitchOfOggBuffersOnly)
{
    const std::vector<uint8_t> pcm = Tone(4410);
    const platform::SoundHandle ogg = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), true);
    const platform::SoundHandle wav = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    ASSERT_NE(ogg, 0);
    ASSERT_NE(wav, 0);
    EXPECT_FALSE(device.SetFrequency(wav, 88200));
    device.Play(ogg, true);
    const int normal = Render(device, 44100).crossings;
    EXPECT_NEAR(normal, 882, 4);
    ASSERT_TRUE(device.SetFrequency(ogg, 88200));
    EXPECT_NEAR(Render(device, 44100).crossings, 2 * normal, 8);
    ASSERT_TRUE(device.SetFrequency(ogg, 22050));
    EXPECT_NEAR(Render(device, 44100).crossings, normal / 2, 4);
    EXPECT_FALSE(device.SetFrequency(ogg, 99));
    EXPECT_FALSE(device.SetFrequency(ogg, 200001));
}

TEST_F(OpenAlLoopback, StopPausesPlayResumesAndAPlayingSoundIsNotRestarted)
{
    // A tenth of a second, played once.
    const std::vector<uint8_t> pcm = Tone(4410);
    const platform::SoundHandle h = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    ASSERT_NE(h, 0);
    device.Play(h, false);
    Render(device, 2205);
    device.Stop(h);
    EXPECT_FALSE(device.IsPlaying(h));
    // Paused: after its short fade nothing sounds, however long the mix runs.
    Render(device, 4096);
    EXPECT_LT(Render(device, 8820).peak, 0.001);
    device.Play(h, false);
    Render(device, 1102);
    // Playing again while it plays keeps the position: the rest ends on time.
    device.Play(h, false);
    EXPECT_TRUE(device.IsPlaying(h));
    Render(device, 1200);
    EXPECT_FALSE(device.IsPlaying(h));
    // A sound played to its end starts again from the beginning.
    device.Play(h, false);
    Render(device, 4000);
    EXPECT_TRUE(device.IsPlaying(h));
    Render(device, 500);
    EXPECT_FALSE(device.IsPlaying(h));
}

TEST_F(OpenAlLoopback, SoundsMixAndLoopingIsChangedWithoutARestart)
{
    const std::vector<uint8_t> pcm = Tone(4410);
    const platform::SoundHandle a = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    const platform::SoundHandle b = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    device.Play(a, true);
    const double one = Render(device, 4410).peak;
    device.Play(b, true);
    // The same tone started at a different moment: the sum stays above a single one.
    EXPECT_GT(Render(device, 4410).peak, one * 1.05);
    device.Stop(b);
    Render(device, 44100);
    EXPECT_TRUE(device.IsPlaying(a));
    device.Play(a, false);
    Render(device, 4410);
    EXPECT_FALSE(device.IsPlaying(a));
}

TEST_F(OpenAlLoopback, HoldsMoreThan300BuffersAndFreesThemOnRelease)
{
    const std::vector<uint8_t> pcm = Tone(441);
    std::vector<platform::SoundHandle> handles;
    for (int i = 0; i < 320; ++i) {
        const platform::SoundHandle h = device.CreateBuffer(Pcm16(i % 2 ? 2 : 1, kRate), pcm.data(),
                                                            pcm.size(), false);
        ASSERT_NE(h, 0) << i;
        handles.push_back(h);
    }
    EXPECT_EQ(device.BufferCount(), 320u);
    for (platform::SoundHandle h : handles) {
        device.ReleaseBuffer(h);
    }
    EXPECT_EQ(device.BufferCount(), 0u);
    // Garbage formats are refused before OpenAL sees them.
    platform::WaveFormat six = Pcm16(6, kRate);
    EXPECT_EQ(device.CreateBuffer(six, pcm.data(), pcm.size(), false), 0);
    EXPECT_EQ(device.CreateBuffer(Pcm16(2, kRate), pcm.data(), 3, false), 0);
}

namespace {

// The largest step between neighbouring samples of the left channel.
int LargestStep(const std::vector<int16_t>& stereo)
{
    int largest = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
    }
    return largest;
}

std::vector<int16_t> RenderAll(platform::OpenAlSound& device, int frames, int chunk)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += chunk) {
        const int n = std::min(chunk, frames - done);
        EXPECT_TRUE(device.RenderSamples(out.data() + 2 * static_cast<size_t>(done), n));
    }
    return out;
}

}  // namespace

// A sound cut while it sounds steps to silence in one sample: a pop. A stop, a release and a
// stop at the fade's 0.8 all end no steeper than the tone itself moves, whatever the
// stretches the mixer is asked for, and the sound is silent after.
TEST_F(OpenAlLoopback, SoundsThatStopFadeInsteadOfStepping)
{
    // 100 Hz at half of full scale: its own steepest step is some 70, a cut up to 16384.
    const std::vector<uint8_t> pcm = Tone(4410, 100.0);
    enum class Act { Stop, Release, StopThenRelease };
    struct Case {
        const char* name;
        Act act;
        int32_t level;
        int chunk;  // frames the mixer is asked for at once
    };
    const Case cases[] = {
        {"stop", Act::Stop, 0, 4096},
        {"stop, small stretches", Act::Stop, 0, 256},
        {"stop at 0.8", Act::Stop, -194, 1024},
        {"release", Act::Release, 0, 4096},
        {"release, small stretches", Act::Release, 0, 300},
        {"stop, then release", Act::StopThenRelease, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::SoundHandle h =
            device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
        ASSERT_NE(h, 0);
        device.SetVolume(h, c.level);
        device.Play(h, true);
        // Whole cycles of the tone, then the cut lands on a quarter cycle: at the tone's peak.
        const std::vector<int16_t> before = RenderAll(device, 4410 + 110, c.chunk);
        const int ownStep = LargestStep(before);
        ASSERT_GT(ownStep, 40);
        if (c.act == Act::Release) {
            device.ReleaseBuffer(h);
        } else {
            device.Stop(h);
        }
        EXPECT_FALSE(device.IsPlaying(h));
        std::vector<int16_t> mix(before.end() - 400, before.end());
        const std::vector<int16_t> fade = RenderAll(device, 8192, c.chunk);
        mix.insert(mix.end(), fade.begin(), fade.end());
        if (c.act == Act::StopThenRelease) {
            device.ReleaseBuffer(h);
        }
        // Settled (paused or deleted) by the next call; then silent for good.
        device.IsPlaying(h);
        const std::vector<int16_t> after = RenderAll(device, 4410, c.chunk);
        mix.insert(mix.end(), after.begin(), after.end());
        EXPECT_LE(LargestStep(mix), ownStep + 10);
        double peak = 0.0;
        for (int16_t s : after) {
            peak = std::max(peak, std::abs(s) / 32768.0);
        }
        EXPECT_LT(peak, 0.001);
        device.ReleaseBuffer(h);
    }
    EXPECT_EQ(device.BufferCount(), 0u);
}

// The fade lets the sound run on silently for a moment; a stop still pauses where it was
// stopped, and a play in the middle of the fade goes on without a restart.
TEST_F(OpenAlLoopback, AFadedStopResumesWhereItStopped)
{
    // 441 Hz: a crossing every 50 frames, so a count of them tells how much is left.
    const std::vector<uint8_t> pcm = Tone(8820);
    const platform::SoundHandle h = device.CreateBuffer(Pcm16(1, kRate), pcm.data(), pcm.size(), false);
    ASSERT_NE(h, 0);
    device.Play(h, false);
    Render(device, 2205);
    device.Stop(h);
    // Long enough for the rest to have run out had it gone on.
    Render(device, 8820);
    EXPECT_FALSE(device.IsPlaying(h));
    device.Play(h, false);
    EXPECT_TRUE(device.IsPlaying(h));
    EXPECT_NEAR(Render(device, 8820).crossings, (8820 - 2205) / 50, 8);
    EXPECT_FALSE(device.IsPlaying(h));

    // Played again while it fades: it sounds on, and is playing.
    device.Play(h, true);
    const double full = Render(device, 1000).peak;
    device.Stop(h);
    Render(device, 256);
    device.Play(h, true);
    EXPECT_TRUE(device.IsPlaying(h));
    Render(device, 8192);
    EXPECT_TRUE(device.IsPlaying(h));
    EXPECT_GT(Render(device, 4410).peak, 0.95 * full);
}
