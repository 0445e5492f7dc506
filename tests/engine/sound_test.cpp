/*
 * Checks how a volume factor becomes hundredths of a decibel, which files a Sound will load, and
 * when it holds a device buffer. The volume tests call a static function and need no device. The
 * others write small sound files through the headless fixture, build a Sound on a local
 * SoundManager, and then compare what the Sound reports with what the fake device holds. A file
 * that is refused has to leave the device as it was, so the buffer counts matter as much as
 * IsLoaded.
 */
#include "engine/sound.h"

#include <sys/resource.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/sound_manager.h"
#include "tests/engine/sound_fixture.h"

// The expected values are whole numbers compared exactly, so a change in slope or rounding shows
// at once. Each halving costs about 1800 hundredths: 0.5 gives -1801, 0.25 gives -3601, and from
// 0.1 to 0.05 the result drops from -5980 to -7780.
TEST(SoundVolumeCurve, FactorsGiveTheHundredthsOfADecibelTheGameAlwaysUsed)
{
    struct Case {
        float factor;
        int32_t volume;
    };
    const Case cases[] = {
        {1.0f, 0},        {0.9f, -274},     {0.8f, -580},      {0.7f, -927},
        {0.5f, -1801},    {0.25f, -3601},   {0.1f, -5980},     {0.05f, -7780},
        {0.03f, -9107},   {0.02f, -10000},  {0.0f, -10000},
        // The cut-off to silence lies between these two.
        {0.0214f, -9984}, {0.0212f, -10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sound::VolumeToHundredthsDb(c.factor), c.volume) << "factor " << c.factor;
    }
}

TEST(SoundVolumeCurve, OutOfRangeFactorsAreLimitedNotUndefined)
{
    EXPECT_EQ(Sound::VolumeToHundredthsDb(1.5f), 0);
    EXPECT_EQ(Sound::VolumeToHundredthsDb(-0.2f), -10000);
    // NaN fails every ordered comparison, so a plain range check can let it through; it has to end
    // as silence.
    EXPECT_EQ(Sound::VolumeToHundredthsDb(std::numeric_limits<float>::quiet_NaN()), -10000);
    // The smallest positive float passes a test for zero, yet its logarithm lies far below the
    // floor, so the result needs limiting as well as the input.
    EXPECT_EQ(Sound::VolumeToHundredthsDb(std::numeric_limits<float>::denorm_min()), -10000);
    EXPECT_EQ(Sound::VolumeToHundredthsDb(std::numeric_limits<float>::infinity()), 0);
}

using SoundTest = HeadlessSoundFixture;

TEST_F(SoundTest, TheLoaderIsChosenByTheLastThreeCharactersExactly)
{
    SoundManager manager;
    const std::string ogg = WriteOgg("Tone.ogg");
    const std::string oggUpper = WriteOgg("Tone.OGG");
    const std::string wavNamedOgg = WriteWav("Click.OGG");
    const std::string oggNamedWav = WriteOgg("Tone.wav");
    struct Case {
        const char* path;
        bool loads;
    };
    // The table keeps raw pointers into the strings above, which must therefore outlive it. "og"
    // and the empty path are shorter than the three characters compared.
    const Case cases[] = {
        {ogg.c_str(), true},
        // Upper case is a WAV name: only a RIFF file loads under it.
        {oggUpper.c_str(), false},
        {wavNamedOgg.c_str(), true},
        {oggNamedWav.c_str(), false},
        {"og", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        Sound sound(&manager, 2, c.path, SoundGroup::Effects);
        EXPECT_EQ(sound.IsLoaded(), c.loads) << (c.path ? c.path : "(null)");
        EXPECT_EQ(sound.GetBuffer() != 0, c.loads);
        EXPECT_EQ(sound.GetVolume(), 1.0f);
    }
    // Each Sound dies at the end of its pass and gives its buffer back, even where loading
    // succeeded.
    EXPECT_EQ(device.BufferCount(), 0u);
}

TEST_F(SoundTest, OggBuffersTakeAFrequencyAndWavBuffersDoNot)
{
    SoundManager manager;
    Sound ogg(&manager, 2, WriteOgg("Tone.ogg").c_str(), SoundGroup::Effects);
    Sound wav(&manager, 3, WriteWav("Tone.wav").c_str(), SoundGroup::Effects);
    ASSERT_TRUE(ogg.IsLoaded());
    ASSERT_TRUE(wav.IsLoaded());
    EXPECT_TRUE(device.SetFrequency(ogg.GetBuffer(), 22050));
    EXPECT_FALSE(device.SetFrequency(wav.GetBuffer(), 22050));
    EXPECT_EQ(device.Find(ogg.GetBuffer())->frames, 44100u);
    // 88200 bytes are 44100 frames of two bytes each.
    EXPECT_EQ(device.Find(wav.GetBuffer())->bytes, 88200u);
}

TEST_F(SoundTest, AnUnscrambledOggOrAShortWavIsNotLoaded)
{
    SoundManager manager;
    sample_data::ToneSpec spec;
    std::vector<uint8_t> plain =
        sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
    const std::string plainOgg = WriteFile("Plain.ogg", plain);
    // The data chunk promises more bytes than the file holds.
    std::vector<uint8_t> wave = sample_data::MakeWave(sample_data::SynthesiseTone(spec), 1, 44100);
    wave.resize(wave.size() - 100);
    const std::string shortWav = WriteFile("Short.wav", wave);

    EXPECT_FALSE(Sound(&manager, 2, plainOgg.c_str(), 3).IsLoaded());
    EXPECT_FALSE(Sound(&manager, 3, shortWav.c_str(), 3).IsLoaded());
    // The temporaries are already destroyed here, so only the count of buffers ever created can
    // show that none was made.
    EXPECT_EQ(device.CreatedCount(), 0);
}

TEST_F(SoundTest, AWavClaimingTwoGigabytesIsRefusedWithoutAllocatingThem)
{
    // 52 bytes: the header, a PCM "fmt " record and a "data" chunk of 8 sample bytes whose
    // size field says 0x7FFFFFF0.
    const std::vector<uint8_t> bytes{
        'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E',
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
        'd', 'a', 't', 'a', 0xF0, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(bytes.size(), 52u);
    const std::string path = WriteFile("Huge.wav", bytes);
    SoundManager manager;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(Sound(&manager, 2, path.c_str(), 3).IsLoaded());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a high-water mark, so memory filled and freed again inside the constructor
    // still counts. The limit is 64 MiB, far below the claimed size.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes of peak growth";
    EXPECT_EQ(device.CreatedCount(), 0);
}

TEST_F(SoundTest, DestroyingASoundReleasesItsBuffer)
{
    SoundManager manager;
    {
        Sound sound(&manager, 2, WriteOgg("Tone.ogg").c_str(), SoundGroup::Music);
        ASSERT_TRUE(sound.IsLoaded());
        EXPECT_EQ(device.BufferCount(), 1u);
    }
    EXPECT_EQ(device.BufferCount(), 0u);
}
