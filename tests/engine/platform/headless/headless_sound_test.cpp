/*
 * Drives a HeadlessSound from a HeadlessClock that the tests advance by hand, so playback
 * positions can be checked exactly and without waiting. One test offers CreateBuffer formats and
 * sizes it must refuse; the other follows a playing sound through a change of frequency and reads
 * limited settings back through Find.
 */
#include "engine/platform/headless/headless_sound.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_clock.h"

namespace {

platform::WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits)
{
    // The last two fields are derived: 2 channels of 16 bits give a block of 4 bytes, and at 22050
    // Hz 88200 bytes per second.
    platform::WaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = f.blockAlign * rate;
    return f;
}

}  // namespace

TEST(HeadlessSound, RefusesFormatsNoDeviceCanPlay)
{
    platform::HeadlessClock clock;
    platform::HeadlessSound sound(&clock);
    const std::vector<uint8_t> pcm(4000);
    platform::WaveFormat adpcm = Pcm(1, 22050, 16);
    adpcm.formatTag = 0x11;
    platform::WaveFormat badAlign = Pcm(2, 22050, 16);
    // A stereo 16-bit block takes 4 bytes, so 2 contradicts the other fields, which are valid by
    // themselves.
    badAlign.blockAlign = 2;
    const platform::WaveFormat refused[] = {adpcm, Pcm(6, 44100, 16), Pcm(1, 44100, 24),
                                            Pcm(1, 50, 16), Pcm(1, 300000, 16), badAlign};
    for (const platform::WaveFormat& f : refused) {
        EXPECT_EQ(sound.CreateBuffer(f, pcm.data(), pcm.size(), false), 0)
            << f.channels << " ch " << f.samplesPerSec << " Hz " << f.bitsPerSample;
    }
    // Less than one whole block is no sound; a part block at the end is dropped.
    EXPECT_EQ(sound.CreateBuffer(Pcm(2, 22050, 16), pcm.data(), 3, false), 0);
    const platform::SoundHandle h = sound.CreateBuffer(Pcm(2, 22050, 16), pcm.data(), 4003, false);
    ASSERT_NE(h, 0);
    EXPECT_EQ(sound.Find(h)->frames, 1000u);
    EXPECT_EQ(sound.Find(h)->bytes, 4000u);
}

TEST(HeadlessSound, FrequencyMovesThePositionFasterOrSlower)
{
    platform::HeadlessClock clock;
    platform::HeadlessSound sound(&clock);
    // 44100 mono frames of 2 bytes: one second at the buffer's own rate.
    const std::vector<uint8_t> pcm(44100 * 2);
    const platform::SoundHandle h = sound.CreateBuffer(Pcm(1, 44100, 16), pcm.data(), pcm.size(), true);
    ASSERT_TRUE(sound.SetFrequency(h, 88200));
    sound.Play(h, false);
    clock.Advance(250);
    // 88200 frames per second for 0.25 s make 22050 frames.
    EXPECT_EQ(sound.GetPositionFrames(h), 22050u);
    // At twice the rate the second-long sound is over after half a second.
    clock.Advance(250);
    EXPECT_FALSE(sound.IsPlaying(h));
    EXPECT_FALSE(sound.SetFrequency(h, 50));
    // Zero is accepted although it lies below the refused 50, and it is stored as it is.
    EXPECT_TRUE(sound.SetFrequency(h, 0));
    EXPECT_EQ(sound.Find(h)->frequency, 0u);
    // Volumes are limited to silence..0.
    sound.SetVolume(h, -20000);
    EXPECT_EQ(sound.Find(h)->volume, -10000);
    sound.SetVolume(h, 300);
    EXPECT_EQ(sound.Find(h)->volume, 0);
}
